// Housekeeping against the fake server: rooms and halls by status with their counts and filter, status
// changes (the request sent, a refusal or a lost reply leaving the card as the server holds it), cleaning
// tasks filtered, assigned and finished, lost items recorded with the room's last guest and then handed
// back or stored, and a load that fails.
#include "screens/housekeeping/chambres/chambres_grid.h"
#include "screens/housekeeping/chambres/changer_statut_dialog.h"
#include "screens/housekeeping/housekeeping_screen.h"
#include "screens/housekeeping/objets/ajouter_objet_dialog.h"
#include "screens/housekeeping/objets/objets_trouves_tab.h"
#include "screens/housekeeping/taches/taches_tab.h"
#include "screens/shell/module_tab_bar.h"
#include "support/demo_session.h"
#include "support/json_text.h"
#include "support/pannes_lecture.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/user_steps.h"
#include "widgets/card_delegate.h"
#include "widgets/card_grid_view.h"
#include "widgets/filter_chips.h"
#include "widgets/message_bar.h"
#include "widgets/notice_box.h"
#include "widgets/tab_page.h"

#include <QComboBox>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Builds a room row as the rooms read returns it: every room is on hotel 1 and floor 1, with base
// rate 25000 and capacity 2. The type is "standard" unless given. The status change test relies on
// the rate: after a local patch the card still carries 25000.
QJsonObject chambre(int id, const QString &numero, const QString &statut, const QString &type = u"standard"_s)
{
    return {{u"id"_s, id},     {u"hotel_id"_s, 1},    {u"numero"_s, numero},    {u"etage"_s, 1},
            {u"type"_s, type}, {u"statut"_s, statut}, {u"tarif_base"_s, 25000}, {u"capacite"_s, 2}};
}

// Builds a conference room row; every hall has capacity 80, and only id, code, name and status
// vary.
QJsonObject salle(int id, const QString &code, const QString &nom, const QString &statut)
{
    return {{u"id"_s, id}, {u"code"_s, code}, {u"nom"_s, nom}, {u"capacite"_s, 80}, {u"statut"_s, statut}};
}

// A row of the cleaning list: its room, its task and who does it.
QJsonObject tache(int tacheId, int id, const QString &numero, const QString &statut,
                  const QJsonObject &extra = {})
{
    // Every row gives its room the status "sale", while the task's own state is in tache_statut;
    // the counters and filters go by tache_statut.
    QJsonObject row{{u"tache_id"_s, tacheId}, {u"id"_s, id},
                    {u"numero"_s, numero},    {u"type"_s, u"standard"_s},
                    {u"statut"_s, u"sale"_s}, {u"tache_statut"_s, statut}};
    // QJsonObject::insert replaces an existing key, so extra can both add fields (is_salle,
    // priorite, notes) and override any of the defaults above.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// Builds a lost item; every item was found in room 101 at the same moment, so only id, description
// and status tell them apart.
QJsonObject objet(int id, const QString &description, const QString &statut)
{
    return {{u"id"_s, id},
            {u"description"_s, description},
            {u"chambre_numero"_s, u"101"_s},
            {u"date_trouve"_s, u"2026-03-01 10:15:00"_s},
            {u"statut"_s, statut}};
}

// Two free rooms (101, 103), one dirty (102), one being cleaned (104) and one under renovation
// (105). The tests lean on these counts: Toutes 5, Libres 2, Sales 1, one room for each of the
// first two tab badges. Row 2 is room 103, the card tapped below.
const QJsonArray chambres{chambre(1, u"101"_s, u"libre"_s), chambre(2, u"102"_s, u"sale"_s, u"vip"_s),
                          chambre(3, u"103"_s, u"libre"_s), chambre(4, u"104"_s, u"en_nettoyage"_s),
                          chambre(5, u"105"_s, u"en_renovation"_s)};
// Baobab is "disponible", which the hall dialog offers as an option. Iroko's "reservee" is a
// status the dialog offers no option for, which hallStatusChange checks.
const QJsonArray salles{salle(1, u"BAO"_s, u"Salle Baobab"_s, u"disponible"_s),
                        salle(2, u"IRO"_s, u"Salle Iroko"_s, u"reservee"_s)};
// Agent 3 carries actif "0", so the assignment menu leaves it out: with all three agents it holds
// 2 actions, and with only agent 3 there is no menu at all.
const QJsonArray agents{
    QJsonObject{{u"id"_s, 1}, {u"nom"_s, u"AGBOSSOU"_s}, {u"prenom"_s, u"Honorine"_s}},
    QJsonObject{{u"id"_s, 2}, {u"nom"_s, u"KOFFI"_s}, {u"prenom"_s, u"Afi"_s}},
    QJsonObject{{u"id"_s, 3}, {u"nom"_s, u"DOSSOU"_s}, {u"prenom"_s, u"Rémi"_s}, {u"actif"_s, u"0"_s}}};
// Five tasks, one for each case the tab handles: 104 under way, 102 waiting, the hall BAO to do
// with "vip" priority, 103 checked and flagged with notes, and 105 in "controle", a state no
// counter knows. Counted, that gives 2 to do (a_faire plus en_attente), 1 under way and 1
// finished, leaving one row counted nowhere.
const QJsonArray taches{
    tache(100, 4, u"104"_s, u"en_cours"_s, {{u"agent_nom"_s, u"Afi KOFFI"_s}}),
    tache(101, 2, u"102"_s, u"en_attente"_s),
    tache(102, 1, u"BAO"_s, u"a_faire"_s, {{u"is_salle"_s, 1}, {u"priorite"_s, u"vip"_s}}),
    tache(103, 3, u"103"_s, u"verifiee"_s, {{u"prioritaire"_s, 1}, {u"notes"_s, u"Ampoule changée"_s}}),
    tache(104, 5, u"105"_s, u"controle"_s),
};
// One item in each status. Only the "en_attente" one raises the third tab's badge and offers a
// status menu.
const QJsonArray objets{objet(1, u"Chargeur"_s, u"en_attente"_s), objet(2, u"Montre"_s, u"rendu"_s),
                        objet(3, u"Écharpe"_s, u"stocke"_s), objet(4, u"Parapluie"_s, u"perdu"_s)};

// A signed-in session whose fake server answers the five reads the screen makes, plus the screen
// under test. A test calls server.on() again to change a reply, either before ouvrir() or after it
// so that only the later reads see the new reply.
struct Hotel
{
    // Each route registered here answers every request to it until a test registers the same
    // script again.
    Hotel()
    {
        s.server.on(u"get_chambres.php"_s, FakeReply::success(chambres));
        s.server.on(u"get_salles_conference.php"_s, FakeReply::success(salles));
        s.server.on(u"get_taches_nettoyage.php"_s, FakeReply::success(taches));
        s.server.on(u"get_agents_hk.php"_s, FakeReply::success(agents));
        s.server.on(u"get_objets_trouves.php"_s, FakeReply::success(objets));
    }

    // The screen on a tab, shown and loaded.
    HousekeepingScreen &ouvrir(int onglet = 0)
    {
        // The screen gets the session's auth by reference. That is why the screen member is
        // declared after s: members are destroyed in reverse order, so the screen goes before the
        // session it uses.
        screen = std::make_unique<HousekeepingScreen>(s.auth, onglet, u"nav_3_1"_s);
        screen->resize(1000, 700);
        screen->show();
        // QTRY_COMPARE leaves the enclosing function with a plain return on failure, which a
        // method returning a reference cannot do. Wrapping it in a void lambda lets ouvrir() wait
        // until the opened tab shows its content.
        [&] { QTRY_COMPARE(screen->page(onglet)->state(), TabPage::State::Content); }();
        return *screen;
    }

    // qobject_cast gives nullptr when the tab's view is not of type View, which the tests check
    // with QVERIFY before use.
    template <typename View> View *vue(int onglet) { return qobject_cast<View *>(screen->vue(onglet)); }
    // Counts rooms reads since the session began: 1 right after ouvrir(), one more for every
    // reload. This is how the tests tell a local patch from a reload.
    int lectures() const { return s.server.count(u"get_chambres.php"_s); }

    SignedInSession s;
    std::unique_ptr<HousekeepingScreen> screen;
};

// Reduces a list to its numbers, in the order shown, so a whole list and its order are compared at
// once.
QStringList numeros(const QList<Chambre> &liste)
{
    QStringList n;
    for (const Chambre &c : liste)
        n.append(c.numero);
    return n;
}

// Same for tasks; a hall's row gives its code (BAO) as numero.
QStringList numeros(const QList<TacheNettoyage> &liste)
{
    QStringList n;
    for (const TacheNettoyage &t : liste)
        n.append(t.numero);
    return n;
}

// Taps the card of a grid at row, as a user would.
void taper(CardGridView *grille, int row)
{
    // Clicks the centre of the card's rectangle in viewport coordinates, so the view's own mouse
    // handling opens the dialog, as a finger would.
    const QModelIndex index = grille->model()->index(row, 0);
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, grille->visualRect(index).center());
}
} // namespace

class HousekeepingScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roomsAndHallsByStatus()
    {
        // Opens on the rooms tab (0) with the default fixtures.
        Hotel h;
        HousekeepingScreen &screen = h.ouvrir();
        auto *grille = h.vue<ChambresGrid>(0);
        QVERIFY(grille);
        auto *filtres = grille->findChild<FilterChips *>(u"filtresStatut"_s);
        // Every room counts under "Toutes", the one under renovation too; halls are not counted.
        QCOMPARE(filtres->chip(u"toutes"_s)->accessibleName(), u"Toutes (5)"_s);
        QCOMPARE(filtres->chip(u"libre"_s)->accessibleName(), u"Libres (2)"_s);
        QCOMPARE(filtres->chip(u"sale"_s)->accessibleName(), u"Sales (1)"_s);
        QCOMPARE(filtres->chip(u"hors_service"_s)->accessibleName(), u"Hors service (0)"_s);
        // The tabs count dirty rooms, rooms being cleaned and items waiting for their owner.
        ModuleTabBar *barre = screen.findChild<ModuleTabBar *>();
        // Tab 0 counts room 102, tab 1 room 104, tab 2 the single waiting item.
        QCOMPARE(barre->badge(0), 1);
        QCOMPARE(barre->badge(1), 1);
        QCOMPARE(barre->badge(2), 1);
        // The priority room rows leave; a priority hall marks no room.
        QCOMPARE(screen.departsDuJour(), QSet<QString>{u"103"_s});

        // Free rooms keep the fixture's order: 101 before 103.
        filtres->chip(u"libre"_s)->click();
        QCOMPARE(numeros(grille->chambresAffichees()), (QStringList{u"101"_s, u"103"_s}));
        // No room of the status, the halls still under the empty grid.
        filtres->chip(u"hors_service"_s)->click();
        QVERIFY(grille->chambresAffichees().isEmpty());
        // The halls grid stays visible and the "no room" label stays hidden even though the filter
        // leaves no room. The noRoomAndNoHall test shows the label only when both lists are empty.
        QTRY_VERIFY(grille->findChild<CardGridView *>(u"grilleSalles"_s)->isVisible());
        QTRY_VERIFY(!grille->findChild<QLabel *>(u"aucuneChambre"_s)->isVisible());
    }

    void noRoomAndNoHall()
    {
        Hotel h;
        // Both replies are replaced before ouvrir(), so the very first reads come back empty.
        h.s.server.on(u"get_chambres.php"_s, FakeReply::success(QJsonArray{}));
        h.s.server.on(u"get_salles_conference.php"_s, FakeReply::success(QJsonArray{}));
        h.ouvrir();
        auto *grille = h.vue<ChambresGrid>(0);
        QTRY_VERIFY(grille->findChild<QLabel *>(u"aucuneChambre"_s)->isVisible());
        QVERIFY(!grille->findChild<CardGridView *>(u"grilleSalles"_s)->isVisible());
    }

    // The card opens its dialog; the change is sent as it stands and patches the card, without a reload.
    void roomStatusChangeIsSentAndShown()
    {
        Hotel h;
        // The change script answers success with a null payload; the screen has nothing to read
        // from it.
        h.s.server.on(u"changer_statut_chambre.php"_s, FakeReply::success(QJsonValue()));
        HousekeepingScreen &screen = h.ouvrir();
        auto *grille = h.vue<ChambresGrid>(0);
        // Row 2 is room 103, currently "libre".
        taper(grille->findChild<CardGridView *>(u"grilleChambres"_s), 2);
        auto *dialog = grille->findChild<ChangerStatutDialog *>();
        QVERIFY(dialog);
        // The dialog preselects the card's current status, and confirming stays disabled until a
        // different option is picked.
        QCOMPARE(dialog->selectionne(), u"libre"_s);
        QVERIFY(!dialog->findChild<QPushButton *>(u"confirmer"_s)->isEnabled());
        dialog->findChild<QAbstractButton *>(u"option_en_nettoyage"_s)->click();
        QVERIFY(dialog->findChild<QPushButton *>(u"confirmer"_s)->isEnabled());
        dialog->findChild<QPushButton *>(u"confirmer"_s)->click();

        QTRY_COMPARE(messageShown(&screen), u"Chambre 103 → statut mis à jour"_s);
        const auto envoyees = h.s.server.requestsTo(u"changer_statut_chambre.php"_s);
        QCOMPARE(envoyees.size(), 1);
        // The body carries the room's id (3, not its number 103) and the option's key.
        QCOMPARE(envoyees[0].body, jsonText("{'chambre_id':3,'statut':'en_nettoyage'}"));
        // The screen patches its own copy: the status changes and the other fields, the base rate
        // among them, are kept.
        QCOMPARE(screen.chambres().at(2).statut, u"en_nettoyage"_s);
        QCOMPARE(screen.chambres().at(2).tarifBase, std::optional(25000.0));
        // The tasks' badge rises at once; nothing is read again.
        QCOMPARE(screen.findChild<ModuleTabBar *>()->badge(1), 2);
        // Still one rooms read: the change did not trigger a reload.
        QCOMPARE(h.lectures(), 1);
    }

    // A refused change, or one whose reply never came, leaves the card as the server holds it.
    void failedStatusChangeShowsTheServersStatus_data()
    {
        // Each row pairs the change's reply with the status the following rooms read returns for
        // room 101.
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<QString>("statutServeur");
        QTest::newRow("refused") << FakeReply::error(u"Chambre occupée"_s) << u"libre"_s;
        // An HTTP 500 with an HTML page, not a JSON refusal; it must end the same way as the
        // refusal.
        QTest::newRow("server error") << FakeReply::html(500) << u"libre"_s;
        // The server made the change but its reply was lost: the card shows it.
        QTest::newRow("no answer") << FakeReply::timeOut() << u"hors_service"_s;
    }
    void failedStatusChangeShowsTheServersStatus()
    {
        // The overrides below are made after ouvrir(), so the first read used the fixture and only
        // the reload after the failure sees apres.
        QFETCH(FakeReply, reponse);
        QFETCH(QString, statutServeur);
        Hotel h;
        HousekeepingScreen &screen = h.ouvrir();
        h.s.server.on(u"changer_statut_chambre.php"_s, reponse);
        QJsonArray apres = chambres;
        // Only room 101 differs in the reload; the other four rows are the fixture's.
        apres[0] = chambre(1, u"101"_s, statutServeur);
        h.s.server.on(u"get_chambres.php"_s, FakeReply::success(apres));

        // Calls the change directly, without the dialog, asking for "hors_service" on room 101
        // (currently "libre").
        screen.changerStatut(screen.chambres().at(0), u"hors_service"_s);
        QTRY_COMPARE(messageShown(&screen), u"Erreur : impossible de mettre à jour le statut"_s);
        // Whatever the failure, the screen reads the rooms again (second read) rather than
        // trusting either the old or the asked status. On a timeout this is how the server's
        // "hors_service" reaches the card.
        QTRY_COMPARE(h.lectures(), 2);
        QTRY_COMPARE(screen.chambres().at(0).statut, statutServeur);
        // Both the screen's list and the grid's displayed rows carry the reloaded status.
        QCOMPARE(h.vue<ChambresGrid>(0)->chambresAffichees().at(0).statut, statutServeur);
    }

    void hallStatusChange_data()
    {
        // ligne is the hall's row (0 Baobab, 1 Iroko), choix the option clicked, message the text
        // expected once the reply comes.
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QString>("choix");
        QTest::addColumn<QString>("message");
        QTest::newRow("available to out of use")
            << 0 << u"hors_service"_s << u"Salle Baobab → Hors service"_s;
        // An unknown status is offered no option: choosing "Disponible" is a change.
        QTest::newRow("unknown to available") << 1 << u"disponible"_s << u"Salle Iroko → Disponible"_s;
    }
    void hallStatusChange()
    {
        QFETCH(int, ligne);
        QFETCH(QString, choix);
        QFETCH(QString, message);
        Hotel h;
        h.s.server.on(u"changer_statut_salle.php"_s, FakeReply::success(QJsonValue()));
        HousekeepingScreen &screen = h.ouvrir();
        auto *grille = h.vue<ChambresGrid>(0);
        // Opens the hall's dialog directly and returns it, so no card needs tapping.
        ChangerStatutDialog *dialog = grille->ouvrirStatutSalle(screen.salles().at(ligne));
        QVERIFY(!dialog->findChild<QPushButton *>(u"confirmer"_s)->isEnabled());
        // For Baobab exactly option_disponible is checked. For Iroko no option is, since
        // "reservee" matches none; that is why picking "Disponible" counts as a change there.
        for (QAbstractButton *option :
             dialog->findChildren<QAbstractButton *>(QRegularExpression(u"^option_"_s)))
            QCOMPARE(option->isChecked(), ligne == 0 && option->objectName() == u"option_disponible"_s);
        dialog->findChild<QAbstractButton *>(u"option_"_s + choix)->click();
        dialog->findChild<QPushButton *>(u"confirmer"_s)->click();
        // The dialog closes on confirm, before the server answers.
        QVERIFY(!dialog->isVisible());

        QTRY_COMPARE(messageShown(&screen), message);
        const int id = screen.salles().at(ligne).id;
        QCOMPARE(h.s.server.requestsTo(u"changer_statut_salle.php"_s).at(0).body,
                 jsonText("{'salle_id':" + QByteArray::number(id) + ",'statut':'" + choix.toLatin1() + "'}"));
        // The hall is patched locally to the chosen status.
        QCOMPARE(screen.salles().at(ligne).statut, choix);
    }

    // A conference room being cleaned counts on the tasks' tab as a room does, as the tasks' page counts
    // its cleaning under way.
    void aHallBeingCleanedCountsOnTheTasksTab()
    {
        Hotel h;
        h.s.server.on(u"changer_statut_salle.php"_s, FakeReply::success(QJsonValue()));
        HousekeepingScreen &screen = h.ouvrir();
        ModuleTabBar *barre = screen.findChild<ModuleTabBar *>();
        // Before the change only room 104 is being cleaned.
        QCOMPARE(barre->badge(1), 1);
        ChangerStatutDialog *dialog = h.vue<ChambresGrid>(0)->ouvrirStatutSalle(screen.salles().at(0));
        dialog->findChild<QAbstractButton *>(u"option_en_nettoyage"_s)->click();
        dialog->findChild<QPushButton *>(u"confirmer"_s)->click();
        QTRY_COMPARE(screen.salles().at(0).statut, u"en_nettoyage"_s);
        // Baobab now being cleaned adds one to room 104's count, making 2.
        QCOMPARE(barre->badge(1), 2);
    }

    // Counters over every row; the filter keeps one status, priority rows first.
    void tasksCountedAndFiltered()
    {
        Hotel h;
        // Opens directly on the tasks tab (1).
        h.ouvrir(1);
        auto *tab = h.vue<TachesTab>(1);
        QVERIFY(tab);
        // The to-do counter adds a_faire (BAO) and en_attente (102); the finished one counts 103's
        // "verifiee". The "controle" row of 105 is in none of the three.
        QCOMPARE(tab->findChild<QLabel *>(u"compteur_a_faire"_s)->accessibleName(), u"2 À faire"_s);
        QCOMPARE(tab->findChild<QLabel *>(u"compteur_en_cours"_s)->accessibleName(), u"1 En cours"_s);
        QCOMPARE(tab->findChild<QLabel *>(u"compteur_terminee"_s)->accessibleName(), u"1 Terminées"_s);
        // Priority rows first (a finished one too, while it has notes); the row of an unknown status shows
        // only under "Toutes".
        QCOMPARE(numeros(tab->tachesAffichees()),
                 (QStringList{u"BAO"_s, u"103"_s, u"104"_s, u"102"_s, u"105"_s}));
        auto *segments = tab->findChild<FilterChips *>(u"filtresTaches"_s);
        segments->chip(u"a_faire"_s)->click();
        // "a_faire" keeps the a_faire hall and the waiting room 102, priority row first.
        QCOMPARE(numeros(tab->tachesAffichees()), (QStringList{u"BAO"_s, u"102"_s}));
        segments->chip(u"terminee"_s)->click();
        QCOMPARE(numeros(tab->tachesAffichees()), QStringList{u"103"_s});
        segments->chip(u"en_cours"_s)->click();
        QCOMPARE(numeros(tab->tachesAffichees()), QStringList{u"104"_s});
    }

    void noTaskOfTheFilter()
    {
        Hotel h;
        // Only task 100, under way, is served, so the to-do filter leaves nothing.
        h.s.server.on(u"get_taches_nettoyage.php"_s, FakeReply::success(QJsonArray{taches[0]}));
        h.ouvrir(1);
        auto *tab = h.vue<TachesTab>(1);
        tab->findChild<FilterChips *>(u"filtresTaches"_s)->chip(u"a_faire"_s)->click();
        QTRY_VERIFY(tab->findChild<QLabel *>(u"aucuneTache"_s)->isVisible());
        // The counters stay computed over every row, not over the filtered list.
        QCOMPARE(tab->findChild<QLabel *>(u"compteur_en_cours"_s)->accessibleName(), u"1 En cours"_s);
    }

    // The agent chosen in a row's menu is sent with the row; the lists are read again whatever the
    // outcome, before the outcome is said.
    void assigningAnAgent_data()
    {
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<QString>("message");
        // Each row is the assignment reply and the message it must produce.
        QTest::newRow("assigned") << FakeReply::success(QJsonValue()) << u"Tâche assignée à Afi KOFFI"_s;
        QTest::newRow("refused") << FakeReply::error(u"Tâche close"_s) << u"Erreur lors de l'assignation"_s;
    }
    void assigningAnAgent()
    {
        QFETCH(FakeReply, reponse);
        QFETCH(QString, message);
        Hotel h;
        h.s.server.on(u"assigner_tache.php"_s, reponse);
        HousekeepingScreen &screen = h.ouvrir(1);
        auto *tab = h.vue<TachesTab>(1);
        // Display order is BAO, 103, 104, 102, 105, so index 3 is room 102's task 101.
        const TacheNettoyage ligne = tab->tachesAffichees().at(3); // room 102, to do
        QCOMPARE(ligne.numero, u"102"_s);
        QMenu *menu = tab->ouvrirMenuAgents(ligne, QPoint(10, 10));
        // Two actions for the two active agents; agent 3 is left out. Action 1 is agent 2, shown
        // as first name then surname.
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().at(1)->text(), u"Afi KOFFI"_s);
        // Triggering the action stands in for the user's choice in the menu.
        menu->actions().at(1)->trigger();

        QTRY_COMPARE(messageShown(&screen), message);
        QCOMPARE(h.s.server.requestsTo(u"assigner_tache.php"_s).at(0).body,
                 jsonText("{'tache_id':101,'agent_id':2,'agent_nom':'Afi KOFFI','chambre_id':2}"));
        // Rooms and tasks are both read a second time, on success as on refusal.
        QCOMPARE(h.lectures(), 2);
        QCOMPARE(h.s.server.count(u"get_taches_nettoyage.php"_s), 2);
    }

    void noAgentToAssign_data()
    {
        // The agent list is either empty or holds only the inactive agent, so no one can be
        // chosen.
        QTest::addColumn<QJsonArray>("liste");
        QTest::newRow("none") << QJsonArray{};
        QTest::newRow("only one marked inactive") << QJsonArray{agents.at(2)};
    }
    void noAgentToAssign()
    {
        QFETCH(QJsonArray, liste);
        Hotel h;
        h.s.server.on(u"get_agents_hk.php"_s, FakeReply::success(liste));
        HousekeepingScreen &screen = h.ouvrir(1);
        auto *tab = h.vue<TachesTab>(1);
        // With no active agent no menu is built at all, so the caller gets null.
        QVERIFY(!tab->ouvrirMenuAgents(tab->tachesAffichees().at(3), QPoint()));
        // A direct call with agent 2 is still refused: the screen checks its own list of active
        // agents rather than the arguments.
        screen.assignerTache(101, 2, u"Afi KOFFI"_s, 2);
        QCOMPARE(messageShown(&screen), u"Aucun agent housekeeping disponible"_s);
        QCOMPARE(MessageBar::current(&screen)->background(), MessageBar::colorOf(MessageBar::Warning));
        // Gives the event loop time, so a request sent by mistake would already be counted below.
        QTest::qWait(50);
        QCOMPARE(h.s.server.count(u"assigner_tache.php"_s), 0);
    }

    // Only a row under way offers "Marquer terminée"; finishing it reloads and says so.
    void finishingATask()
    {
        Hotel h;
        h.s.server.on(u"terminer_tache.php"_s, FakeReply::success(QJsonValue()));
        HousekeepingScreen &screen = h.ouvrir(1);
        // The buttons are read from the card delegate itself, for a fixed 500×100 card, so no
        // painting is needed.
        auto *liste = h.vue<TachesTab>(1)->findChild<CardListView *>(u"listeTaches"_s);
        auto *delegue = qobject_cast<CardDelegate *>(liste->itemDelegate());
        const auto actions = [&](int ligne) {
            QStringList ids;
            for (const auto &b : delegue->buttons(QRect(0, 0, 500, 100), liste->model()->index(ligne, 0)))
                ids.append(b.id);
            return ids;
        };
        // Rows are BAO, 103, 104, 102, 105. Only row 2, task 100 under way, gets "terminer", and
        // the finished row 1 gets no button.
        QCOMPARE(actions(0), QStringList{u"assigner"_s}); // a hall, to do
        QCOMPARE(actions(1), QStringList{});              // finished
        QCOMPARE(actions(2), (QStringList{u"assigner"_s, u"terminer"_s}));
        QCOMPARE(actions(4), QStringList{u"assigner"_s}); // an unknown status
        // Emitting the delegate's signal runs the same path as a click on the row's "terminer"
        // button.
        Q_EMIT delegue->buttonClicked(liste->model()->index(2, 0), u"terminer"_s);

        QTRY_COMPARE(messageShown(&screen), u"Chambre marquée propre ✓"_s);
        // Only the task's id is sent.
        QCOMPARE(h.s.server.requestsTo(u"terminer_tache.php"_s).at(0).body, jsonText("{'tache_id':100}"));
        // Finishing reloads the rooms as well (second rooms read).
        QCOMPARE(h.lectures(), 2);
    }

    // The room's last guest fills the client fields; a name and a contact the user leaves are sent.
    void lostItemRecordedWithTheLastGuest_data()
    {
        // client is the lookup's reply; contact is what the contact field must hold.
        QTest::addColumn<QJsonObject>("client");
        QTest::addColumn<QString>("contact");
        // With both a telephone and an e-mail, the telephone fills the contact field.
        QTest::newRow("telephone") << jsonObject("{'nom':'NDIAYE Bérénice','telephone':'+229 97 00 00 01',"
                                                 "'email':'b@exemple.bj'}")
                                   << u"+229 97 00 00 01"_s;
        QTest::newRow("e-mail only") << jsonObject("{'nom':'NDIAYE Bérénice','email':'b@exemple.bj'}")
                                     << u"b@exemple.bj"_s;
    }
    void lostItemRecordedWithTheLastGuest()
    {
        QFETCH(QJsonObject, client);
        QFETCH(QString, contact);
        Hotel h;
        h.s.server.on(u"get_dernier_client_chambre.php"_s, FakeReply::success(client));
        h.s.server.on(u"save_objet_trouve.php"_s, FakeReply::success(QJsonValue()));
        HousekeepingScreen &screen = h.ouvrir(2);
        // The form opens with submit disabled.
        AjouterObjetDialog *dialog = screen.ouvrirFormulaireObjet();
        QVERIFY(!dialog->submitButton()->isEnabled());
        // The surrounding spaces are typed on purpose: the body below sends 'Montre bracelet'
        // trimmed.
        QTest::keyClicks(lineEditOf(dialog, u"description"_s), u"  Montre bracelet  "_s);
        // A description alone does not enable submit; the room is chosen next.
        QVERIFY(!dialog->submitButton()->isEnabled());
        // Index 1 is room 102, as the lookup's query shows. Choosing it starts the last-guest
        // lookup at once.
        dialog->findChild<QComboBox *>(u"chambre"_s)->setCurrentIndex(1);
        QVERIFY(dialog->rechercheEnCours());
        QTRY_COMPARE(lineEditOf(dialog, u"nomClient"_s)->text(), u"NDIAYE Bérénice"_s);
        QCOMPARE(lineEditOf(dialog, u"contact"_s)->text(), contact);
        QCOMPARE(h.s.server.requestsTo(u"get_dernier_client_chambre.php"_s)
                     .at(0)
                     .query.queryItemValue(u"chambre_numero"_s),
                 u"102"_s);
        dialog->submitButton()->click();

        QTRY_COMPARE(messageShown(&screen), u"Objet trouvé enregistré"_s);
        QCOMPARE(
            h.s.server.requestsTo(u"save_objet_trouve.php"_s).at(0).body,
            jsonText(
                u"{'chambre_numero':'102','description':'Montre bracelet','nom_client':'NDIAYE Bérénice',"
                "'contact':'%1'}"_s.arg(contact)
                    .toUtf8()));
        // A successful save reads the items again.
        QCOMPARE(h.s.server.count(u"get_objets_trouves.php"_s), 2);
    }

    // The lookup of a room chosen before answers last: the guest of the room chosen now stays.
    void lateLookupOfAnEarlierRoomIsDropped()
    {
        Hotel h;
        // The handler answers by query: room 101's guest arrives 300 ms late, any other room's at
        // once.
        h.s.server.on(u"get_dernier_client_chambre.php"_s, [](const RecordedRequest &r) {
            if (r.query.queryItemValue(u"chambre_numero"_s) == u"101"_s)
                return FakeReply::success(jsonObject("{'nom':'ANCIEN Client','telephone':'111'}"))
                    .delayedBy(300ms);
            return FakeReply::success(jsonObject("{'nom':'NOUVEAU Client','telephone':'222'}"));
        });
        h.s.server.on(u"save_objet_trouve.php"_s, FakeReply::success(QJsonValue()));
        HousekeepingScreen &screen = h.ouvrir(2);
        AjouterObjetDialog *dialog = screen.ouvrirFormulaireObjet();
        auto *choix = dialog->findChild<QComboBox *>(u"chambre"_s);
        // Room 101 first; its lookup is still waiting for the delayed reply when the room changes.
        choix->setCurrentIndex(0);
        QTRY_COMPARE(h.s.server.count(u"get_dernier_client_chambre.php"_s), 1);
        choix->setCurrentIndex(1);
        QTRY_COMPARE(lineEditOf(dialog, u"nomClient"_s)->text(), u"NOUVEAU Client"_s);
        // 400 ms outlasts the 300 ms delay, so the late reply for room 101 has arrived by the next
        // check and must have been dropped.
        QTest::qWait(400);
        QCOMPARE(lineEditOf(dialog, u"nomClient"_s)->text(), u"NOUVEAU Client"_s);
        QCOMPARE(lineEditOf(dialog, u"contact"_s)->text(), u"222"_s);
        // No lookup is left pending once the stale reply is dropped.
        QVERIFY(!dialog->rechercheEnCours());
    }

    // Saved while the lookup runs: the client fields were emptied by the choice and nothing of them goes;
    // a refused save keeps the dialog with what was typed.
    void savingWhileTheLookupRunsThenRefused()
    {
        Hotel h;
        h.s.server.on(u"get_dernier_client_chambre.php"_s,
                      FakeReply::success(jsonObject("{'nom':'X','telephone':'1'}")).delayedBy(500ms));
        h.s.server.on(u"save_objet_trouve.php"_s, FakeReply::error(u"Refusé"_s));
        HousekeepingScreen &screen = h.ouvrir(2);
        AjouterObjetDialog *dialog = screen.ouvrirFormulaireObjet();
        QTest::keyClicks(lineEditOf(dialog, u"description"_s), u"Lunettes"_s);
        dialog->findChild<QComboBox *>(u"chambre"_s)->setCurrentIndex(0);
        // Submitted at once after choosing room 101, before the lookup replies.
        dialog->submitButton()->click();
        QTRY_COMPARE(messageShown(dialog), u"Erreur lors de l'enregistrement"_s);
        QCOMPARE(h.s.server.requestsTo(u"save_objet_trouve.php"_s).at(0).body,
                 jsonText("{'chambre_numero':'101','description':'Lunettes'}"));
        // A refused save keeps the dialog open, shows its error inside it, and keeps what was
        // typed.
        QVERIFY(dialog->isVisible());
        QCOMPARE(lineEditOf(dialog, u"description"_s)->text(), u"Lunettes"_s);
        // No reload after a refusal: the items were read only once.
        QCOMPARE(h.s.server.count(u"get_objets_trouves.php"_s), 1);
    }

    // Only an item waiting offers the menu; its choice is sent and the list read again shows the server's
    // status; a refusal is said.
    void lostItemHandedBackOrStored_data()
    {
        // entree is the menu action (0 hand back, 1 store), statut the status the reread returns,
        // empty when the change is refused.
        QTest::addColumn<int>("entree");
        QTest::addColumn<QString>("statut");
        QTest::addColumn<FakeReply>("reponse");
        QTest::newRow("handed back") << 0 << u"rendu"_s << FakeReply::success(QJsonValue());
        QTest::newRow("stored") << 1 << u"stocke"_s << FakeReply::success(QJsonValue());
        QTest::newRow("refused") << 0 << QString() << FakeReply::error(u"Objet introuvable"_s);
    }
    void lostItemHandedBackOrStored()
    {
        QFETCH(int, entree);
        QFETCH(QString, statut);
        QFETCH(FakeReply, reponse);
        Hotel h;
        h.s.server.on(u"changer_statut_objet.php"_s, reponse);
        HousekeepingScreen &screen = h.ouvrir(2);
        auto *tab = h.vue<ObjetsTrouvesTab>(2);
        auto *liste = tab->findChild<CardListView *>(u"listeObjets"_s);
        auto *delegue = qobject_cast<CardDelegate *>(liste->itemDelegate());
        // Rows 1 to 3 (returned, stored, lost) get no button: only the waiting item at row 0 can
        // change.
        for (int ligne = 1; ligne < 4; ++ligne)
            QVERIFY(delegue->buttons(QRect(0, 0, 500, 80), liste->model()->index(ligne, 0)).isEmpty());
        QJsonArray apres = objets;
        // When refused, the reread is the unchanged fixture.
        if (!statut.isEmpty())
            apres[0] = objet(1, u"Chargeur"_s, statut);
        h.s.server.on(u"get_objets_trouves.php"_s, FakeReply::success(apres));

        QMenu *menu = tab->ouvrirMenuStatut(screen.objets().at(0), QPoint(10, 10));
        QCOMPARE(menu->actions().at(0)->text(), u"Rendu au client"_s);
        QCOMPARE(menu->actions().at(1)->text(), u"Mettre en stock"_s);
        menu->actions().at(entree)->trigger();

        // Action 0 sends "rendu", action 1 "stocke".
        const QByteArray envoye = entree == 0 ? "rendu" : "stocke";
        // The items are read again in every row, the refusal included.
        QTRY_COMPARE(h.s.server.count(u"get_objets_trouves.php"_s), 2);
        QCOMPARE(h.s.server.requestsTo(u"changer_statut_objet.php"_s).at(0).body,
                 jsonText("{'id':1,'statut':'" + envoye + "'}"));
        // The shown status is whatever the reread says; after a refusal the item is still
        // "en_attente".
        QTRY_COMPARE(screen.objets().at(0).statut, statut.isEmpty() ? u"en_attente"_s : statut);
        if (statut.isEmpty())
            QTRY_COMPARE(messageShown(&screen), u"Erreur : impossible de changer le statut de l'objet"_s);
    }

    void lostItemsFilteredAndCounted()
    {
        Hotel h;
        h.ouvrir(2);
        auto *tab = h.vue<ObjetsTrouvesTab>(2);
        auto *filtres = tab->findChild<FilterChips *>(u"filtresObjets"_s);
        // 4 covers the four items of every status; only one is waiting.
        QCOMPARE(filtres->chip(u"tous"_s)->accessibleName(), u"Tous (4)"_s);
        QCOMPARE(filtres->chip(u"en_attente"_s)->accessibleName(), u"En attente (1)"_s);
        // The stored filter leaves the single stored item.
        filtres->chip(u"stocke"_s)->click();
        QCOMPARE(tab->objetsAffiches().size(), 1);
        QCOMPARE(tab->objetsAffiches().at(0).description, u"Écharpe"_s);
    }

    // Each read fails in turn: only the tabs that show it fail, without a count; the others show what
    // they read and work. The conference rooms fail under the rooms, whose statuses still change.
    // "Réessayer" loads again.
    void aFailedReadFailsOnlyTheTabsThatShowIt_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QJsonArray>("lignes");
        QTest::addColumn<PannesLecture::Panne>("panne");
        QTest::addColumn<QList<int>>("enEchec");
        using Lecture = std::tuple<QString, QJsonArray, QList<int>>;
        // The first lambda names each read's row by its script; the second fills a row's columns
        // from one read and one kind of failure. Rooms failing fails tab 0, tasks or agents fail
        // tab 1, items fail tab 2, and halls fail no tab.
        PannesLecture::lignes<Lecture>(
            {{u"get_chambres.php"_s, chambres, {0}},
             {u"get_taches_nettoyage.php"_s, taches, {1}},
             {u"get_agents_hk.php"_s, agents, {1}},
             {u"get_objets_trouves.php"_s, objets, {2}},
             {u"get_salles_conference.php"_s, salles, {}}},
            [](const Lecture &l) { return std::get<0>(l); },
            [](QTestData &ligne, const Lecture &l, PannesLecture::Panne panne) {
                ligne << std::get<0>(l) << std::get<1>(l) << panne << std::get<2>(l);
            });
    }
    void aFailedReadFailsOnlyTheTabsThatShowIt()
    {
        QFETCH(QString, script);
        QFETCH(QJsonArray, lignes);
        QFETCH(PannesLecture::Panne, panne);
        QFETCH(QList<int>, enEchec);
        Hotel h;
        // The failing reply is queued for the first read of the script only. The retry then gets
        // the fixture route again, which the end of the test expects.
        h.s.server.enqueue(script, PannesLecture::reponse(panne, lignes));
        h.s.server.on(u"changer_statut_chambre.php"_s, FakeReply::success(QJsonValue()));
        // Built by hand instead of with ouvrir(), which waits for tab 0's content and would never
        // see it when the rooms read fails.
        auto screen = std::make_unique<HousekeepingScreen>(h.s.auth, 0, u"nav_3_1"_s);
        screen->resize(1000, 700);
        screen->show();
        // Waits until the failing read was made and no request is still pending, so every tab has
        // settled.
        QTRY_VERIFY(h.s.server.count(script) == 1 && !h.s.waiting());
        ModuleTabBar *barre = screen->findChild<ModuleTabBar *>();
        // The first two tabs count rooms, the third lost items: one of each in the fixture. A tab whose
        // read failed, or whose count could not be read, counts nothing.
        const bool chambresLues = script != u"get_chambres.php"_s;
        for (int onglet : {0, 1, 2}) {
            const bool echoue = enEchec.contains(onglet);
            QTRY_COMPARE(screen->page(onglet)->state(),
                         echoue ? TabPage::State::Failed : TabPage::State::Content);
            // Traced for a rooms failure: tab 0 failed gives 0, tab 1 is Content but its rooms
            // were not read so it gives 0, and tab 2 gives 1. For a tasks failure, tab 1 gives 0
            // and tabs 0 and 2 give 1.
            QCOMPARE(barre->badge(onglet), !echoue && (onglet == 2 || chambresLues) ? 1 : 0);
        }
        if (!enEchec.contains(0)) {
            barre->setCurrentIndex(0);
            auto *grille = qobject_cast<ChambresGrid *>(screen->vue(0));
            QVERIFY(grille);
            QCOMPARE(grille->chambresAffichees().size(), 5);
            const bool sallesLues = script != u"get_salles_conference.php"_s;
            // isVisibleTo is taken relative to the grid, so it checks the grid's own layout: a
            // failed hall read shows the notice in place of the halls grid.
            QCOMPARE(grille->findChild<NoticeBox *>(u"echecSalles"_s)->isVisibleTo(grille), !sallesLues);
            QCOMPARE(grille->findChild<CardGridView *>(u"grilleSalles"_s)->isVisibleTo(grille), sallesLues);
            // The room status change still goes out: tapping room 103 and confirming sends one
            // request.
            taper(grille->findChild<CardGridView *>(u"grilleChambres"_s), 2);
            auto *dialog = grille->findChild<ChangerStatutDialog *>();
            QVERIFY(dialog);
            dialog->findChild<QAbstractButton *>(u"option_en_nettoyage"_s)->click();
            dialog->findChild<QPushButton *>(u"confirmer"_s)->click();
            QTRY_COMPARE(h.s.server.count(u"changer_statut_chambre.php"_s), 1);
        }
        if (!enEchec.contains(1)) {
            barre->setCurrentIndex(1);
            QTRY_VERIFY(qobject_cast<TachesTab *>(screen->vue(1)));
            // All five task rows are there whenever tab 1 did not fail.
            QCOMPARE(screen->taches().size(), 5);
        }
        if (enEchec.isEmpty()) {
            // Only the halls read failed, and no tab failed, so the retry is the halls notice's
            // own button.
            QTest::mouseClick(screen->findChild<QPushButton *>(u"reessayerSalles"_s), Qt::LeftButton);
        } else {
            // The first failed tab is made current before its page's retry button is clicked.
            barre->setCurrentIndex(enEchec.first());
            QTest::mouseClick(screen->page(enEchec.first())->findChild<QPushButton *>(u"retryButton"_s),
                              Qt::LeftButton);
        }
        // The retry reads the failing script once more.
        QTRY_COMPARE(h.s.server.count(script), 2);
        for (int onglet : {0, 1, 2})
            QTRY_COMPARE(screen->page(onglet)->state(), TabPage::State::Content);
        // The rooms' tab shows its content while the conference rooms are read again.
        QTRY_COMPARE(screen->salles().size(), 2);
    }

    // Two loads overlap: the one started last is shown, whichever answers last.
    void latestLoadWins()
    {
        Hotel h;
        HousekeepingScreen &screen = h.ouvrir();
        // The next rooms read gets a single room, 300 ms late; the read after it gets the
        // fixture's five at once.
        h.s.server.enqueue(u"get_chambres.php"_s,
                           FakeReply::success(QJsonArray{chambres[0]}).delayedBy(300ms));
        // The first reload takes the delayed reply.
        screen.charger(true);
        QTRY_COMPARE(h.lectures(), 2);
        // The second reload starts while the first still waits, and its reply comes first.
        screen.charger(true);
        QTRY_COMPARE(screen.chambres().size(), 5);
        // Past the 300 ms delay, the older reply has arrived and must not replace the five rooms.
        QTest::qWait(400);
        QCOMPARE(screen.chambres().size(), 5);
    }

    // The demo hotel's three tabs, wide and narrow, in both themes.
    void screenshots()
    {
        // Runs only when a screenshots folder is set.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS names no folder");
        // The demo session brings its own hotel instead of the fake server's fixtures.
        DemoSession demo(u"housekeeping"_s);
        QVERIFY2(demo.hotel.isLoaded(), qPrintable(demo.hotel.error()));
        AuthService &auth = demo.auth;
        // One wide and one narrow size, each with the three tabs.
        for (const QSize taille : {QSize(1300, 820), QSize(520, 820)}) {
            for (int onglet : {0, 1, 2}) {
                // A new screen for each tab and size, opened directly on that tab.
                HousekeepingScreen screen(auth, onglet, u"nav_3_1"_s);
                screen.resize(taille);
                screen.show();
                // Waits up to 15 seconds for the demo hotel's tab to show its content.
                QTRY_COMPARE_WITH_TIMEOUT(screen.page(onglet)->state(), TabPage::State::Content, 15000);
                Screenshots::inBothThemes([&](bool dark) {
                    // Lets the event loop run 50 ms after the theme is applied, before capturing.
                    QTest::qWait(50);
                    // For example tab 0 at 1300 wide in the light theme gives
                    // housekeeping_0_1300_clair.
                    const QString nom = u"housekeeping_%1_%2_%3"_s.arg(onglet)
                                            .arg(taille.width())
                                            .arg(dark ? u"sombre"_s : u"clair"_s);
                    QVERIFY(Screenshots::save(&screen, nom));
                    // The conference rooms, under the rooms.
                    if (auto *defilement = screen.findChild<QScrollArea *>(u"defilementChambres"_s)) {
                        // Scrolled to the bottom, the halls under the rooms come into view for a
                        // second capture.
                        defilement->verticalScrollBar()->setValue(defilement->verticalScrollBar()->maximum());
                        QVERIFY(Screenshots::save(&screen, nom + u"_salles"_s));
                        // Back to the top, so the next theme's first capture shows the rooms
                        // again.
                        defilement->verticalScrollBar()->setValue(0);
                    }
                });
            }
        }
    }
};

// Generates main(), which creates the application object and runs every private slot above as a
// test, each _data slot feeding its test's rows.
QTEST_MAIN(HousekeepingScreenTest)
#include "housekeeping_screen_test.moc"
