// The restaurant's settings against the fake server: tables and waiters counted, searched, created,
// edited and deleted with the bodies the server receives; every refused save keeping its dialog and
// what was typed; the numbered-tables option sent only when asked, over the configuration read.
#include "screens/parametres/restaurant/config_resto_tab.h"
#include "screens/parametres/restaurant/options_sub_tab.h"
#include "screens/parametres/restaurant/serveur_dialog.h"
#include "screens/parametres/restaurant/serveurs_sub_tab.h"
#include "screens/parametres/restaurant/table_dialog.h"
#include "screens/parametres/restaurant/tables_sub_tab.h"
#include "support/accessibility.h"
#include "support/catalogue_steps.h"
#include "support/parametres_fixture.h"
#include "support/screenshots.h"
#include "widgets/busy_button.h"
#include "widgets/compteur.h"
#include "widgets/compteurs.h"
#include "widgets/interrupteur.h"
#include "widgets/search_field.h"
#include "widgets/switch_row.h"
#include "widgets/text_field.h"

#include <QComboBox>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

class ConfigRestoTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tablesAreCountedAndSearchedByNumberOrZoneCode()
    {
        ParametresFixture f;
        EcranParametres e(f, 2);
        auto *resto = e.tab<ConfigRestoTab>();
        QVERIFY(resto);
        TablesSubTab *tables = resto->tables();
        // Raw zone codes, as first met; "Salle" is another zone than "salle".
        QCOMPARE(tables->compteurs()->texte(), u"4 Tables, 2 salle, 1 bar, 1 Salle"_s);
        // The tab bar shows the table count on the first tab and the waiter count on the second.
        QCOMPARE(tabCount(resto->barre(), 0), u"4"_s);
        QCOMPARE(tabCount(resto->barre(), 1), u"2"_s);
        QVERIFY(!resto->barre()->tabButton(2, QTabBar::RightSide)); // the options count nothing
        tables->recherche()->setText(u"sal"_s);
        // Searching "sal" matches the two "salle" tables and the "Salle" one, so zone codes are
        // matched regardless of case.
        QCOMPARE(tables->filtrees().size(), 3);
        tables->recherche()->setText(u"principale"_s);
        QCOMPARE(tables->etatVide(), u"Aucune table trouvée"_s);
        // Searching never changes the counters, which always describe every table.
        QCOMPARE(tables->compteurs()->texte(), u"4 Tables, 2 salle, 1 bar, 1 Salle"_s);
        // Empty data replaces the no-match text with the two-line empty state, and the tab count
        // drops to 0.
        resto->setDonnees({}, {});
        QCOMPARE(tables->etatVide(),
                 u"Aucune table configurée\nAjoutez vos tables pour créer le plan de salle"_s);
        QCOMPARE(tabCount(resto->barre(), 0), u"0"_s);
    }

    void tablesAreCreatedEditedAndDeletedWithTheirExactBodies()
    {
        ParametresFixture f;
        EcranParametres e(f, 2);
        auto *resto = e.tab<ConfigRestoTab>();
        QVERIFY(resto);
        TablesSubTab *tables = resto->tables();

        tables->findChild<QPushButton *>(u"ajouterTable"_s)->click();
        QPointer<TableDialog> d = openDialog<TableDialog>(tables);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Nouvelle table"_s);
        auto *capacite = d->findChild<Compteur *>(u"capacite"_s);
        // A new table starts at 4 seats. Three presses of minus reach 1, where minus turns off.
        QCOMPARE(capacite->valeur(), 4);
        for (int i = 0; i < 3; ++i)
            capacite->moins()->click();
        QCOMPARE(capacite->valeur(), 1);
        QVERIFY(!capacite->moins()->isEnabled());
        d->submitButton()->click();
        QCOMPARE(d->findChild<TextField *>(u"numero"_s)->error(), u"Requis"_s);
        // Only letters, digits and hyphens reach the number.
        typeKeys(d, u"numero"_s, u"T 1é"_s);
        QCOMPARE(d->findChild<TextField *>(u"numero"_s)->text(), u"T1"_s);

        const int lectures = f.session.server.count(u"get_tables_restaurant.php"_s);
        f.session.server.enqueue(u"save_table_restaurant.php"_s, FakeReply::error(u"Refusé"_s));
        d->submitButton()->click();
        QTRY_COMPARE(messageBarText(d), u"Erreur lors de la sauvegarde"_s);
        QVERIFY(d->isVisible());
        QCOMPARE(d->findChild<TextField *>(u"numero"_s)->text(), u"T1"_s);
        // A refused save triggers no reload of the tables.
        QCOMPARE(f.session.server.count(u"get_tables_restaurant.php"_s), lectures);
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        // A new table goes out with a null id, the default zone salle and the status libre.
        QCOMPARE(lastBody(f.session.server, u"save_table_restaurant.php"_s),
                 jsonText("{'id':null,'numero':'T1','capacite':1,'zone':'salle','statut':'libre'}"));
        // The successful save is followed by exactly one reload of the tables.
        QTRY_COMPARE(f.session.server.count(u"get_tables_restaurant.php"_s), lectures + 1);

        // T2 holds 25 seats, more than the dialog offers: plus is off, minus works; its state stays.
        QVERIFY(pressCardButton(tables->vue(), 2, u"modifier"_s));
        // Each edit opens a fresh dialog, so the pointer has to be looked up again.
        d = openDialog<TableDialog>(tables);
        QVERIFY(d);
        capacite = d->findChild<Compteur *>(u"capacite"_s);
        QCOMPARE(capacite->valeur(), 25);
        QVERIFY(!capacite->plus()->isEnabled());
        QVERIFY(capacite->moins()->isEnabled());
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        // Submitting unchanged sends back the 25 seats, although the dialog could not reach that
        // number itself.
        QCOMPARE(lastBody(f.session.server, u"save_table_restaurant.php"_s),
                 jsonText("{'id':3,'numero':'T2','capacite':25,'zone':'salle','statut':'libre'}"));

        // A zone the list lacks opens with none chosen and is kept; an occupied table stays occupied.
        QVERIFY(pressCardButton(tables->vue(), 3, u"modifier"_s));
        d = openDialog<TableDialog>(tables);
        QVERIFY(d);
        QCOMPARE(d->findChild<QComboBox *>(u"zone"_s)->currentIndex(), -1);
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        // The zone the list lacks goes back exactly as stored, with its capital letter.
        QCOMPARE(f.session.server.requestsTo(u"save_table_restaurant.php"_s).last().json().value(u"zone"_s),
                 QJsonValue(u"Salle"_s));
        QVERIFY(pressCardButton(tables->vue(), 0, u"modifier"_s));
        d = openDialog<TableDialog>(tables);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Modifier la table"_s);
        // Index 1 of the zone list is terrasse; the occupied status goes back unchanged.
        d->findChild<QComboBox *>(u"zone"_s)->setCurrentIndex(1);
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        QCOMPARE(lastBody(f.session.server, u"save_table_restaurant.php"_s),
                 jsonText("{'id':1,'numero':'T1','capacite':4,'zone':'terrasse','statut':'occupee'}"));
    }

    void tableDeleteSaysWhenAnOrderHoldsIt()
    {
        ParametresFixture f;
        EcranParametres e(f, 2);
        auto *resto = e.tab<ConfigRestoTab>();
        QVERIFY(resto);
        TablesSubTab *tables = resto->tables();
        f.session.server.enqueue(u"delete_table_restaurant.php"_s, FakeReply::error(u"Commande active"_s));
        answerNextQuestion(true);
        QVERIFY(pressCardButton(tables->vue(), 0, u"supprimer"_s));
        QTRY_COMPARE(messageBarText(tables), u"Impossible : commande active sur cette table"_s);
        QCOMPARE(tables->tables().size(), 4);

        // Removing the second table from the fixture's data means the reload after the next delete
        // returns three tables.
        f.tables.removeAt(1);
        answerNextQuestion(true);
        QVERIFY(pressCardButton(tables->vue(), 1, u"supprimer"_s));
        QTRY_COMPARE(tables->tables().size(), 3);
        QCOMPARE(lastBody(f.session.server, u"delete_table_restaurant.php"_s), jsonText("{'id':2}"));
        // The deleted table with id 2 was the only bar one, so the bar zone disappears from the
        // counters.
        QCOMPARE(tables->compteurs()->texte(), u"3 Tables, 2 salle, 1 Salle"_s);
        // The screen's own table list follows once the reload after the delete arrives.
        QTRY_COMPARE(e.screen.tables().size(), 3);
    }

    void waitersAreCreatedEditedAndDeleted()
    {
        ParametresFixture f;
        EcranParametres e(f, 2);
        auto *resto = e.tab<ConfigRestoTab>();
        QVERIFY(resto);
        // Waiters live on the second sub-tab.
        resto->barre()->setCurrentIndex(1);
        ServeursSubTab *serveurs = resto->serveurs();
        QCOMPARE(serveurs->compteurs()->texte(), u"2 Total, 1 Actifs"_s);
        serveurs->recherche()->setText(u"KOU"_s);
        QCOMPARE(serveurs->filtres().size(), 1);
        // The waiter with id 1 has "96 11" in their phone number, yet nothing is found, so the
        // search does not look at phone numbers.
        serveurs->recherche()->setText(u"96 11"_s);
        QCOMPARE(serveurs->etatVide(), u"Aucun résultat"_s);
        QCOMPARE(serveurs->compteurs()->texte(), u"2 Total, 1 Actifs"_s);
        serveurs->recherche()->clear();

        serveurs->findChild<QPushButton *>(u"ajouterServeur"_s)->click();
        QPointer<ServeurDialog> d = openDialog<ServeurDialog>(serveurs);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Nouveau serveur"_s);
        QVERIFY(d->findChild<Interrupteur *>(u"actif"_s)->isChecked());
        // The name goes out trimmed. A phone made only of spaces goes out as null.
        typeInto(d, u"nom"_s, u"  SOW Awa "_s);
        typeInto(d, u"telephone"_s, u"   "_s);
        f.session.server.enqueue(u"save_serveur_restaurant.php"_s, FakeReply::html(500));
        d->submitButton()->click();
        // An HTML 500 page is refused with a message that names the waiter.
        QTRY_COMPARE(messageBarText(d), u"Erreur lors de la sauvegarde du serveur"_s);
        QVERIFY(d->isVisible());
        // Waits for the button to come back, since that happens only after the refused reply is
        // handled.
        QTRY_VERIFY(d->submitButton()->isEnabled());
        // The field keeps the untrimmed text exactly as it was typed; only the body is trimmed.
        QCOMPARE(d->findChild<TextField *>(u"nom"_s)->text(), u"  SOW Awa "_s);
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        QCOMPARE(lastBody(f.session.server, u"save_serveur_restaurant.php"_s),
                 jsonText("{'id':null,'nom':'SOW Awa','telephone':null,'actif':1}"));

        QVERIFY(pressCardButton(serveurs->vue(), 0, u"modifier"_s));
        d = openDialog<ServeurDialog>(serveurs);
        QVERIFY(d);
        d->findChild<Interrupteur *>(u"actif"_s)->click();
        // The switch's label follows its state, so turning it off reads "Inactif" and sends 0.
        QCOMPARE(d->findChild<Interrupteur *>(u"actif"_s)->text(), u"Inactif"_s);
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        QCOMPARE(lastBody(f.session.server, u"save_serveur_restaurant.php"_s),
                 jsonText("{'id':1,'nom':'KOUDJO Gildas','telephone':'+229 96 11 22 33','actif':0}"));

        // A refused delete says so rather than looking like a click that did nothing.
        f.session.server.enqueue(u"delete_serveur_restaurant.php"_s, FakeReply::error(u"Refusé"_s));
        answerNextQuestion(true);
        QVERIFY(pressCardButton(serveurs->vue(), 1, u"supprimer"_s));
        // A refused delete leaves both waiters in place.
        QTRY_COMPARE(messageBarText(serveurs), u"Échec de la suppression"_s);
        QCOMPARE(serveurs->serveurs().size(), 2);
        answerNextQuestion(true);
        QVERIFY(pressCardButton(serveurs->vue(), 1, u"supprimer"_s));
        QTRY_COMPARE(serveurs->serveurs().size(), 1);
        QCOMPARE(lastBody(f.session.server, u"delete_serveur_restaurant.php"_s), jsonText("{'id':2}"));
        const QStringList sansNom = controlsWithoutName(resto);
        QVERIFY2(sansNom.isEmpty(), qPrintable(sansNom.join(u", "_s)));
    }

    void numberedTablesAreSentOnlyWhenSaved()
    {
        ParametresFixture f;
        EcranParametres e(f, 2);
        auto *resto = e.tab<ConfigRestoTab>();
        QVERIFY(resto);
        // The numbered-tables option lives on the third sub-tab.
        resto->barre()->setCurrentIndex(2);
        OptionsSubTab *options = resto->options();
        auto *interrupteur = options->findChild<Interrupteur *>(u"tablesNumerotees"_s);
        QVERIFY(interrupteur->isChecked());
        interrupteur->click();
        // Turning the option off changes the row's subtitle to describe seating without fixed
        // tables.
        QCOMPARE(options->findChild<SwitchRow *>()->subtitle(),
                 u"Pas de tables fixes — les clients s'installent librement"_s);
        interrupteur->click();
        interrupteur->click();
        // The third click leaves the switch off. Toggling alone never sends anything.
        QCOMPARE(f.session.server.count(u"save_hotel.php"_s), 0);

        f.session.server.enqueue(u"save_hotel.php"_s, FakeReply::error(u"Refusé"_s));
        options->findChild<BusyButton *>(u"sauvegarderOptions"_s)->click();
        QTRY_COMPARE(messageBarText(options), u"Erreur lors de la sauvegarde"_s);
        // After a refused save, the switch keeps the user's choice while the screen's
        // configuration keeps the stored value.
        QVERIFY(!interrupteur->isChecked());
        QVERIFY(e.screen.config()->tablesNumerotees);
        options->findChild<BusyButton *>(u"sauvegarderOptions"_s)->click();
        QTRY_COMPARE(messageBarText(options), u"Options sauvegardées"_s);
        // The whole configuration as read goes back, the option changed.
        const QJsonObject envoi = f.session.server.requestsTo(u"save_hotel.php"_s).last().json();
        // The body carries the option as 0 together with the other fields of the configuration
        // read, such as its name.
        QCOMPARE(envoi.value(u"tables_numerotees"_s).toInt(), 0);
        QCOMPARE(envoi.value(u"nom"_s).toString(), u"Hôtel Wend Kuni"_s);
        // Only the accepted save updates the screen's configuration.
        QVERIFY(!e.screen.config()->tablesNumerotees);
    }

    void shots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        ParametresFixture f;
        EcranParametres e(f, 2);
        auto *resto = e.tab<ConfigRestoTab>();
        QVERIFY(resto);
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"sombre"_s : u"clair"_s;
            for (const auto &[largeur, nom] : {std::pair{1100, u"large"_s}, std::pair{480, u"etroit"_s}}) {
                e.screen.resize(largeur, 760);
                // Each of the three sub-tabs is captured at both widths in each theme.
                for (int i = 0; i < 3; ++i) {
                    resto->barre()->setCurrentIndex(i);
                    QTest::qWait(100);
                    Screenshots::save(&e.screen,
                                      u"parametres_restauration_%1_%2_%3"_s.arg(i).arg(nom, theme));
                }
            }
            resto->barre()->setCurrentIndex(0);
            // Opens the table and waiter dialogs directly on existing entries. Each is closed
            // after its capture so the next lookup finds only the new one.
            resto->tables()->ouvrirFormulaire(e.screen.tables().at(2));
            QTest::qWait(100);
            Screenshots::save(openDialog<TableDialog>(resto), u"parametres_table_dialog_"_s + theme);
            openDialog<TableDialog>(resto)->close();
            resto->serveurs()->ouvrirFormulaire(e.screen.serveurs().at(0));
            QTest::qWait(100);
            Screenshots::save(openDialog<ServeurDialog>(resto), u"parametres_serveur_dialog_"_s + theme);
            openDialog<ServeurDialog>(resto)->close();
        });
    }
};

QTEST_MAIN(ConfigRestoTabTest)
#include "config_resto_tab_test.moc"
