// The hotel's conference rooms.
#include "screens/parametres/widgets/salles_conference_tab.h"

#include "base/formatters.h"
#include "screens/parametres/widgets/carte_catalogue.h"
#include "screens/parametres/widgets/compteurs.h"
#include "screens/parametres/widgets/salle_conference_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/confirmation.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
class SalleDelegate : public CardDelegate
{
public:
    SalleDelegate(const RecordTableModel<SalleConference> &model, QObject *parent)
        : CardDelegate(parent)
        , _model(model)
    {}

    // The height is a base of 70, plus 24 for the equipment badges row, plus 20 for the
    // description line. A room with equipment and no description is 94 high; these steps match the
    // y advances in paintCard.
    int cardHeight(const QModelIndex &index, int) const override
    {
        const SalleConference &s = _model.record(index);
        return 70 + (s.equipements.isEmpty() ? 0 : 24) + (s.description.isEmpty() ? 0 : 20);
    }

    void paintCard(QPainter *p, const QRect &rect, const QModelIndex &index) const override
    {
        const SalleConference &s = _model.record(index);
        const AppTheme &theme = AppTheme::current();
        const QColor teal = AppTheme::teal();
        // Everything is drawn inside r, so nothing overlaps the edit and delete buttons on the
        // right.
        const QRect r = CarteCatalogue::contenu(rect);
        const auto [gras, petit] = CarteCatalogue::polices(p->font());
        const qreal dpr = p->device()->devicePixelRatioF();

        // The code badge's rect is kept, so the name can start 8 pixels after its right edge.
        const QRect code = drawBadge(p, r.topLeft(), s.code, teal, gras);
        const auto &entree = CarteCatalogue::statut(CarteCatalogue::statutsSalle, s.statut);
        const QString statut = entree.label.toString();
        // The status badge's width is measured first, so the name's rect can stop 8 pixels before
        // it. The name runs from code.right()+8 to r.right()-wStatut-8.
        const int wStatut = QFontMetrics(petit).horizontalAdvance(statut) + 20;
        drawText(p, QRect(code.right() + 8, r.top(), r.right() - code.right() - 16 - wStatut, code.height()),
                 s.nom, gras, theme.text);
        // The colour comes from the matched entry's code, so an unknown status takes both the
        // label and the colour of the table's first entry.
        drawBadge(p, QPoint(r.right() - wStatut, r.top()), statut, AppTheme::statusColor(entree.code), petit);

        int x = r.left();
        int y = r.top() + 28;
        // Each item is a 14-pixel icon with its text 18 pixels to the right, and x then moves past
        // the text plus a 12-pixel gap, so the items follow one another on one row.
        const auto info = [&](char16_t icone, const QString &texte) {
            p->drawPixmap(x, y + 2, MaterialIcons::pixmap(icone, theme.mutedText, 14, dpr));
            const int w = QFontMetrics(petit).horizontalAdvance(texte) + 4;
            drawText(p, QRect(x + 18, y, w, 18), texte, petit, theme.mutedText);
            x += 18 + w + 12;
        };
        info(MaterialIcons::people, QString::number(s.capacite) + u" pers."_s);
        if (s.superficie)
            info(MaterialIcons::cropLandscape, QString::number(std::trunc(*s.superficie), 'f', 0) + u" m²"_s);
        // Floor 0 reads "RDC"; floor 3 reads "Ét. 3".
        info(MaterialIcons::business, s.etage != 0 ? u"Ét. "_s + QString::number(s.etage) : u"RDC"_s);

        x = r.left();
        // The rates row starts 20 pixels below the info row, at r.top()+48.
        y += 20;
        // The same left-to-right placement as info, without an icon.
        const auto tarif = [&](const QString &texte, const QFont &f, const QColor &c) {
            const int w = QFontMetrics(f).horizontalAdvance(texte) + 4;
            drawText(p, QRect(x, y, w, 18), texte, f, c);
            x += w + 12;
        };
        tarif(Formatters::montant(s.tarifHeure) + u"/h"_s, petit, theme.mutedText);
        tarif(Formatters::montant(s.tarifDemiJournee) + u" ½j"_s, petit, theme.mutedText);
        QFont fort = petit;
        fort.setWeight(QFont::DemiBold);
        // Only the day rate is demibold and in the main text colour.
        tarif(Formatters::montant(s.tarifJournee) + u"/j"_s, fort, theme.text);

        // The next row starts at r.top()+70, which is the base height in cardHeight.
        y += 22;
        if (!s.equipements.isEmpty()) {
            x = r.left();
            for (const QString &e : s.equipements) {
                const QRect puce =
                    drawBadge(p, QPoint(x, y), SalleConference::equipementLabel(e), teal, petit);
                x = puce.right() + 6;
                // The row stops once a badge ends past the content's right edge, so later
                // equipment is not drawn.
                if (x > r.right())
                    break;
            }
            y += 24;
        }
        // The description sits 24 pixels lower when there are equipment badges, as cardHeight
        // allows.
        if (!s.description.isEmpty()) {
            QFont italique = petit;
            italique.setItalic(true);
            // The description takes a single 18-high line across the content width.
            drawText(p, QRect(r.left(), y, r.width(), 18), s.description, italique, theme.mutedText);
        }
    }

    QList<Button> buttons(const QRect &rect, const QModelIndex &) const override
    {
        return CarteCatalogue::boutons(rect);
    }

private:
    // A reference to the model: the delegate reads records by index and keeps no copy.
    const RecordTableModel<SalleConference> &_model;
};
} // namespace

SallesConferenceTab::SallesConferenceTab(Operations operations, QWidget *parent)
    : QWidget(parent)
    , _operations(std::move(operations))
    , _model(new RecordTableModel<SalleConference>(
          {{u"Salle"_s, [](const SalleConference &s) { return s.nom; }}}, this))
    , _proxy(new RecordFilterProxy(this))
    , _compteurs(new Compteurs(this))
    , _liste(new ListeCatalogue(u"listeSalles"_s, u"Aucune salle trouvée"_s, this))
{
    setObjectName(u"sallesConferenceTab"_s);
    // The search text holds both name and code, joined by a newline that keeps them apart, so a
    // query can match either.
    _model->setSearchText([](const SalleConference &s) { return s.nom + u'\n' + s.code; });
    _proxy->setSourceModel(_model);

    QVBoxLayout *colonne = CarteCatalogue::colonneCentree(this);
    // colonneCentree returns only the layout; its widget is the parent for the search field and
    // the button.
    QWidget *contenu = colonne->parentWidget();
    _compteurs->setObjectName(u"compteursSalles"_s);
    colonne->addWidget(_compteurs);

    auto *barre = new QHBoxLayout;
    _recherche = CarteCatalogue::recherche(u"Rechercher par nom ou code…"_s,
                                           u"Rechercher une salle par nom ou code"_s, contenu);
    // Each text change sets the proxy's search and then refilters, which also switches between the
    // cards and the empty text.
    connect(_recherche, &QLineEdit::textChanged, this, [this](const QString &texte) {
        _proxy->setSearch(texte);
        _filtrer();
    });
    barre->addWidget(_recherche, 1);
    QPushButton *ajouter = CarteCatalogue::bouton(MaterialIcons::meetingRoom, u"Ajouter"_s, u"ajouterSalle"_s,
                                                  u"Ajouter une salle"_s, AppTheme::teal(), contenu);
    connect(ajouter, &QPushButton::clicked, this, [this] { ouvrirFormulaire(); });
    barre->addWidget(ajouter);
    colonne->addLayout(barre);

    _liste->vue()->setAccessibleName(u"Salles de conférence"_s);
    _liste->vue()->setModel(_proxy);
    _liste->setDelegue(
        new SalleDelegate(*_model, nullptr), [this](int row) { ouvrirFormulaire(_model->record(row)); },
        [this](int row) { confirmerSuppression(_model->record(row)); });
    colonne->addWidget(_liste, 1);
    // Starting with an empty list fills the counters with zero totals and shows the empty-state
    // text.
    setSalles({});
}

void SallesConferenceTab::setSalles(const QList<SalleConference> &salles)
{
    _model->setRecords(salles);
    // Counts exact status matches in the given list, not in the filtered view.
    const auto nombre = [&](const QString &statut) {
        return std::count_if(salles.cbegin(), salles.cend(),
                             [&](const SalleConference &s) { return s.statut == statut; });
    };
    // Total and Disponibles always appear, even at zero; Occupées and Hors service appear only
    // when some room has that status. With 5 rooms, 3 "disponible" and 2 "en_nettoyage", only
    // Total 5 and Disponibles 3 are shown.
    QList<Compteurs::Compte> comptes{
        {u"Total"_s, salles.size(), AppTheme::teal()},
        {u"Disponibles"_s, nombre(u"disponible"_s), AppTheme::statusColor(u"disponible")},
    };
    if (const auto n = nombre(u"occupee"_s); n > 0)
        comptes.append({u"Occupées"_s, n, AppTheme::statusColor(u"occupee")});
    if (const auto n = nombre(u"hors_service"_s); n > 0)
        comptes.append({u"Hors service"_s, n, AppTheme::statusColor(u"hors_service")});
    _compteurs->setComptes(comptes);
    // The new records are refiltered against the current search, so the list and the empty text
    // stay right.
    _filtrer();
}

QList<SalleConference> SallesConferenceTab::filtrees() const
{
    // The records come in the proxy's order and with its filter applied.
    return CarteCatalogue::visibles(*_model, *_proxy);
}

void SallesConferenceTab::_filtrer()
{
    // The proxy is refiltered first, so that rowCount reflects the current search.
    _proxy->refilter();
    _liste->montrer(_proxy->rowCount() > 0);
}

void SallesConferenceTab::ouvrirFormulaire(const std::optional<SalleConference> &salle)
{
    // With nullopt, the dialog creates a room; with a room, it edits that room. Either way, saving
    // goes through _operations.onSave.
    auto *dialog = new SalleConferenceDialog(salle, _operations.onSave, this);
    // The dialog deletes itself on close, and open() returns at once instead of blocking like
    // exec().
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void SallesConferenceTab::confirmerSuppression(const SalleConference &salle)
{
    CarteCatalogue::supprimer(this, u"Supprimer la salle ?"_s,
                              u"La salle \""_s + salle.nom + u"\" ("_s + salle.code +
                                  u") sera définitivement supprimée."_s,
                              [this, id = salle.id] { return _operations.onDelete(id); });
}
