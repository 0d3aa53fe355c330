// The game room's equipment.
#include "screens/parametres/jeux/jeux_hotel_tab.h"

#include "base/formatters.h"
#include "screens/parametres/jeux/jeu_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"

#include <QPainter>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Paints one card per game: a round icon for its kind, the name, badges for kind and state, the
// hourly tariff and, when there is one, the description.
class JeuCarteDelegate : public DelegueCatalogue<JeuHotel>
{
public:
    using DelegueCatalogue::DelegueCatalogue;

    int cardHeight(const QModelIndex &index, int) const override
    {
        // 66 px fits name, badges and tariff; a description adds the 20 px line drawn at y + 20.
        return record(index).description.isEmpty() ? 66 : 86;
    }

    void paintCard(QPainter *p, const QRect &rect, const QModelIndex &index) const override
    {
        const JeuHotel &j = record(index);
        const AppTheme &theme = AppTheme::current();
        const QColor couleur = AppTheme::readable(JeuHotel::typeCouleur(j.type));
        const QRect r = CarteCatalogue::contenu(rect);
        const auto [gras, petit] = CarteCatalogue::polices(p->font());

        // QRect's right() is left + 47 here, so the text column starts at r.left() + 59.
        const QRect carre(r.left(), r.top(), 48, 48);
        CarteCatalogue::pastille(p, carre, JeuHotel::typeIcone(j.type), couleur);
        const int x = carre.right() + 12;
        drawText(p, QRect(x, r.top(), r.right() - x, 22), j.nom, gras, theme.text);
        // Badges sit 24 px down, under the 22 px name line; the state badge follows the kind badge
        // 6 px to its right, green when active, muted otherwise.
        const QRect type = drawBadge(p, QPoint(x, r.top() + 24), JeuHotel::typeLabel(j.type), couleur, petit);
        drawBadge(p, QPoint(type.right() + 6, r.top() + 24), j.actif ? u"Actif"_s : u"Inactif"_s,
                  j.actif ? AppTheme::positive() : theme.mutedText, petit);
        QFont fort = petit;
        fort.setBold(true);
        // The tariff line starts 4 px under the badges' bottom, so its height follows the badge
        // font.
        const int y = type.bottom() + 4;
        drawText(p, QRect(x, y, r.right() - x, 18), Formatters::montant(j.tarifHeure) + u"/heure"_s, fort,
                 couleur);
        if (!j.description.isEmpty())
            drawText(p, QRect(x, y + 20, r.right() - x, 18), j.description, petit, theme.mutedText);
    }
};
} // namespace

// The model's single column shows the name; search text is set separately below.
JeuxHotelTab::JeuxHotelTab(Operations operations, QWidget *parent)
    : PageCatalogue(u"listeJeux"_s, parent)
    , _operations(std::move(operations))
    , _model(new RecordTableModel<JeuHotel>({{u"Jeu"_s, [](const JeuHotel &j) { return j.nom; }}}, this))
{
    setObjectName(u"jeuxHotelTab"_s);
    // The kind is searched by its label: "ping" finds the table tennis.
    _model->setSearchText([](const JeuHotel &j) { return j.nom + u'\n' + JeuHotel::typeLabel(j.type); });
    compteurs()->setObjectName(u"compteursJeux"_s);
    setIndicationRecherche(u"Rechercher un jeu…"_s, u"Rechercher un jeu"_s);
    // With no game given, the form creates one.
    connect(ajouterBouton(MaterialIcons::add, u"Ajouter"_s, u"ajouterJeu"_s, u"Ajouter un jeu"_s,
                          AppTheme::catalogueColor(u"jeux")),
            &QPushButton::clicked, this, [this] { ouvrirFormulaire(); });
    vue()->setAccessibleName(u"Jeux de la salle"_s);
    setModel(_model);
    // The two row callbacks open the game's form for editing and ask to delete it.
    setDelegue(
        new JeuCarteDelegate(*_model, *this), [this](int row) { ouvrirFormulaire(_model->record(row)); },
        [this](int row) { confirmerSuppression(_model->record(row)); });
    setVide(MaterialIcons::sportsEsports, u"Aucun jeu configuré"_s,
            u"Ajoutez les jeux disponibles dans la salle"_s);
    // Starts with an empty list so the counters show 0 until setJeux is called with the games.
    setJeux({});
}

void JeuxHotelTab::setJeux(const QList<JeuHotel> &jeux)
{
    _model->setRecords(jeux);
    _majCompteurs();
}

void JeuxHotelTab::_majCompteurs()
{
    const QList<JeuHotel> &jeux = _model->records();
    // Both counts run over every game held, whatever the search filters out.
    setComptes(
        {{u"Total"_s, jeux.size(), AppTheme::catalogueColor(u"jeux")},
         {u"Actifs"_s, std::count_if(jeux.cbegin(), jeux.cend(), [](const JeuHotel &j) { return j.actif; }),
          AppTheme::positive()}});
}

QList<JeuHotel> JeuxHotelTab::filtres() const
{
    // Only the games the search proxy lets through.
    return visibleRecords(*_model, *proxy());
}

void JeuxHotelTab::ouvrirFormulaire(const std::optional<JeuHotel> &jeu)
{
    // The dialog frees itself when closed; it saves only through onSave and never touches this
    // list, which changes only through setJeux.
    auto *dialog = new JeuDialog(jeu, _operations.onSave, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void JeuxHotelTab::confirmerSuppression(const JeuHotel &jeu)
{
    // The id is copied into both lambdas so they do not depend on the jeu reference after this
    // call returns.
    supprimer(
        jeu.id, u"Supprimer ce jeu ?"_s, u"\""_s + jeu.nom + u"\" sera définitivement supprimé."_s,
        [this, id = jeu.id] { return _operations.onDelete(id); },
        [this, id = jeu.id](bool supprime) {
            // A refused deletion is reported as active reservations; a successful one drops the
            // row locally, and the counters are redone only when retirer found it.
            if (!supprime)
                MessageBar::show(this, u"Impossible : réservations actives en cours"_s, MessageBar::Failure);
            else if (retirer(*_model, id))
                _majCompteurs();
        });
}
