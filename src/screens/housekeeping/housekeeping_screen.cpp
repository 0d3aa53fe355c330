// Module 3: room status, cleaning tasks and lost property.
#include "screens/housekeeping/housekeeping_screen.h"

#include "screens/housekeeping/chambres/chambres_grid.h"
#include "screens/housekeeping/objets/ajouter_objet_dialog.h"
#include "screens/housekeeping/objets/objets_trouves_tab.h"
#include "screens/housekeeping/statuts_housekeeping.h"
#include "screens/housekeeping/taches/taches_tab.h"
#include "screens/shell/module_tab_bar.h"
#include "services/parametres_service.h"
#include "services/write_once.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/loaded_tabs.h"
#include "widgets/message_bar.h"
#include "widgets/tab_page.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
enum Onglet
{
    OngletChambres = 0,
    OngletTaches = 1,
    OngletObjets = 2,
};

struct LectureHousekeeping
{
    Api::Checked<QList<Chambre>> chambres;
    Api::Checked<QList<TacheNettoyage>> taches;
    Api::Checked<QList<Agent>> agents;
    Api::Checked<QList<ObjetTrouve>> objets;
    Api::Checked<QList<SalleConference>> salles;
};

// The five reads start together, each watched alone: one that fails fails only what shows it. A new
// settings service per load, as nothing of it is kept.
QCoro::Task<LectureHousekeeping> lireHousekeeping(HousekeepingService &service, AuthService &auth)
{
    auto chambres = Api::checkedReadOrError<QList<Chambre>>([&] { return service.getChambres(); });
    auto taches = Api::checkedReadOrError<QList<TacheNettoyage>>([&] { return service.getTaches(); });
    auto agents = Api::checkedReadOrError<QList<Agent>>([&] { return service.getAgents(); });
    auto objets = Api::checkedReadOrError<QList<ObjetTrouve>>([&] { return service.getObjets(); });
    ParametresService parametres(auth);
    auto salles =
        Api::checkedReadOrError<QList<SalleConference>>([&] { return parametres.getSallesConference(); });
    LectureHousekeeping lecture;
    lecture.chambres = co_await std::move(chambres);
    lecture.taches = co_await std::move(taches);
    lecture.agents = co_await std::move(agents);
    lecture.objets = co_await std::move(objets);
    lecture.salles = co_await std::move(salles);
    co_return lecture;
}

// Holds a list that was read; one whose read failed keeps what was held.
template <typename Record> void garderLue(QList<Record> &liste, Api::Checked<QList<Record>> &lue)
{
    if (lue.value)
        liste = std::move(*lue.value);
}

template <typename Record> int compterStatut(const QList<Record> &liste, QStringView statut)
{
    return int(std::count_if(liste.cbegin(), liste.cend(),
                             [statut](const Record &r) { return r.statut == statut; }));
}
} // namespace

HousekeepingScreen::HousekeepingScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Housekeeping, ongletInitial, std::move(pageKey), parent)
    , _service(auth)
{
    setObjectName(u"housekeepingScreen"_s);
    // Each tab's view is made when it comes on screen and thrown away when another is shown, so that
    // its filter starts afresh; all three show the state of the screen's one load.
    _onglets = new LoadedTabs(
        {[this] { return _creerVue(OngletChambres); }, [this] { return _creerVue(OngletTaches); },
         [this] { return _creerVue(OngletObjets); }},
        [this](bool) { charger(); }, this);
    for (int onglet = 0; onglet < _onglets->count(); ++onglet)
        setPageOnglet(onglet, _onglets->page(onglet));
    _afficher();
    charger();
}

HousekeepingScreen::~HousekeepingScreen() = default;

TabPage *HousekeepingScreen::page(int onglet) const
{
    return _onglets->page(onglet);
}

QWidget *HousekeepingScreen::vue(int onglet) const
{
    return _onglets->view(onglet);
}

QWidget *HousekeepingScreen::_creerVue(int onglet)
{
    switch (onglet) {
    case OngletChambres: {
        auto *grille = new ChambresGrid;
        grille->setDonnees(_chambres, _salles, departsDuJour());
        grille->setEchecSalles(_echecSalles);
        connect(grille, &ChambresGrid::relireSalles, this, [this] { charger(true); });
        connect(grille, &ChambresGrid::changerStatut, this, &HousekeepingScreen::changerStatut);
        connect(grille, &ChambresGrid::changerStatutSalle, this, &HousekeepingScreen::_changerStatutSalle);
        return grille;
    }
    case OngletTaches: {
        auto *taches = new TachesTab;
        taches->setDonnees(_taches, _agents);
        connect(taches, &TachesTab::assignerTache, this, &HousekeepingScreen::assignerTache);
        connect(taches, &TachesTab::terminerTache, this, &HousekeepingScreen::_terminerTache);
        return taches;
    }
    default: {
        auto *objets = new ObjetsTrouvesTab;
        objets->setDonnees(_objets);
        connect(objets, &ObjetsTrouvesTab::ouvrirFormulaireObjet, this,
                &HousekeepingScreen::ouvrirFormulaireObjet);
        connect(objets, &ObjetsTrouvesTab::changerStatutObjet, this,
                &HousekeepingScreen::_changerStatutObjet);
        return objets;
    }
    }
}

QSet<QString> HousekeepingScreen::departsDuJour() const
{
    QSet<QString> numeros;
    for (const TacheNettoyage &t : _taches)
        if (t.prioritaire && !t.isSalle)
            numeros.insert(t.numero);
    return numeros;
}

// Badges and the views on screen follow the lists at once.
void HousekeepingScreen::_afficher()
{
    // A tab whose read failed has no count: it would stand beside "Réessayer" as if read.
    const auto compte = [this](int onglet, int n) { return _onglets->showsContent(onglet) ? n : 0; };
    ModuleTabBar *barre = barreOnglets();
    barre->setBadge(OngletChambres, compte(OngletChambres, compterStatut(_chambres, u"sale")),
                    StatutsHousekeeping::chambre(u"sale"_s).couleur);
    // The cleaning under way, as the tasks' page counts it: the conference rooms' with the rooms'.
    barre->setBadge(OngletTaches,
                    compte(OngletTaches, compterStatut(_chambres, u"en_nettoyage") +
                                             compterStatut(_salles, u"en_nettoyage")),
                    StatutsHousekeeping::chambre(u"en_nettoyage"_s).couleur);
    barre->setBadge(OngletObjets, compte(OngletObjets, compterStatut(_objets, u"en_attente")),
                    AppTheme::info());
    if (auto *grille = qobject_cast<ChambresGrid *>(vue(OngletChambres))) {
        grille->setDonnees(_chambres, _salles, departsDuJour());
        grille->setEchecSalles(_echecSalles);
    }
    if (auto *taches = qobject_cast<TachesTab *>(vue(OngletTaches)))
        taches->setDonnees(_taches, _agents);
    if (auto *objets = qobject_cast<ObjetsTrouvesTab *>(vue(OngletObjets)))
        objets->setDonnees(_objets);
}

void HousekeepingScreen::charger(bool silent)
{
    Async::run(this, _lire(silent));
}

QCoro::Task<> HousekeepingScreen::_lire(bool silent)
{
    const int ticket = _onglets->start(silent);
    QPointer<HousekeepingScreen> self(this);
    LectureHousekeeping lu = co_await lireHousekeeping(_service, auth());
    // A load started after this one shows its own lists.
    if (!self || !_onglets->isLatest(ticket))
        co_return;
    garderLue(_chambres, lu.chambres);
    garderLue(_taches, lu.taches);
    garderLue(_agents, lu.agents);
    // Only the agents at work are offered for a task.
    _agents.removeIf([](const Agent &a) { return !a.actif; });
    garderLue(_objets, lu.objets);
    garderLue(_salles, lu.salles);
    // Each tab fails only on the reads it shows. The conference rooms fail within the rooms' tab, whose
    // rooms keep working.
    _echecSalles = Api::firstFailure(lu.salles);
    _onglets->showOutcome({Api::firstFailure(lu.chambres), Api::firstFailure(lu.taches, lu.agents),
                           Api::firstFailure(lu.objets)},
                          silent);
    _afficher();
}

void HousekeepingScreen::changerStatut(const Chambre &chambre, const QString &statut)
{
    Async::when(this, _service.changerStatut(chambre.id, statut), [this, chambre, statut](bool ok) {
        if (!ok) {
            MessageBar::show(this, u"Erreur : impossible de mettre à jour le statut"_s, MessageBar::Failure);
            // The card shows what the server holds: a change that got no answer may have been made.
            charger(true);
            return;
        }
        for (Chambre &c : _chambres)
            if (c.id == chambre.id)
                c = chambre.avecStatut(statut);
        _afficher();
        MessageBar::show(this, u"Chambre "_s + chambre.numero + u" → statut mis à jour"_s,
                         MessageBar::Success);
    });
}

void HousekeepingScreen::_changerStatutSalle(const SalleConference &salle, const QString &statut)
{
    Async::when(this, _service.changerStatutSalle(salle.id, statut), [this, salle, statut](bool ok) {
        if (!ok) {
            MessageBar::show(this, u"Erreur : impossible de changer le statut de la salle"_s,
                             MessageBar::Failure);
            charger(true);
            return;
        }
        for (SalleConference &s : _salles)
            if (s.id == salle.id)
                s.statut = statut;
        _afficher();
        MessageBar::show(this, salle.nom + u" → "_s + StatutsHousekeeping::salle(statut).carte,
                         MessageBar::Success);
    });
}

void HousekeepingScreen::assignerTache(int tacheId, int agentId, const QString &agentNom, int rowId)
{
    if (_agents.isEmpty()) {
        MessageBar::show(this, u"Aucun agent housekeeping disponible"_s, MessageBar::Warning);
        return;
    }
    Async::when(this, _service.assignerTache(tacheId, agentId, agentNom, rowId), [this, agentNom](bool ok) {
        // Reloaded whatever the outcome: the list shows the server's assignments.
        Async::when(this, _lire(true), [this, ok, agentNom] {
            if (ok)
                MessageBar::show(this, u"Tâche assignée à "_s + agentNom, AppTheme::info());
            else
                MessageBar::show(this, u"Erreur lors de l'assignation"_s, MessageBar::Failure);
        });
    });
}

void HousekeepingScreen::_terminerTache(int tacheId)
{
    Async::when(this, _service.terminerTache(tacheId), [this](bool ok) {
        Async::when(this, _lire(true), [this, ok] {
            if (ok)
                MessageBar::show(this, u"Chambre marquée propre ✓"_s, MessageBar::Success);
            else
                MessageBar::show(this, u"Erreur lors de la clôture"_s, MessageBar::Failure);
        });
    });
}

void HousekeepingScreen::_changerStatutObjet(int id, const QString &statut)
{
    Async::when(this, _service.changerStatutObjet(id, statut), [this](bool ok) {
        Async::when(this, _lire(true), [this, ok] {
            // The reloaded list shows the server's status; a refusal is said as well.
            if (!ok)
                MessageBar::show(this, u"Erreur : impossible de changer le statut de l'objet"_s,
                                 MessageBar::Failure);
        });
    });
}

AjouterObjetDialog *HousekeepingScreen::ouvrirFormulaireObjet()
{
    auto *dialog = new AjouterObjetDialog(_chambres, _service, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &AjouterObjetDialog::enregistre, this, [this] {
        Async::when(this, _lire(true),
                    [this] { MessageBar::show(this, u"Objet trouvé enregistré"_s, AppTheme::info()); });
    });
    dialog->open();
    return dialog;
}
