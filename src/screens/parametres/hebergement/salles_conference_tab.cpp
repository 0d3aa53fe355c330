// The hotel's conference rooms.
#include "screens/parametres/hebergement/salles_conference_tab.h"

#include "base/formatters.h"
#include "screens/parametres/hebergement/salle_conference_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/carte_catalogue.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Items of one row of a card from left to right, going on to a new line when the width is used up, so
// that nothing is cut or dropped on a narrow card. y moves past the last line.
QList<QRect> coulerSalle(const QList<int> &largeurs, int gauche, int droite, int &y, int hauteur, int ecart)
{
    // Worked example with widths {50,60,40}, gauche 0, droite 100, ecart 12, hauteur 18 and y 0.
    // The first item goes at x 0, and x becomes 62. At 62 + 60 > 100 the second item wraps to y 22
    // at x 0, and x becomes 72. At 72 + 40 > 100 the third wraps to y 44. After the loop y is 44 +
    // 18 = 62.
    QList<QRect> places;
    int x = gauche;
    for (const int w : largeurs) {
        // The x > gauche test keeps an item that starts a line from wrapping, even when it is
        // wider than the whole width.
        if (x > gauche && x + w > droite) {
            x = gauche;
            y += hauteur + 4;
        }
        // An item wider than the line is clipped to the available width.
        places.append(QRect(x, y, std::min(w, droite - gauche), hauteur));
        x += w + ecart;
    }
    // An empty list leaves y where it was, so an empty row takes no height.
    if (!largeurs.isEmpty())
        y += hauteur;
    return places;
}

class SalleDelegate : public DelegueCatalogue<SalleConference>
{
public:
    using DelegueCatalogue::DelegueCatalogue;

    // The height comes from the same disposer that paintCard uses, on a zero-height rectangle of
    // the same width. It is measured with the application font, while painting uses the painter's
    // font.
    int cardHeight(const QModelIndex &index, int width) const override
    {
        const QRect r = CarteCatalogue::contenu(QRect(0, 0, width, 0));
        return disposer(record(index), r, CarteCatalogue::polices(QGuiApplication::font())).bas;
    }

    void paintCard(QPainter *p, const QRect &rect, const QModelIndex &index) const override
    {
        const SalleConference &s = record(index);
        const AppTheme &theme = AppTheme::current();
        const QColor teal = AppTheme::teal();
        const QRect r = CarteCatalogue::contenu(rect);
        const CarteCatalogue::Polices polices = CarteCatalogue::polices(p->font());
        const auto &[gras, petit] = polices;
        const qreal dpr = p->device()->devicePixelRatioF();

        // The code badge sits top-left and the status badge top-right. The name takes the width
        // between them, after 8 px of gap on each side.
        const QRect code = drawBadge(p, r.topLeft(), s.code, teal, gras);
        const auto &entree = StatutLibelle::de(SalleConference::statuts, s.statut);
        const QString statut = entree.label.toString();
        // The status badge width is its text plus 20 for padding, and the same width is kept free
        // to the right of the name.
        const int wStatut = QFontMetrics(petit).horizontalAdvance(statut) + 20;
        drawText(p, QRect(code.right() + 8, r.top(), r.right() - code.right() - 16 - wStatut, code.height()),
                 s.nom, gras, theme.text);
        drawBadge(p, QPoint(r.right() - wStatut, r.top()), statut, AppTheme::statusColor(entree.code), petit);

        const Disposition d = disposer(s, r, polices);
        // icones, textesInfos and infos are built in the same order and with the same length, so
        // one index reads all three.
        for (qsizetype i = 0; i < d.infos.size(); ++i) {
            const QRect &place = d.infos[i];
            // Each icon is 14 px, drawn 2 px below the line top. The text starts 18 px in, which
            // matches the 18 disposer adds to each width.
            p->drawPixmap(place.left(), place.top() + 2,
                          MaterialIcons::pixmap(d.icones[i], theme.mutedText, 14, dpr));
            drawText(p, place.adjusted(18, 0, 0, 0), d.textesInfos[i], petit, theme.mutedText);
        }
        QFont fort = petit;
        fort.setWeight(QFont::DemiBold);
        for (qsizetype i = 0; i < d.tarifs.size(); ++i) {
            // The last tariff, the full day, is drawn DemiBold in the main text colour, the same
            // font disposer measured it with.
            const bool journee = i == d.tarifs.size() - 1;
            drawText(p, d.tarifs[i], d.textesTarifs[i], journee ? fort : petit,
                     journee ? theme.text : theme.mutedText);
        }
        // d.puces has one entry per equipment, in order, so index i names s.equipements[i].
        for (qsizetype i = 0; i < d.puces.size(); ++i)
            drawBadge(p, d.puces[i].topLeft(), SalleConference::equipementLabel(s.equipements[i]), teal,
                      petit);
        if (!s.description.isEmpty()) {
            QFont italique = petit;
            italique.setItalic(true);
            // The description takes a single 18 px line at the top that disposer reserved for it.
            drawText(p, QRect(r.left(), d.description, r.width(), 18), s.description, italique,
                     theme.mutedText);
        }
    }

private:
    // Where the card's rows stand in r: its figures, its three tariffs and its equipment, each row
    // going on to more lines when the card is narrow.
    struct Disposition
    {
        // The three lists icones, textesInfos and infos run in parallel, one entry per figure.
        QList<char16_t> icones;
        QStringList textesInfos;
        QList<QRect> infos;
        QStringList textesTarifs;
        QList<QRect> tarifs;
        QList<QRect> puces;
        int description = 0; // the top of the description line
        int bas = 0;         // the height the card's content takes
    };

    static Disposition disposer(const SalleConference &s, const QRect &r,
                                const CarteCatalogue::Polices &polices)
    {
        Disposition d;
        const QFontMetrics petit(polices.petit);
        QFont fort = polices.petit;
        fort.setWeight(QFont::DemiBold);
        d.icones = {MaterialIcons::people};
        // Capacity always shows. The area shows only when set, cut to whole square metres (45.7
        // gives "45 m²"). Floor 0 reads "RDC".
        d.textesInfos = {QString::number(s.capacite) + u" pers."_s};
        if (s.superficie) {
            d.icones.append(MaterialIcons::cropLandscape);
            d.textesInfos.append(QString::number(std::trunc(*s.superficie), 'f', 0) + u" m²"_s);
        }
        d.icones.append(MaterialIcons::business);
        d.textesInfos.append(s.etage != 0 ? u"Ét. "_s + QString::number(s.etage) : u"RDC"_s);
        QList<int> largeurs;
        for (const QString &t : std::as_const(d.textesInfos))
            largeurs.append(18 + petit.horizontalAdvance(t) + 4);
        // The figures start 28 px down, below the badge row.
        int y = r.top() + 28;
        d.infos = coulerSalle(largeurs, r.left(), r.right(), y, 18, 12);

        d.textesTarifs = {Formatters::montant(s.tarifHeure) + u"/h"_s,
                          Formatters::montant(s.tarifDemiJournee) + u" ½j"_s,
                          Formatters::montant(s.tarifJournee) + u"/j"_s};
        // The day tariff is measured with the DemiBold font because paintCard draws it bold.
        largeurs = {petit.horizontalAdvance(d.textesTarifs[0]) + 4,
                    petit.horizontalAdvance(d.textesTarifs[1]) + 4,
                    QFontMetrics(fort).horizontalAdvance(d.textesTarifs[2]) + 4};
        y += 2;
        d.tarifs = coulerSalle(largeurs, r.left(), r.right(), y, 18, 12);
        y += 4;

        largeurs.clear();
        for (const QString &e : s.equipements)
            largeurs.append(petit.horizontalAdvance(SalleConference::equipementLabel(e)) + 16);
        // Equipment badges are the font height plus 6 tall and sit 6 px apart. With no equipment
        // the row adds no height.
        d.puces = coulerSalle(largeurs, r.left(), r.right(), y, petit.height() + 6, 6);
        if (!s.equipements.isEmpty())
            y += 4;
        d.description = y;
        if (!s.description.isEmpty())
            y += 20;
        // A card's content is at least 70 px tall, however few rows it has.
        d.bas = std::max(y - r.top(), 70);
        return d;
    }
};
} // namespace

// The model has one column, "Salle", that shows the name. The cards come from the delegate.
SallesConferenceTab::SallesConferenceTab(Operations operations, QWidget *parent)
    : PageCatalogue(u"listeSalles"_s, parent)
    , _operations(std::move(operations))
    , _model(new RecordTableModel<SalleConference>(
          {{u"Salle"_s, [](const SalleConference &s) { return s.nom; }}}, this))
{
    setObjectName(u"sallesConferenceTab"_s);
    // The search text is the name and the code joined by a newline, so a search can match either
    // one but not a span across the two.
    _model->setSearchText([](const SalleConference &s) { return s.nom + u'\n' + s.code; });
    compteurs()->setObjectName(u"compteursSalles"_s);
    setIndicationRecherche(u"Rechercher par nom ou code…"_s, u"Rechercher une salle par nom ou code"_s);
    connect(ajouterBouton(MaterialIcons::meetingRoom, u"Ajouter"_s, u"ajouterSalle"_s, u"Ajouter une salle"_s,
                          AppTheme::teal()),
            &QPushButton::clicked, this, [this] { ouvrirFormulaire(); });
    vue()->setAccessibleName(u"Salles de conférence"_s);
    setModel(_model);
    // Besides the delegate, two callbacks act on a row: one opens the form on that room, the other
    // asks to confirm its deletion.
    setDelegue(
        new SalleDelegate(*_model, *this), [this](int row) { ouvrirFormulaire(_model->record(row)); },
        [this](int row) { confirmerSuppression(_model->record(row)); });
    setVide(0, u"Aucune salle trouvée"_s);
    setAucunResultat([](const QString &) { return u"Aucune salle trouvée"_s; });
    // Starting from an empty list puts the counters in place before the first data arrives.
    setSalles({});
}

void SallesConferenceTab::setSalles(const QList<SalleConference> &salles)
{
    _model->setRecords(salles);
    // Counts the rooms whose status equals the code exactly.
    const auto nombre = [&](const QString &statut) {
        return std::count_if(salles.cbegin(), salles.cend(),
                             [&](const SalleConference &s) { return s.statut == statut; });
    };
    // Total and Disponibles always show, even at 0. Occupées and Hors service show only when
    // non-zero. For example, five rooms with three "disponible" and two "occupee" give Total 5,
    // Disponibles 3 and Occupées 2.
    QList<Compteurs::Compte> comptes{
        {u"Total"_s, salles.size(), AppTheme::teal()},
        {u"Disponibles"_s, nombre(u"disponible"_s), AppTheme::statusColor(u"disponible")},
    };
    if (const auto n = nombre(u"occupee"_s); n > 0)
        comptes.append({u"Occupées"_s, n, AppTheme::statusColor(u"occupee")});
    if (const auto n = nombre(u"hors_service"_s); n > 0)
        comptes.append({u"Hors service"_s, n, AppTheme::statusColor(u"hors_service")});
    setComptes(comptes);
}

QList<SalleConference> SallesConferenceTab::filtrees() const
{
    // Returns the records that the proxy currently lets through, that is with the search applied.
    return visibleRecords(*_model, *proxy());
}

void SallesConferenceTab::ouvrirFormulaire(const std::optional<SalleConference> &salle)
{
    // The dialog is given onSave directly. The list itself only changes when setSalles is called
    // again.
    auto *dialog = new SalleConferenceDialog(salle, _operations.onSave, this);
    // The dialog deletes itself when it closes, so nothing here keeps it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void SallesConferenceTab::confirmerSuppression(const SalleConference &salle)
{
    // The id is captured by value, so the delete callback does not depend on the record it was
    // built from.
    supprimer(
        salle.id, u"Supprimer la salle ?"_s,
        u"La salle \""_s + salle.nom + u"\" ("_s + salle.code + u") sera définitivement supprimée."_s,
        [this, id = salle.id] { return _operations.onDelete(id); }, siRefus(u"Échec de la suppression"_s));
}
