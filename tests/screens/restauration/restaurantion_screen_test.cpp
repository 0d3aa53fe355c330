// The restaurant screen against the fake server: its load, the floor plan and the service view, the
// new-order dialogs, and each order action the server refuses.
#include "restaurant_fixture.h"

#include "screens/parametres/restaurant/article_dialog.h"
#include "screens/parametres/restaurant/articles_sub_tab.h"
#include "screens/restauration/commande/transfert_chambre_dialog.h"
#include "screens/restauration/commandes_model.h"
#include "screens/restauration/historique/historique_restaurant_tab.h"
#include "screens/restauration/nouvelle_commande/choisir_table_dialog.h"
#include "screens/restauration/nouvelle_commande/nouvelle_commande_dialog.h"
#include "screens/restauration/nouvelle_commande/nouvelle_commande_sans_table_dialog.h"
#include "screens/restauration/plan/plan_tables_view.h"
#include "screens/restauration/plan/stat_chip.h"
#include "screens/restauration/plan/table_card_delegate.h"
#include "screens/restauration/plan/tables_model.h"
#include "screens/shell/module_tab_bar.h"
#include "support/catalogue_steps.h"
#include "support/demo_hotel.h"
#include "support/outcome.h"
#include "support/pannes_lecture.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/temp_preferences.h"
#include "widgets/filter_chips.h"
#include "widgets/state_view.h"
#include "widgets/text_field.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace restaurant;

namespace {
QString valeur(const Fixture &f, const QString &nom)
{
    return f.find<StatChip>(nom)->texte();
}

// The card of the table numbered numero.
QModelIndex carte(PlanTablesView *vue, const QString &numero)
{
    TablesModel *modele = vue->modele();
    for (int row = 0; row < modele->rowCount(); ++row) {
        const QModelIndex index = modele->index(row);
        if (!modele->estEntete(index) && modele->table(index).numero == numero)
            return index;
    }
    return {};
}

// "Réessayer" of the page itself, not of a page inside its content.
void reessayer(TabPage *page)
{
    auto *etats = page->findChild<StateView *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(etats);
    etats->findChild<QPushButton *>(u"retryButton"_s)->click();
}

void toucher(PlanTablesView *vue, const QString &numero)
{
    const QModelIndex index = carte(vue, numero);
    QVERIFY(index.isValid());
    vue->scrollTo(index);
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(index).center());
}

template <typename D> D *dialogue(const Fixture &f)
{
    D *d = nullptr;
    return QTest::qWaitFor([&] { return (d = f.fenetre.findChild<D *>()) != nullptr; }) ? d : nullptr;
}

void choisirChambre(OrigineDialog *d, int index)
{
    QVERIFY(QTest::qWaitFor([d] { return !d->chargementChambres(); }));
    d->findChild<QComboBox *>(u"chambre"_s)->setCurrentIndex(index);
}

void choisirOrigine(OrigineDialog *d, const QString &origine)
{
    d->findChild<FilterChips *>(u"origine"_s)->chip(origine)->click();
}
} // namespace

class RestaurantionScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneLoadReadsEverythingTogether()
    {
        Fixture f;
        QVERIFY(f.ouvrir());
        QCOMPARE(f.page()->state(), TabPage::State::Content);
        QCOMPARE(f.s.server.count(u"get_restauration.php"_s), 1);
        QCOMPARE(f.s.server.count(u"get_serveurs_restaurant.php"_s), 1);
        QCOMPARE(f.s.server.count(u"get_parametres.php"_s), 1);
        QCOMPARE(f.store().tables().size(), 5);
        QCOMPARE(f.store().serveurs(), (QStringList{u"SOW Awa"_s, u"KOUDJO Gildas"_s}));
        QCOMPARE(f.store().hotelNom(), u"Hôtel du Lac"_s);
        QVERIFY(f.s.everyRequestSigned());
    }

    void commandesTabCountsTheOpenOrders()
    {
        const QJsonObject donnees =
            aggregat({}, {commande(1, std::nullopt, QString(), {}), commande(2, std::nullopt, QString(), {}),
                          commande(3, std::nullopt, QString(), {}, u"servie"_s),
                          commande(4, std::nullopt, QString(), {}, u"payee"_s)});
        Fixture f(donnees);
        f.s.server.on(u"get_restauration.php"_s,
                      FakeReply::success(donnees).delayedBy(std::chrono::milliseconds(200)));
        QVERIFY(f.ouvrir(0, false));
        auto *onglets = f.ecran->findChild<ModuleTabBar *>();
        QCOMPARE(onglets->badge(1), 0);
        QVERIFY(QTest::qWaitFor([&] { return f.page()->state() == TabPage::State::Content; }));
        QCOMPARE(onglets->badge(1), 2);
        // A visible load hides it again.
        QTest::qWait(250);
        f.page()->reload();
        QCOMPARE(onglets->badge(1), 0);
        QVERIFY(QTest::qWaitFor([&] { return onglets->badge(1) == 2; }));
    }

    void menuTabSharesTheRestaurantsMenu()
    {
        Fixture f;
        f.s.server.on(u"save_article_restaurant.php"_s, ok());
        QVERIFY(f.ouvrir(2));
        auto *carte = f.find<ArticlesSubTab>(QString());
        QVERIFY(carte);
        QCOMPARE(carte->articles(), f.store().menu());
        carte->changerDisponibilite(f.store().menu().first(), false);
        QVERIFY(QTest::qWaitFor([&] { return !f.store().menu().first().disponible; }));
        QCOMPARE(f.s.server.requestsTo(u"save_article_restaurant.php"_s)
                     .at(0)
                     .json()
                     .value(u"disponible"_s)
                     .toInt(),
                 0);
        QCOMPARE(f.s.server.count(u"get_restauration.php"_s), 1);
    }

    // An article edited and accepted is read back with the menu: the card and the order picker's menu
    // show the server's records (an article added meanwhile included), and a switch of "Disponible" sends
    // the new price, not the one the card showed before. When the menu cannot be read back, the edited
    // article is patched in as the server took it.
    void anEditedArticleIsReadBackWhereverItShows_data()
    {
        QTest::addColumn<bool>("relu");
        QTest::newRow("menu read back") << true;
        QTest::newRow("menu not read back") << false;
    }
    void anEditedArticleIsReadBackWhereverItShows()
    {
        QFETCH(bool, relu);
        Fixture f;
        f.s.server.on(u"save_article_restaurant.php"_s, ok());
        QVERIFY(f.ouvrir(2));
        auto *carte = f.find<ArticlesSubTab>(QString());
        QVERIFY(carte);
        QJsonObject donnees = aggregat();
        QJsonArray menu = donnees.value(u"menu"_s).toArray();
        menu[1] = article(2, u"Poulet braisé"_s, u"plat"_s, 4000);
        menu.append(article(6, u"Jus de bissap"_s, u"boisson"_s, 800));
        donnees.insert(u"menu"_s, menu);
        f.s.server.on(u"get_restauration.php"_s, relu ? FakeReply::success(donnees) : FakeReply::html(500));

        QVERIFY(pressCardButton(carte->vue(), 1, u"modifier"_s));
        QPointer<ArticleDialog> dialog = openDialog<ArticleDialog>(carte);
        QVERIFY(dialog);
        typeInto(dialog, u"prix"_s, u"4000"_s);
        dialog->submitButton()->click();
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QTRY_COMPARE(f.store().menu().at(1).prixVente, 4000.0);
        QCOMPARE(f.store().menu().size(), relu ? 6 : 5);
        QCOMPARE(carte->articles(), f.store().menu());

        QVERIFY(pressCardButton(carte->vue(), 1, u"dispo"_s));
        QTRY_COMPARE(f.s.server.count(u"save_article_restaurant.php"_s), 2);
        const QJsonObject envoye = f.s.server.requestsTo(u"save_article_restaurant.php"_s).last().json();
        QCOMPARE(envoye.value(u"prix_vente"_s).toDouble(), 4000.0);
        QCOMPARE(envoye.value(u"disponible"_s).toInt(), 0);
    }

    void failedLoadShowsTheFailureAndRetries_data()
    {
        QTest::addColumn<FakeReply>("agregat");
        QTest::newRow("server unreachable") << FakeReply::html(500);
        QTest::newRow("a row that cannot be read")
            << FakeReply::success(QJsonObject{{u"tables"_s, QJsonArray{QJsonObject{{u"numero"_s, u"T1"_s}}}},
                                              {u"commandes"_s, QJsonArray()},
                                              {u"menu"_s, QJsonArray()}});
        QTest::newRow("numbering that is not a flag")
            << FakeReply::success(QJsonObject{{u"tables"_s, QJsonArray()},
                                              {u"commandes"_s, QJsonArray()},
                                              {u"menu"_s, QJsonArray()},
                                              {u"tables_numerotees"_s, u"1"_s}});
    }
    void failedLoadShowsTheFailureAndRetries()
    {
        QFETCH(FakeReply, agregat);
        Fixture f;
        f.s.server.enqueue(u"get_restauration.php"_s, agregat);
        QVERIFY(f.ouvrir());
        QCOMPARE(f.page()->state(), TabPage::State::Failed);
        QVERIFY(!f.store().charge());
        // No empty restaurant is drawn over a failed read.
        auto *plan = f.find<QWidget>(u"planSalle"_s);
        QVERIFY(!plan || !plan->isVisible());
        // The aggregate's reply is shared for a moment after it came: a user's retry comes later.
        QTest::qWait(250);
        reessayer(f.page());
        QVERIFY(QTest::qWaitFor([&] { return f.page()->state() == TabPage::State::Content; }));
        QCOMPARE(f.store().tables().size(), 5);
    }

    // While the restaurant's data load in view, the history tab too shows the indicator alone and reads
    // nothing; once the load has ended, well or not, it shows the history, which reads its own orders.
    void historyWaitsBehindTheLoad_data()
    {
        QTest::addColumn<bool>("echec");
        QTest::newRow("load done") << false;
        QTest::newRow("load failed") << true;
    }
    void historyWaitsBehindTheLoad()
    {
        QFETCH(bool, echec);
        Fixture f;
        f.s.server.enqueue(
            u"get_restauration.php"_s,
            (echec ? FakeReply::html(500) : FakeReply::success(aggregat())).heldUntilReleased());
        f.s.server.on(u"get_historique_restaurant.php"_s, historique({}));
        QVERIFY(f.ouvrir(3, false));
        QVERIFY(QTest::qWaitFor([&] { return f.s.server.heldCount(u"get_restauration.php"_s) == 1; }));
        auto *attente = f.find<StateView>(u"attenteHistorique"_s);
        QVERIFY(attente && attente->isVisible());
        QVERIFY(!f.find<HistoriqueRestaurantTab>(u"historiqueRestaurantTab"_s));
        QCOMPARE(f.s.server.count(u"get_historique_restaurant.php"_s), 0);

        f.s.server.release(u"get_restauration.php"_s);
        QVERIFY(QTest::qWaitFor([&] { return f.s.server.count(u"get_historique_restaurant.php"_s) == 1; }));
        QVERIFY(!attente->isVisible());
        auto *historique = f.find<HistoriqueRestaurantTab>(u"historiqueRestaurantTab"_s);
        QVERIFY(historique && historique->isVisible());
        QCOMPARE(f.page()->state(), echec ? TabPage::State::Failed : TabPage::State::Content);
    }

    void latestLoadWins()
    {
        Fixture f;
        // The first load's waiters come last: they must not replace the second load's.
        f.s.server.enqueue(u"get_serveurs_restaurant.php"_s,
                           FakeReply::success(QJsonArray{QJsonObject{{u"nom"_s, u"ANCIEN"_s}}})
                               .delayedBy(std::chrono::milliseconds(400)));
        QVERIFY(f.ouvrir(0, false));
        QCOMPARE(f.page()->state(), TabPage::State::Loading);
        QTest::qWait(50);
        f.page()->reload();
        QVERIFY(QTest::qWaitFor([&] { return f.store().charge(); }));
        QTest::qWait(600);
        QCOMPARE(f.store().serveurs(), (QStringList{u"SOW Awa"_s, u"KOUDJO Gildas"_s}));
        QCOMPARE(f.page()->state(), TabPage::State::Content);
    }

    void floorPlanShowsTablesByZone()
    {
        Fixture f(
            aggregat({table(1, u"J1"_s, u"jardin"_s, u"libre"_s), table(2, u"B1"_s, u"bar"_s, u"libre"_s),
                      table(3, u"S1"_s, u"salle"_s, u"libre"_s), table(4, u"R1"_s, u"rooftop"_s, u"libre"_s),
                      table(5, u"A1"_s, u"Annexe"_s, u"libre"_s), table(6, u"S2"_s, u"salle"_s, u"libre"_s)},
                     {commande(99, std::nullopt, QString(), {})}));
        QVERIFY(f.ouvrir());
        QCOMPARE(f.ecran->findChild<ModuleTabBar *>()->tabText(0), u"Plan de salle"_s);
        TablesModel *modele = f.find<PlanTablesView>(u"planTables"_s)->modele();
        QStringList lignes;
        for (int row = 0; row < modele->rowCount(); ++row)
            lignes << modele->index(row).data().toString().section(u',', 0, 0);
        QCOMPARE(lignes, (QStringList{u"Salle principale"_s, u"Table S1"_s, u"Table S2"_s, u"Bar"_s,
                                      u"Table B1"_s, u"Jardin"_s, u"Table J1"_s, u"Annexe"_s, u"Table A1"_s,
                                      u"Rooftop"_s, u"Table R1"_s}));
    }

    void tableCardsTellStatusAndOrder()
    {
        Fixture f;
        QVERIFY(f.ouvrir());
        QCOMPARE(valeur(f, u"tablesLibres"_s), u"2 Libres"_s);
        QCOMPARE(valeur(f, u"tablesOccupees"_s), u"1 Occupées"_s);
        QCOMPARE(valeur(f, u"tablesReservees"_s), u"1 Réservées"_s);
        auto *vue = f.find<PlanTablesView>(u"planTables"_s);
        auto *delegue = qobject_cast<TableCardDelegate *>(vue->itemDelegate());
        QCOMPARE(delegue->lignesCommande(carte(vue, u"T1"_s)),
                 (QStringList{Formatters::montant(6500), u"3 art. · 12min"_s}));
        QCOMPARE(delegue->lignesCommande(carte(vue, u"T2"_s)), QStringList{u"Appuyer pour ouvrir"_s});
        QCOMPARE(delegue->lignesCommande(carte(vue, u"T4"_s)), QStringList());
        QCOMPARE(carte(vue, u"T5"_s).flags(), Qt::NoItemFlags);
        QCOMPARE(carte(vue, u"T1"_s).data().toString(), u"Table T1, Occupée, 4 pers."_s);
    }

    void commandeButtonNeedsAFreeTable()
    {
        Fixture f(aggregat({table(1, u"T1"_s, u"salle"_s, u"occupee"_s, 7),
                            table(2, u"T2"_s, u"salle"_s, u"reservee"_s),
                            table(3, u"T3"_s, u"salle"_s, u"hors_service"_s)},
                           {commande(99, std::nullopt, QString(), {})}));
        QVERIFY(f.ouvrir());
        QVERIFY(!f.find<QPushButton>(u"nouvelleCommande"_s)->isEnabled());
        // An occupied table whose order is not loaded opens nothing; neither does a reserved one.
        auto *vue = f.find<PlanTablesView>(u"planTables"_s);
        QSignalSpy detail(&f.actions(), &RestaurantActions::detailDemande);
        toucher(vue, u"T1"_s);
        toucher(vue, u"T2"_s);
        QTest::qWait(50);
        QCOMPARE(detail.count(), 0);
        QVERIFY(!f.fenetre.findChild<NouvelleCommandeDialog *>());
    }

    void noTableAtAll()
    {
        Fixture f(QJsonObject{
            {u"tables"_s, QJsonArray()}, {u"commandes"_s, QJsonArray()}, {u"menu"_s, QJsonArray()}});
        QVERIFY(f.ouvrir());
        QCOMPARE(valeur(f, u"tablesLibres"_s), u"0 Libres"_s);
        QVERIFY(!f.find<QPushButton>(u"nouvelleCommande"_s)->isEnabled());
        auto *corps = qobject_cast<TabPage *>(f.find<PlanTablesView>(u"planTables"_s)->parentWidget());
        QCOMPARE(corps->state(), TabPage::State::Empty);
    }

    void columnsFollowTheWidth_data()
    {
        QTest::addColumn<qreal>("largeur");
        QTest::addColumn<int>("colonnes");
        QTest::addColumn<qreal>("carte");
        QTest::newRow("1000") << 1000.0 << 4 << 234.5;
        QTest::newRow("521") << 521.0 << 4 << 114.75;
        QTest::newRow("520") << 520.0 << 3 << 156.0;
        QTest::newRow("341") << 341.0 << 3 << 96.333333;
        QTest::newRow("340") << 340.0 << 2 << 149.0;
    }
    void columnsFollowTheWidth()
    {
        QFETCH(qreal, largeur);
        QFETCH(int, colonnes);
        QFETCH(qreal, carte);
        QCOMPARE(PlanTablesView::colonnes(largeur), colonnes);
        QVERIFY(qAbs(PlanTablesView::largeurCarte(largeur) - carte) < 0.001);
    }

    void cardsFitTheirColumns()
    {
        QJsonArray tables;
        for (int id = 1; id <= 5; ++id)
            tables.append(table(id, u"S%1"_s.arg(id), u"salle"_s, u"libre"_s));
        Fixture f(aggregat(tables, {commande(99, std::nullopt, QString(), {})}));
        QVERIFY(f.ouvrir());
        auto *vue = f.find<PlanTablesView>(u"planTables"_s);
        QTRY_COMPARE(PlanTablesView::colonnes(vue->largeurCorps()), 4);
        // Four cards to a row, a card's width and a gap apart; the fifth on the next row.
        const QRect s1 = vue->visualRect(carte(vue, u"S1"_s));
        const QRect s2 = vue->visualRect(carte(vue, u"S2"_s));
        QVERIFY(qAbs(s2.left() - s1.left() - PlanTablesView::largeurCarte(vue->largeurCorps()) -
                     PlanTablesView::ecart) <= 1);
        QCOMPARE(vue->visualRect(carte(vue, u"S4"_s)).top(), s1.top());
        QVERIFY(vue->visualRect(carte(vue, u"S5"_s)).top() > s1.bottom());
        f.fenetre.resize(420, 760);
        QTRY_COMPARE(vue->visualRect(carte(vue, u"S3"_s)).top(), s1.top());
        QVERIFY(vue->visualRect(carte(vue, u"S4"_s)).top() > s1.bottom());
    }

    void serviceViewWhenTablesAreNotNumbered()
    {
        const QJsonObject client{{u"client_nom"_s, u"Awa"_s}};
        Fixture f(aggregat({},
                           {commande(1, std::nullopt, QString(),
                                     {ligne(1, 1, u"Bière"_s, u"boisson"_s, 2, 1000, true, u"servi"_s),
                                      ligne(2, 2, u"Poulet"_s, u"plat"_s, 1, 4500, true),
                                      ligne(3, 4, u"Frites"_s, u"snack"_s, 1, 1500, false)},
                                     u"ouverte"_s, u"2026-03-01 06:55:00"_s, client),
                            commande(2, std::nullopt, u"Piscine"_s, {}, u"ouverte"_s),
                            commande(3, std::nullopt, QString(),
                                     {ligne(4, 1, u"Bière"_s, u"boisson"_s, 1, 1000, true)}, u"payee"_s)},
                           false));
        QVERIFY(f.ouvrir());
        QCOMPARE(f.ecran->findChild<ModuleTabBar *>()->tabText(0), u"Service"_s);
        QTRY_VERIFY(f.find<QWidget>(u"vueSansTable"_s)->isVisible());
        QCOMPARE(valeur(f, u"enCours"_s), u"2 En cours"_s);
        QCOMPARE(valeur(f, u"totalActif"_s), Formatters::montant(8000) + u" Total actif"_s);
        auto *liste = f.find<QListView>(u"listeService"_s);
        QCOMPARE(liste->model()->rowCount(), 2);
        QCOMPARE(liste->model()->index(0, 0).data().toString(),
                 u"Commande, SOW Awa, Ouverte, Awa, "_s + Formatters::montant(8000));
        QSignalSpy detail(&f.actions(), &RestaurantActions::detailDemande);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualRect(liste->model()->index(1, 0)).center());
        QCOMPARE(detail.count(), 1);
        QCOMPARE(detail.at(0).at(0).toInt(), 2);
    }

    void serviceViewWithoutOpenOrders()
    {
        Fixture f(aggregat({}, {commande(3, std::nullopt, QString(), {}, u"annulee"_s)}, false));
        QVERIFY(f.ouvrir());
        QCOMPARE(valeur(f, u"enCours"_s), u"0 En cours"_s);
        QTRY_VERIFY(f.find<QPushButton>(u"nouvelleCommandeVide"_s)->isVisible());
    }

    void ageOfAnOrder_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("age");
        QTest::newRow("59") << 59 << u"59min"_s;
        QTest::newRow("60") << 60 << u"1h00"_s;
        QTest::newRow("125") << 125 << u"2h05"_s;
    }
    void ageOfAnOrder()
    {
        QFETCH(int, minutes);
        QFETCH(QString, age);
        TestClock horloge(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
        const Commande c{.createdAt = horloge.now().addSecs(-60 * minutes - 30)};
        QCOMPARE(CommandesModel::age(c), age);
    }

    void newOrderOnAFreeTable_data()
    {
        QTest::addColumn<QString>("origine");
        QTest::addColumn<QByteArray>("corps");
        QTest::addColumn<QString>("client");
        QTest::newRow("guest of room 12")
            << u"interne"_s
            << QByteArray(R"({"table_id":2,"table_libelle":"","serveur_nom":"KOUDJO Gildas","lignes":[],)"
                          R"("reservation_id":42,"client_nom":"KABORE Awa","chambre_numero":"12"})")
            << u"KABORE Awa"_s;
        QTest::newRow("outside client")
            << u"externe"_s
            << QByteArray(R"({"table_id":2,"table_libelle":"","serveur_nom":"KOUDJO Gildas","lignes":[]})")
            << QString();
    }
    void newOrderOnAFreeTable()
    {
        QFETCH(QString, origine);
        QFETCH(QByteArray, corps);
        QFETCH(QString, client);
        Fixture f;
        f.s.server.on(u"save_commande_restaurant.php"_s, ok({{u"id"_s, u"57"_s}}));
        QVERIFY(f.ouvrir());
        QSignalSpy detail(&f.actions(), &RestaurantActions::detailDemande);
        toucher(f.find<PlanTablesView>(u"planTables"_s), u"T2"_s);
        auto *d = dialogue<NouvelleCommandeDialog>(f);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Table T2"_s);
        QCOMPARE(d->findChild<QLabel *>(u"detailTable"_s)->text(), u"4 personnes · Salle"_s);
        auto *confirmer = d->findChild<QPushButton *>(u"confirmer"_s);
        d->findChild<QComboBox *>(u"serveur"_s)->setCurrentIndex(1);
        QVERIFY(!confirmer->isEnabled());
        if (origine == u"interne")
            choisirChambre(d, 0);
        else
            choisirOrigine(d, origine);
        QVERIFY(confirmer->isEnabled());
        confirmer->click();
        QVERIFY(QTest::qWaitFor([&] { return detail.count() == 1; }));
        QCOMPARE(f.s.server.requestsTo(u"save_commande_restaurant.php"_s).at(0).body, corps);
        QCOMPARE(detail.at(0).at(0).toInt(), 57);
        const Commande *c = f.store().commande(57);
        QVERIFY(c);
        QCOMPARE(c->statut, u"ouverte"_s);
        QCOMPARE(c->tableNumero, u"T2"_s);
        QCOMPARE(c->serveurNom, u"KOUDJO Gildas"_s);
        QCOMPARE(c->clientNom.value_or(QString()), client);
        QCOMPARE(c->createdAt, f.horloge.now());
        QCOMPARE(f.store().table(2)->statut, u"occupee"_s);
        QCOMPARE(f.store().table(2)->commandeId, 57);
        QCOMPARE(f.s.server.count(u"get_restauration.php"_s), 1);
    }

    void aSecondPressWhileOpeningOpensNothing()
    {
        Fixture f;
        f.s.server.on(u"save_commande_restaurant.php"_s,
                      ok({{u"id"_s, 57}}).delayedBy(std::chrono::milliseconds(300)));
        QVERIFY(f.ouvrir());
        auto *vue = f.find<PlanTablesView>(u"planTables"_s);
        toucher(vue, u"T2"_s);
        auto *d = dialogue<NouvelleCommandeDialog>(f);
        choisirOrigine(d, u"externe"_s);
        d->findChild<QPushButton *>(u"confirmer"_s)->click();
        QVERIFY(QTest::qWaitFor([&] { return f.s.server.count(u"save_commande_restaurant.php"_s) == 1; }));
        QVERIFY(QTest::qWaitFor([&] { return !f.fenetre.findChild<NouvelleCommandeDialog *>(); }));
        // The table takes no tap while its order is being opened.
        QCOMPARE(carte(vue, u"T2"_s).flags(), Qt::NoItemFlags);
        toucher(vue, u"T2"_s);
        QTest::qWait(50);
        QVERIFY(!f.fenetre.findChild<NouvelleCommandeDialog *>());
        QVERIFY(QTest::qWaitFor([&] { return f.store().commande(57) != nullptr; }));
        QCOMPARE(f.s.server.count(u"save_commande_restaurant.php"_s), 1);
        QCOMPARE(f.store().table(2)->statut, u"occupee"_s);
    }

    void chooseTableDialogOpensOnTheChosenTable()
    {
        Fixture f;
        f.s.server.on(u"save_commande_restaurant.php"_s, ok({{u"id"_s, 58}}));
        QVERIFY(f.ouvrir());
        f.find<QPushButton>(u"nouvelleCommande"_s)->click();
        auto *d = dialogue<ChoisirTableDialog>(f);
        QVERIFY(d);
        auto *tables = d->findChild<QComboBox *>(u"table"_s);
        QCOMPARE(tables->count(), 2);
        QCOMPARE(tables->itemText(1), u"T3 — Terrasse (6 pers.)"_s);
        tables->setCurrentIndex(1);
        choisirOrigine(d, u"externe"_s);
        d->findChild<QPushButton *>(u"confirmer"_s)->click();
        QVERIFY(QTest::qWaitFor([&] { return f.store().commande(58) != nullptr; }));
        QCOMPARE(f.s.server.requestsTo(u"save_commande_restaurant.php"_s)
                     .at(0)
                     .json()
                     .value(u"table_id"_s)
                     .toInt(),
                 3);
        QCOMPARE(f.store().table(3)->commandeId, 58);
    }

    void orderWithoutATable_data()
    {
        QTest::addColumn<QString>("origine");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("corps");
        QTest::addColumn<QString>("affichage");
        QTest::newRow("outside client, no label")
            << u"externe"_s << QString() << QString()
            << QByteArray(R"({"table_libelle":"","serveur_nom":"SOW Awa","lignes":[]})") << u"—"_s;
        QTest::newRow("outside client named, label trimmed")
            << u"externe"_s << u"  Piscine "_s << u" Jean "_s
            << QByteArray(
                   R"({"table_libelle":"Piscine","serveur_nom":"SOW Awa","lignes":[],"client_nom":"Jean"})")
            << u"Piscine"_s;
        QTest::newRow("room guest")
            << u"interne"_s << u"Bar"_s << QString()
            << QByteArray(R"({"table_libelle":"Bar","serveur_nom":"SOW Awa","lignes":[],"reservation_id":43,)"
                          R"("client_nom":"DIALLO Moussa","chambre_numero":"14"})")
            << u"Bar"_s;
    }
    void orderWithoutATable()
    {
        QFETCH(QString, origine);
        QFETCH(QString, libelle);
        QFETCH(QString, nom);
        QFETCH(QByteArray, corps);
        QFETCH(QString, affichage);
        Fixture f(aggregat({}, {commande(3, std::nullopt, QString(), {}, u"payee"_s)}, false));
        f.s.server.on(u"save_commande_restaurant.php"_s, ok({{u"id"_s, 60}}));
        QVERIFY(f.ouvrir());
        f.find<QPushButton>(u"commandeService"_s)->click();
        auto *d = dialogue<NouvelleCommandeSansTableDialog>(f);
        QVERIFY(d);
        d->findChild<TextField *>(u"libelle"_s)->lineEdit()->setText(libelle);
        if (origine == u"interne") {
            choisirChambre(d, 1);
        } else {
            choisirOrigine(d, origine);
            d->findChild<TextField *>(u"nomClientExterne"_s)->lineEdit()->setText(nom);
        }
        d->findChild<QPushButton *>(u"confirmer"_s)->click();
        QVERIFY(QTest::qWaitFor([&] { return f.store().commande(60) != nullptr; }));
        QCOMPARE(f.s.server.requestsTo(u"save_commande_restaurant.php"_s).at(0).body, corps);
        QCOMPARE(f.store().commande(60)->tableAffichage(), affichage);
    }

    void originChoicesHandBackTheRightValues()
    {
        Fixture f;
        QVERIFY(f.ouvrir());
        auto *d = new NouvelleCommandeSansTableDialog(
            {}, [&f] { return f.actions().chambresOccupees(); }, &f.fenetre);
        d->show();
        auto *confirmer = d->findChild<QPushButton *>(u"confirmer"_s);
        // No waiter list: the name is typed, and blanks are no name.
        auto *serveur = d->findChild<TextField *>(u"nomServeur"_s);
        QVERIFY(serveur);
        serveur->lineEdit()->setText(u"   "_s);
        choisirChambre(d, 0);
        QVERIFY(!confirmer->isEnabled());
        serveur->lineEdit()->setText(u"  Paul  "_s);
        QVERIFY(confirmer->isEnabled());
        QCOMPARE(d->nomServeur(), u"Paul"_s);
        QCOMPARE(d->clientNom(), u"KABORE Awa"_s);
        // Switching to "Externe" drops the room; back to "Interne" empties the typed name.
        choisirOrigine(d, u"externe"_s);
        QVERIFY(!d->chambre());
        d->findChild<TextField *>(u"nomClientExterne"_s)->lineEdit()->setText(u"Jean"_s);
        QVERIFY(confirmer->isEnabled());
        choisirOrigine(d, u"interne"_s);
        QVERIFY(!confirmer->isEnabled());
        QCOMPARE(d->nomClientExterne(), QString());
        d->close();
    }

    void noOccupiedRoomLeavesOnlyExterne()
    {
        Fixture f;
        f.s.server.on(u"get_chambres_occupees.php"_s, FakeReply::success(QJsonArray()));
        QVERIFY(f.ouvrir());
        toucher(f.find<PlanTablesView>(u"planTables"_s), u"T2"_s);
        auto *d = dialogue<NouvelleCommandeDialog>(f);
        QVERIFY(QTest::qWaitFor([d] { return !d->chargementChambres(); }));
        QVERIFY(d->findChild<QWidget *>(u"aucuneChambre"_s)->isVisible());
        QVERIFY(!d->findChild<QPushButton *>(u"confirmer"_s)->isEnabled());
        choisirOrigine(d, u"externe"_s);
        QVERIFY(d->findChild<QPushButton *>(u"confirmer"_s)->isEnabled());
        d->close();
    }

    // A read of the occupied rooms that fails is no hotel without guests: the new order's picker and the
    // transfer's say they could not read the rooms, and why, never "Aucune chambre occupée"; an outside
    // client's order can still be opened, and "Réessayer" reads the rooms again.
    void aFailedRoomReadIsNoEmptyHotel_data()
    {
        QTest::addColumn<bool>("transfert");
        QTest::addColumn<PannesLecture::Panne>("panne");
        PannesLecture::lignesSansDonnees<bool>(
            {false, true}, [](const bool &transfert) { return transfert ? u"transfer"_s : u"new order"_s; },
            [](QTestData &row, const bool &transfert, PannesLecture::Panne panne) {
                row << transfert << panne;
            });
    }
    void aFailedRoomReadIsNoEmptyHotel()
    {
        QFETCH(bool, transfert);
        QFETCH(PannesLecture::Panne, panne);
        Fixture f;
        QVERIFY(f.ouvrir());
        f.s.server.on(u"get_chambres_occupees.php"_s, PannesLecture::reponse(panne, chambresOccupees()));
        RestaurantActions &actions = f.actions();
        const auto chambres = [&actions] { return actions.chambresOccupees(); };
        QDialog *d = nullptr;
        if (transfert)
            d = new TransfertChambreDialog(std::nullopt, chambres, &f.fenetre);
        else
            d = new NouvelleCommandeSansTableDialog({.noms = {u"SOW Awa"_s}}, chambres, &f.fenetre);
        d->show();
        NoticeBox *echec = nullptr;
        QTRY_VERIFY((echec = readFailureShown(d, u"echecChambres"_s)));
        QCOMPARE(echec->title(), u"Impossible de lire les chambres occupées"_s);
        QVERIFY(!echec->text().isEmpty());
        QVERIFY(!d->findChild<QWidget *>(u"aucuneChambre"_s)->isVisible());
        auto *valider = d->findChild<QPushButton *>(transfert ? u"transferer"_s : u"confirmer"_s);
        QVERIFY(!valider->isEnabled());
        if (auto *origine = qobject_cast<OrigineDialog *>(d)) {
            choisirOrigine(origine, u"externe"_s);
            QVERIFY(valider->isEnabled());
            choisirOrigine(origine, u"interne"_s);
            QVERIFY(readFailureShown(d, u"echecChambres"_s));
        }

        f.s.server.on(u"get_chambres_occupees.php"_s, FakeReply::success(chambresOccupees()));
        echec->findChild<QPushButton *>(u"reessayerChambres"_s)->click();
        auto *liste = d->findChild<QComboBox *>(u"chambre"_s);
        QTRY_VERIFY(liste->isVisible());
        QCOMPARE(liste->count(), 2);
        QVERIFY(!readFailureShown(d, u"echecChambres"_s));
        liste->setCurrentIndex(0);
        QVERIFY(valider->isEnabled());
        d->close();
    }

    // A waiters' list that could not be read leaves the tables and orders in use, and is no restaurant
    // without waiters: the new-order dialog says it could not be read, with why and "Réessayer", and takes
    // a name typed meanwhile; read again, the list shows.
    void aFailedWaitersReadIsNoRestaurantWithoutWaiters_data()
    {
        PannesLecture::pannesDUneLecture();
    }
    void aFailedWaitersReadIsNoRestaurantWithoutWaiters()
    {
        QFETCH(PannesLecture::Panne, panne);
        const QJsonArray serveurs{QJsonObject{{u"nom"_s, u"SOW Awa"_s}, {u"actif"_s, 1}},
                                  QJsonObject{{u"nom"_s, u"KOUDJO Gildas"_s}, {u"actif"_s, 1}}};
        Fixture f;
        f.s.server.on(u"get_serveurs_restaurant.php"_s, PannesLecture::reponse(panne, serveurs));
        QVERIFY(f.ouvrir());
        QCOMPARE(f.page()->state(), TabPage::State::Content);
        QCOMPARE(f.store().tables().size(), 5);
        QVERIFY(f.store().echecServeurs());

        toucher(f.find<PlanTablesView>(u"planTables"_s), u"T2"_s);
        auto *d = dialogue<NouvelleCommandeDialog>(f);
        QVERIFY(d);
        NoticeBox *echec = nullptr;
        QTRY_VERIFY((echec = readFailureShown(d, u"echecServeurs"_s)));
        QCOMPARE(echec->title(), u"Impossible de lire la liste des serveurs"_s);
        QVERIFY(!echec->text().isEmpty());
        auto *nom = d->findChild<TextField *>(u"nomServeur"_s);
        QVERIFY(nom->isVisible());
        nom->lineEdit()->setText(u"Paul"_s);
        QCOMPARE(d->nomServeur(), u"Paul"_s);

        f.s.server.on(u"get_serveurs_restaurant.php"_s, FakeReply::success(serveurs));
        echec->findChild<QPushButton *>(u"reessayerServeurs"_s)->click();
        auto *liste = d->findChild<QComboBox *>(u"serveur"_s);
        QTRY_VERIFY(liste->isVisible());
        QCOMPARE(liste->count(), 2);
        QVERIFY(!nom->isVisible());
        QVERIFY(!readFailureShown(d, u"echecServeurs"_s));
        QCOMPARE(d->nomServeur(), u"SOW Awa"_s);
        QCOMPARE(f.store().serveurs(), (QStringList{u"SOW Awa"_s, u"KOUDJO Gildas"_s}));
        QVERIFY(!f.store().echecServeurs());
        d->close();
    }

    void failedOpeningAddsNothing()
    {
        Fixture f;
        f.s.server.on(u"save_commande_restaurant.php"_s, FakeReply::error(u"Table occupée"_s));
        QVERIFY(f.ouvrir());
        Async::run(f.ecran, f.actions().nouvelleCommande(*f.store().table(2), u"SOW Awa"_s, std::nullopt));
        QVERIFY(QTest::qWaitFor([&] { return !f.message().isEmpty(); }));
        QCOMPARE(f.message(), u"Erreur lors de l'ouverture de la commande"_s);
        QCOMPARE(f.couleurMessage(), QColor(0xE74C3C));
        QCOMPARE(f.store().commandes().size(), 1);
        QCOMPARE(f.store().table(2)->statut, u"libre"_s);
        QVERIFY(!f.store().enOuverture(2));
    }

    // Each order action the server refuses: a red message where the action says one, and the order
    // left as the server has it.
    void refusedActions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("message");
        QTest::newRow("add a line") << u"ajouter"_s << u"ajouter_ligne_commande.php"_s
                                    << u"Erreur : impossible d'ajouter l'article"_s;
        QTest::newRow("take a line back") << u"modifier"_s << u"modifier_ligne_commande.php"_s
                                          << u"Article déjà produit — retour impossible"_s;
        QTest::newRow("send to the kitchen") << u"valider"_s << u"valider_lignes_commande.php"_s << QString();
        QTest::newRow("cancel") << u"annuler"_s << u"annuler_commande_restaurant.php"_s
                                << u"Erreur lors de l'annulation"_s;
        QTest::newRow("close") << u"cloturer"_s << u"cloturer_commande_restaurant.php"_s
                               << u"Erreur lors de la clôture : Refusé"_s;
        QTest::newRow("rename the client") << u"client"_s << u"update_commande_client.php"_s << QString();
    }
    void refusedActions()
    {
        QFETCH(QString, action);
        QFETCH(QString, script);
        QFETCH(QString, message);
        Fixture f;
        f.s.server.on(script, FakeReply::error(u"Refusé"_s));
        // What the server holds after the refusal: the order still open.
        f.s.server.on(u"get_historique_restaurant.php"_s, historique({}));
        QVERIFY(f.ouvrir());
        const QList<CommandeLigne> avant = f.store().commande(1)->lignes;
        RestaurantActions &a = f.actions();
        const int lectures = f.s.server.count(u"get_restauration.php"_s);
        if (action == u"ajouter") {
            Async::run(f.ecran, a.ajouterLigne(1, CommandeLigne{.articleId = 3,
                                                                .articleNom = u"Piña colada"_s,
                                                                .prixUnitaire = 3000}));
            QCOMPARE(f.store().commande(1)->lignes.size(), 3);
        } else if (action == u"modifier") {
            QCOMPARE(awaitOutcome(a.modifierLigne(1, 11, u"diminuer"_s)).value, false);
        } else if (action == u"valider") {
            QVERIFY(!awaitOutcome(a.validerLignes(1)).value->has_value());
        } else if (action == u"annuler") {
            awaitOutcome(a.annuler(1).then([] { return true; }));
        } else if (action == u"cloturer") {
            awaitOutcome(a.cloturer(1, chambre12(), u"chambre"_s).then([] { return true; }));
        } else {
            QCOMPARE(awaitOutcome(a.mettreAJourClient(1, u"Jean"_s)).value, false);
        }
        QVERIFY(QTest::qWaitFor([&] { return f.s.server.count(script) == 1; }));
        // The order is read again from the server after the refusal.
        QVERIFY(QTest::qWaitFor([&] { return f.s.server.count(u"get_restauration.php"_s) == lectures + 1; }));
        QTest::qWait(20);
        if (!message.isEmpty()) {
            QCOMPARE(f.message(), message);
            QCOMPARE(f.couleurMessage(), QColor(0xE74C3C));
        }
        const Commande *c = f.store().commande(1);
        QCOMPARE(c->statut, u"ouverte"_s);
        QCOMPARE(c->lignes.size(), avant.size());
        QCOMPARE(c->lignes[0].quantite, 2);
        QCOMPARE(c->lignes[1].valide, false);
        QVERIFY(!c->clientNom);
        QCOMPARE(f.s.server.count(u"transferer_vers_folio.php"_s), 0);
    }

    // The demo hotel's restaurant: the floor plan, the service view, the orders and a new order's dialog,
    // wide and narrow, in both themes.
    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS names no folder");
        DemoHotel hotel;
        QVERIFY2(hotel.isLoaded(), qPrintable(hotel.error()));
        TempPreferences prefs;
        prefs.set(u"server_url"_s, hotel.url());
        prefs.set(u"auth_token"_s, u"demo"_s);
        prefs.set(u"user_role"_s, u"restauration"_s);
        prefs.set(u"hotel_id"_s, hotel.hotelId());
        AuthService auth;
        auth.chargerSession();
        const auto prendre = [&](const QString &nom, QSize taille, int onglet,
                                 const std::function<void(RestaurantionScreen &)> &avant = {}) {
            RestaurantionScreen screen(auth, onglet, u"nav_5_1"_s);
            screen.resize(taille);
            screen.show();
            QTRY_COMPARE_WITH_TIMEOUT(screen.findChild<TabPage *>(u"pageRestaurant"_s)->state(),
                                      TabPage::State::Content, 15000);
            if (avant)
                avant(screen);
            Screenshots::inBothThemes([&](bool dark) {
                QTest::qWait(80);
                const QString fichier = u"restaurant_%1_%2_%3"_s.arg(nom)
                                            .arg(taille.width())
                                            .arg(dark ? u"sombre"_s : u"clair"_s);
                QVERIFY(Screenshots::save(&screen, fichier));
                for (QDialog *d : screen.findChildren<QDialog *>())
                    if (d->isVisible())
                        QVERIFY(Screenshots::save(d, fichier + u"_dialogue"_s));
            });
        };
        for (const QSize taille : {QSize(1400, 800), QSize(560, 800)}) {
            prendre(u"plan"_s, taille, 0);
            prendre(u"commandes"_s, taille, 1);
            prendre(u"carte"_s, taille, 2);
        }
        prendre(u"nouvelle"_s, QSize(1000, 760), 0, [](RestaurantionScreen &screen) {
            auto *vue = screen.findChild<PlanTablesView *>(u"planTables"_s);
            toucher(vue, u"T2"_s);
            QTest::qWait(300);
        });
        QJsonObject sansTable = hotel.fixtures().object(u"restauration"_s);
        sansTable.insert(u"tables_numerotees"_s, false);
        hotel.server().on(u"get_restauration.php"_s, FakeReply::success(sansTable));
        for (const QSize taille : {QSize(1400, 800), QSize(560, 800)})
            prendre(u"service"_s, taille, 0);
    }
};

QTEST_MAIN(RestaurantionScreenTest)
#include "restaurantion_screen_test.moc"
