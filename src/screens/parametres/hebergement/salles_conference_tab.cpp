// The hotel's conference rooms.
#include "screens/parametres/hebergement/salles_conference_tab.h"

#include "base/formatters.h"
#include "screens/parametres/hebergement/salle_conference_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/carte_catalogue.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"

#include <QPainter>
#include <QPushButton>

#include <algorithm>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
class SalleDelegate : public DelegueCatalogue<SalleConference>
{
public:
    using DelegueCatalogue::DelegueCatalogue;

    int cardHeight(const QModelIndex &index, int) const override
    {
        const SalleConference &s = record(index);
        return 70 + (s.equipements.isEmpty() ? 0 : 24) + (s.description.isEmpty() ? 0 : 20);
    }

    void paintCard(QPainter *p, const QRect &rect, const QModelIndex &index) const override
    {
        const SalleConference &s = record(index);
        const AppTheme &theme = AppTheme::current();
        const QColor teal = AppTheme::teal();
        const QRect r = CarteCatalogue::contenu(rect);
        const auto [gras, petit] = CarteCatalogue::polices(p->font());
        const qreal dpr = p->device()->devicePixelRatioF();

        const QRect code = drawBadge(p, r.topLeft(), s.code, teal, gras);
        const auto &entree = StatutLibelle::de(SalleConference::statuts, s.statut);
        const QString statut = entree.label.toString();
        const int wStatut = QFontMetrics(petit).horizontalAdvance(statut) + 20;
        drawText(p, QRect(code.right() + 8, r.top(), r.right() - code.right() - 16 - wStatut, code.height()),
                 s.nom, gras, theme.text);
        drawBadge(p, QPoint(r.right() - wStatut, r.top()), statut, AppTheme::statusColor(entree.code), petit);

        int x = r.left();
        int y = r.top() + 28;
        const auto info = [&](char16_t icone, const QString &texte) {
            p->drawPixmap(x, y + 2, MaterialIcons::pixmap(icone, theme.mutedText, 14, dpr));
            const int w = QFontMetrics(petit).horizontalAdvance(texte) + 4;
            drawText(p, QRect(x + 18, y, w, 18), texte, petit, theme.mutedText);
            x += 18 + w + 12;
        };
        info(MaterialIcons::people, QString::number(s.capacite) + u" pers."_s);
        if (s.superficie)
            info(MaterialIcons::cropLandscape, QString::number(std::trunc(*s.superficie), 'f', 0) + u" m²"_s);
        info(MaterialIcons::business, s.etage != 0 ? u"Ét. "_s + QString::number(s.etage) : u"RDC"_s);

        x = r.left();
        y += 20;
        const auto tarif = [&](const QString &texte, const QFont &f, const QColor &c) {
            const int w = QFontMetrics(f).horizontalAdvance(texte) + 4;
            drawText(p, QRect(x, y, w, 18), texte, f, c);
            x += w + 12;
        };
        tarif(Formatters::montant(s.tarifHeure) + u"/h"_s, petit, theme.mutedText);
        tarif(Formatters::montant(s.tarifDemiJournee) + u" ½j"_s, petit, theme.mutedText);
        QFont fort = petit;
        fort.setWeight(QFont::DemiBold);
        tarif(Formatters::montant(s.tarifJournee) + u"/j"_s, fort, theme.text);

        y += 22;
        if (!s.equipements.isEmpty()) {
            x = r.left();
            for (const QString &e : s.equipements) {
                const QRect puce =
                    drawBadge(p, QPoint(x, y), SalleConference::equipementLabel(e), teal, petit);
                x = puce.right() + 6;
                if (x > r.right())
                    break;
            }
            y += 24;
        }
        if (!s.description.isEmpty()) {
            QFont italique = petit;
            italique.setItalic(true);
            drawText(p, QRect(r.left(), y, r.width(), 18), s.description, italique, theme.mutedText);
        }
    }
};
} // namespace

SallesConferenceTab::SallesConferenceTab(Operations operations, QWidget *parent)
    : PageCatalogue(u"listeSalles"_s, parent)
    , _operations(std::move(operations))
    , _model(new RecordTableModel<SalleConference>(
          {{u"Salle"_s, [](const SalleConference &s) { return s.nom; }}}, this))
{
    setObjectName(u"sallesConferenceTab"_s);
    _model->setSearchText([](const SalleConference &s) { return s.nom + u'\n' + s.code; });
    compteurs()->setObjectName(u"compteursSalles"_s);
    setIndicationRecherche(u"Rechercher par nom ou code…"_s, u"Rechercher une salle par nom ou code"_s);
    connect(ajouterBouton(MaterialIcons::meetingRoom, u"Ajouter"_s, u"ajouterSalle"_s, u"Ajouter une salle"_s,
                          AppTheme::teal()),
            &QPushButton::clicked, this, [this] { ouvrirFormulaire(); });
    vue()->setAccessibleName(u"Salles de conférence"_s);
    setModel(_model);
    setDelegue(
        new SalleDelegate(*_model, *this), [this](int row) { ouvrirFormulaire(_model->record(row)); },
        [this](int row) { confirmerSuppression(_model->record(row)); });
    setVide(0, u"Aucune salle trouvée"_s);
    setAucunResultat([](const QString &) { return u"Aucune salle trouvée"_s; });
    setSalles({});
}

void SallesConferenceTab::setSalles(const QList<SalleConference> &salles)
{
    _model->setRecords(salles);
    const auto nombre = [&](const QString &statut) {
        return std::count_if(salles.cbegin(), salles.cend(),
                             [&](const SalleConference &s) { return s.statut == statut; });
    };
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
    return visibleRecords(*_model, *proxy());
}

void SallesConferenceTab::ouvrirFormulaire(const std::optional<SalleConference> &salle)
{
    auto *dialog = new SalleConferenceDialog(salle, _operations.onSave, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void SallesConferenceTab::confirmerSuppression(const SalleConference &salle)
{
    supprimer(
        salle.id, u"Supprimer la salle ?"_s,
        u"La salle \""_s + salle.nom + u"\" ("_s + salle.code + u") sera définitivement supprimée."_s,
        [this, id = salle.id] { return _operations.onDelete(id); }, siRefus(u"Échec de la suppression"_s));
}
