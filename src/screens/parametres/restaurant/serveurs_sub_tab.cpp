// The restaurant's waiters.
#include "screens/parametres/restaurant/serveurs_sub_tab.h"

#include "screens/parametres/restaurant/serveur_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"

#include <QPainter>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
class ServeurCarteDelegate : public DelegueCatalogue<ServeurRestaurant>
{
public:
    using DelegueCatalogue::DelegueCatalogue;

    // A waiter without a phone, or with an empty one, gets a 44 px card instead of 48, since there
    // is no second row.
    int cardHeight(const QModelIndex &index, int) const override
    {
        return record(index).telephone.value_or(QString()).isEmpty() ? 44 : 48;
    }

    void paintCard(QPainter *p, const QRect &rect, const QModelIndex &index) const override
    {
        const ServeurRestaurant &s = record(index);
        const AppTheme &theme = AppTheme::current();
        const QColor vert = AppTheme::catalogueColor(u"serveurs");
        const QRect r = CarteCatalogue::contenu(rect);
        const auto [gras, petit] = CarteCatalogue::polices(p->font());

        const QRect cercle(r.left(), r.center().y() - 20, 40, 40);
        // The avatar shows the uppercased first letter of the name, or "?" when the name is empty.
        CarteCatalogue::avatar(p, cercle, s.nom.isEmpty() ? u"?"_s : s.nom.left(1).toUpper(), vert, gras);
        const int x = cercle.right() + 12;
        const QString statut = s.actif ? u"Actif"_s : u"Inactif"_s;
        const int wStatut = QFontMetrics(petit).horizontalAdvance(statut) + 16;
        // As on the article cards, the name is capped so the status badge and an 8 px gap still
        // fit before the right edge.
        const int wNom =
            std::min(QFontMetrics(gras).horizontalAdvance(s.nom) + 2, r.right() - x - wStatut - 8);
        const bool telephone = !s.telephone.value_or(QString()).isEmpty();
        // With a phone, the name sits on the top row and the phone 26 px below it. Without one,
        // the 22 px name line is centred (centre minus 11).
        const int y = telephone ? r.top() : r.center().y() - 11;
        drawText(p, QRect(x, y, wNom, 22), s.nom, gras, theme.text);
        drawBadge(p, QPoint(x + wNom + 8, y + 1), statut, s.actif ? AppTheme::positive() : theme.mutedText,
                  petit);
        if (telephone)
            CarteCatalogue::icone(p, QPoint(x, r.top() + 26), MaterialIcons::phone, *s.telephone, petit,
                                  theme.mutedText, r.right() - x);
    }
};
} // namespace

ServeursSubTab::ServeursSubTab(Operations operations, QWidget *parent)
    : PageCatalogue(u"listeServeurs"_s, parent)
    , _operations(std::move(operations))
    , _model(new RecordTableModel<ServeurRestaurant>(
          {{u"Serveur"_s, [](const ServeurRestaurant &s) { return s.nom; }}}, this))
{
    setObjectName(u"serveursSubTab"_s);
    compteurs()->setObjectName(u"compteursServeurs"_s);
    setIndicationRecherche(u"Rechercher un serveur…"_s, u"Rechercher un serveur"_s);
    connect(ajouterBouton(MaterialIcons::personAdd, u"Ajouter"_s, u"ajouterServeur"_s,
                          u"Ajouter un serveur"_s, AppTheme::catalogueColor(u"serveurs")),
            &QPushButton::clicked, this, [this] { ouvrirFormulaire(); });
    vue()->setAccessibleName(u"Serveurs du restaurant"_s);
    setModel(_model);
    // This delegate takes separate edit and delete handlers. Each one reads the row's record at
    // the moment of the click.
    setDelegue(
        new ServeurCarteDelegate(*_model, *this), [this](int row) { ouvrirFormulaire(_model->record(row)); },
        [this](int row) { confirmerSuppression(_model->record(row)); });
    setVide(MaterialIcons::people, u"Aucun serveur configuré"_s, u"Ajoutez les serveurs du restaurant"_s);
    setServeurs({});
}

void ServeursSubTab::setServeurs(const QList<ServeurRestaurant> &serveurs)
{
    _model->setRecords(serveurs);
    _majCompteurs();
}

void ServeursSubTab::_majCompteurs()
{
    const QList<ServeurRestaurant> &serveurs = _model->records();
    const QColor vert = AppTheme::catalogueColor(u"serveurs");
    // Both counters count every waiter in the model, whatever the search shows.
    setComptes({{u"Total"_s, serveurs.size(), vert},
                {u"Actifs"_s,
                 std::count_if(serveurs.cbegin(), serveurs.cend(),
                               [](const ServeurRestaurant &s) { return s.actif; }),
                 vert}});
}

QList<ServeurRestaurant> ServeursSubTab::filtres() const
{
    return visibleRecords(*_model, *proxy());
}

void ServeursSubTab::ouvrirFormulaire(const std::optional<ServeurRestaurant> &serveur)
{
    // The dialog deletes itself when closed. The list shows a saved waiter only once the host
    // calls setServeurs again.
    auto *dialog = new ServeurDialog(serveur, _operations.onSave, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ServeursSubTab::confirmerSuppression(const ServeurRestaurant &serveur)
{
    // After a successful delete, the card is removed locally by id and the counters are
    // recomputed. If the id is already gone, nothing changes, and no signal tells the host.
    supprimer(
        serveur.id, u"Supprimer le serveur ?"_s,
        u"\""_s + serveur.nom + u"\" sera définitivement supprimé."_s,
        [this, id = serveur.id] { return _operations.onDelete(id); },
        [this, id = serveur.id](bool supprime) {
            // A refusal would otherwise look like a click that did nothing.
            if (!supprime)
                MessageBar::show(this, u"Échec de la suppression"_s, MessageBar::Failure);
            else if (retirer(*_model, id))
                _majCompteurs();
        });
}
