// The hotel's user accounts.
#include "screens/parametres/utilisateurs/utilisateurs_tab.h"

#include "base/clock.h"
#include "screens/parametres/utilisateurs/roles_comptes.h"
#include "screens/parametres/utilisateurs/utilisateur_dialog.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"

#include <QLocale>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Under two minutes since the last sign-in, the account counts as on line.
constexpr qint64 enLigneSecondes = 120;

// Draws each account as a card: an initials disc, the full name, a role tag with the module count,
// the login, and a last sign-in line, with an active switch among the buttons.
class CompteCarteDelegate : public DelegueCatalogue<UtilisateurHotel>
{
public:
    using DelegueCatalogue::DelegueCatalogue;

    // 82 pixels fit the name, the role line, the login and the sign-in line below one another.
    int cardHeight(const QModelIndex &, int) const override { return 82; }

    QColor borderColor(const QModelIndex &index) const override
    {
        // An inactive account's card is outlined with a tint of the closed colour.
        return record(index).actif ? CardDelegate::borderColor(index)
                                   : AppTheme::tint(AppTheme::closed(), 0.4);
    }

    QList<Button> buttons(const QRect &rect, const QModelIndex &index) const override
    {
        const UtilisateurHotel &u = record(index);
        QList<Button> b = DelegueCatalogue::buttons(rect, index);
        // An administrator is never deleted from here, and the greyed button says why.
        if (u.estAdmin())
            for (Button &bouton : b)
                if (bouton.id == u"supprimer"_s) {
                    bouton.enabled = false;
                    bouton.toolTip = u"Impossible de supprimer un admin"_s;
                }
        // The switch's id "actif" is the string the click handler in the constructor tests for.
        b.append(CarteCatalogue::interrupteur(rect, u"actif"_s, u"Actif"_s, u.actif, AppTheme::positive(),
                                              actif(index)));
        return b;
    }

    void paintCard(QPainter *p, const QRect &rect, const QModelIndex &index) const override
    {
        const UtilisateurHotel &u = record(index);
        const AppTheme &theme = AppTheme::current();
        // A "super_admin" reads as an administrator: it wears the administrators' colour.
        const QColor couleur =
            AppTheme::readable(RolesComptes::couleur(u.estAdmin() ? RoleUtilisateur::admin : u.role));
        const QRect r = CarteCatalogue::contenu(rect, true);
        const auto [gras, petit] = CarteCatalogue::polices(p->font());

        const QRect disque(r.left(), r.center().y() - 22, 44, 44);
        // An inactive account's disc is greyed.
        CarteCatalogue::avatar(p, disque, u.initiales(), u.actif ? couleur : theme.mutedText, gras);
        const int x = disque.right() + 12;
        drawText(p, QRect(x, r.top(), r.right() - x, 20), u.nomComplet(), gras, theme.text);

        const int y = r.top() + 22;
        // The tag's drawn width places the module count 8 pixels after it.
        const int largeur = CarteCatalogue::etiquettePleine(p, QPoint(x, y), RolesComptes::labelDuCompte(u),
                                                            couleur, petit, r.right() - x);
        // An empty list, which opens the role's defaults, shows no count; one module reads "1
        // module", two or more "N modules".
        if (!u.permissions.isEmpty()) {
            const qsizetype n = u.permissions.size();
            drawText(p, QRect(x + largeur + 8, y, r.right() - x - largeur - 8, 18),
                     u"%1 module%2"_s.arg(n).arg(n >= 2 ? u"s"_s : QString()), petit, theme.mutedText);
        }
        drawText(p, QRect(x, y + 20, r.right() - x, 18), u.login, petit, theme.mutedText);

        const QDateTime maintenant = Clock::now();
        // Under 120 seconds, the same bound as connexionLabel's "under two minutes", so the green
        // dot and "En ligne" always go together.
        const bool enLigne = u.derniereConnexion && u.derniereConnexion->secsTo(maintenant) < enLigneSecondes;
        const QString ligne = UtilisateursTab::connexionLabel(u.derniereConnexion);
        if (enLigne) {
            CarteCatalogue::rectangle(p, QRect(x + 2, y + 44, 8, 8), AppTheme::positive(), 4);
            drawText(p, QRect(x + 16, y + 38, r.right() - x - 16, 18), ligne, petit, AppTheme::positive());
        } else {
            CarteCatalogue::icone(p, QPoint(x, y + 38), MaterialIcons::history, ligne, petit, theme.mutedText,
                                  r.right() - x);
        }
    }
};
} // namespace

UtilisateursTab::UtilisateursTab(Operations operations, QWidget *parent)
    : PageCatalogue(u"listeUtilisateurs"_s, parent)
    , _operations(std::move(operations))
    , _model(new RecordTableModel<UtilisateurHotel>(
          {{u"Utilisateur"_s, [](const UtilisateurHotel &u) { return u.nomComplet(); }}}, this))
{
    setObjectName(u"utilisateursTab"_s);
    _model->setSearchText([](const UtilisateurHotel &u) { return u.nomComplet() + u'\n' + u.login; });
    compteurs()->setObjectName(u"compteursUtilisateurs"_s);
    setIndicationRecherche(u"Rechercher un utilisateur…"_s, u"Rechercher un utilisateur"_s);
    connect(ajouterBouton(MaterialIcons::personAdd, u"Ajouter"_s, u"ajouterUtilisateur"_s,
                          u"Ajouter un utilisateur"_s, AppTheme::departmentColor(u"hebergement")),
            &QPushButton::clicked, this, [this] { ouvrirFormulaire(); });
    vue()->setAccessibleName(u"Comptes utilisateurs"_s);
    setModel(_model);
    // Buttons are told apart by id: "actif" flips the switch, "modifier" opens the form, and any
    // other id deletes, unless the account is an administrator.
    setDelegue(new CompteCarteDelegate(*_model, *this), [this](int row, const QString &bouton) {
        const UtilisateurHotel u = _model->record(row);
        if (bouton == u"actif"_s)
            changerActif(u, !u.actif);
        else if (bouton == u"modifier"_s)
            ouvrirFormulaire(u);
        else if (!u.estAdmin())
            confirmerSuppression(u);
    });
    setVide(MaterialIcons::people, u"Aucun utilisateur trouvé"_s);
    setAucunResultat([](const QString &) { return u"Aucun utilisateur trouvé"_s; });
    // An empty list at once, so the counters read zero before the host hands over any account.
    setUtilisateurs({});
}

void UtilisateursTab::setUtilisateurs(const QList<UtilisateurHotel> &utilisateurs)
{
    _model->setRecords(utilisateurs);
    _majCompteurs();
}

QList<UtilisateurHotel> UtilisateursTab::filtres() const
{
    return visibleRecords(*_model, *proxy());
}

void UtilisateursTab::_majCompteurs()
{
    const QList<UtilisateurHotel> &comptes = _model->records();
    const auto actifs =
        std::count_if(comptes.cbegin(), comptes.cend(), [](const UtilisateurHotel &u) { return u.actif; });
    const auto admins = std::count_if(comptes.cbegin(), comptes.cend(),
                                      [](const UtilisateurHotel &u) { return u.estAdmin(); });
    // Example: five accounts, three active, one admin give "utilisateurs 5", "actifs 3", "admin
    // 1"; a second admin turns the last into "admins 2".
    setComptes(
        {{u"utilisateurs"_s, comptes.size(), AppTheme::readable(AppTheme::departmentColor(u"hebergement"))},
         {u"actifs"_s, actifs, AppTheme::positive()},
         {admins >= 2 ? u"admins"_s : u"admin"_s, admins,
          AppTheme::readable(RolesComptes::couleur(RoleUtilisateur::admin))}});
}

QString UtilisateursTab::connexionLabel(const std::optional<QDateTime> &derniereConnexion)
{
    if (!derniereConnexion)
        return u"Jamais connecté"_s;
    // Whole-unit division: 300 seconds gives "Il y a 5 min"; 10 800 seconds gives 180 minutes and
    // 3 hours, so "Il y a 3h".
    const qint64 secondes = derniereConnexion->secsTo(Clock::now());
    const qint64 minutes = secondes / 60;
    const qint64 heures = secondes / 3600;
    // A sign-in time later than now gives negative minutes and also reads "En ligne".
    if (minutes < 2)
        return u"En ligne"_s;
    if (minutes < 60)
        return u"Il y a %1 min"_s.arg(minutes);
    if (heures < 24)
        return u"Il y a %1h"_s.arg(heures);
    // From 24 hours on, the day and short month in French, without the year.
    return QLocale(QLocale::French).toString(derniereConnexion->date(), u"d MMM"_s);
}

void UtilisateursTab::ouvrirFormulaire(const std::optional<UtilisateurHotel> &utilisateur)
{
    // The list shown changes when the host hands over the accounts it holds after the save.
    auto *dialog = new UtilisateurDialog(utilisateur, _operations.onSave, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void UtilisateursTab::confirmerSuppression(const UtilisateurHotel &utilisateur)
{
    supprimer(
        utilisateur.id, u"Supprimer l'utilisateur ?"_s,
        u"Le compte de "_s + utilisateur.nomComplet() + u" sera définitivement supprimé."_s,
        [this, id = utilisateur.id] { return _operations.onDelete(id); },
        siRefus(u"Impossible de supprimer ce compte"_s));
}

void UtilisateursTab::changerActif(const UtilisateurHotel &utilisateur, bool actif)
{
    // The card keeps what the server holds: a refused change leaves the switch where it was.
    changer(utilisateur.id, _operations.onToggleActif(utilisateur.id, actif),
            siRefus(actif ? u"Impossible d'activer ce compte"_s : u"Impossible de désactiver ce compte"_s));
}
