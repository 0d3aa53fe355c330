// The game room's equipment in the settings against the fake server: games counted, searched, created,
// edited and deleted with the bodies the server receives; a refused save keeping its dialog; and, on the
// demo hotel, a game switched inactive leaving what the game room can book.
#include "screens/parametres/jeux/jeu_dialog.h"
#include "screens/parametres/jeux/jeux_hotel_tab.h"
#include "services/loisirst_service.h"
#include "support/accessibility.h"
#include "support/catalogue_steps.h"
#include "support/demo_hotel.h"
#include "support/parametres_fixture.h"
#include "support/screenshots.h"
#include "support/temp_preferences.h"
#include "widgets/busy_button.h"
#include "widgets/compteurs.h"
#include "widgets/interrupteur.h"
#include "widgets/money_field.h"
#include "widgets/search_field.h"
#include "widgets/text_field.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>

using namespace Qt::StringLiterals;

// Each private slot runs as one test under QTest. Each builds its own fixture or demo hotel, so no
// state passes from one test to the next.
class JeuxHotelTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gamesAreCountedAndSearchedByNameOrKindLabel()
    {
        ParametresFixture f;
        // The settings screen is opened on tab 4 so that tab<JeuxHotelTab>() finds the games tab.
        // The counter then reads the fixture's games: three in all, two of them active.
        EcranParametres e(f, 4);
        auto *jeux = e.tab<JeuxHotelTab>();
        QVERIFY(jeux);
        QCOMPARE(jeux->compteurs()->texte(), u"3 Total, 2 Actifs"_s);
        jeux->recherche()->setText(u"ping"_s);
        // A search for "ping" keeps one game out of the three.
        QCOMPARE(jeux->filtres().size(), 1);
        // The label is searched ("Karaoké"), not the code: only names hold "karaoke".
        jeux->recherche()->setText(u"karaoké"_s);
        QCOMPARE(jeux->filtres().size(), 1);
        // A search that matches nothing gives the no-result text. This text differs from the
        // empty-list text, which setJeux({}) brings up on the next lines.
        jeux->recherche()->setText(u"baby"_s);
        QCOMPARE(jeux->etatVide(), u"Aucun résultat"_s);
        jeux->setJeux({});
        QCOMPARE(jeux->etatVide(), u"Aucun jeu configuré\nAjoutez les jeux disponibles dans la salle"_s);
    }

    void gamesAreCreatedEditedAndDeleted()
    {
        ParametresFixture f;
        EcranParametres e(f, 4);
        auto *jeux = e.tab<JeuxHotelTab>();
        QVERIFY(jeux);

        // A new dialog is opened from the add button, and its defaults are checked before anything
        // is typed: kind "autre" and active.
        jeux->findChild<QPushButton *>(u"ajouterJeu"_s)->click();
        QPointer<JeuDialog> d = openDialog<JeuDialog>(jeux);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Nouveau jeu"_s);
        QCOMPARE(d->findChild<QComboBox *>(u"type"_s)->currentData().toString(), u"autre"_s);
        QVERIFY(d->findChild<Interrupteur *>(u"actif"_s)->isChecked());
        // A negative rate and an empty name both fail on one submit, and each field shows its own
        // error.
        typeInto(d, u"tarifHeure"_s, u"-2000"_s);
        d->submitButton()->click();
        QCOMPARE(d->findChild<TextField *>(u"nom"_s)->error(), u"Requis"_s);
        QCOMPARE(d->findChild<MoneyField *>(u"tarifHeure"_s)->error(), u"Nombre invalide"_s);
        typeInto(d, u"tarifHeure"_s, u"12,5"_s);
        typeInto(d, u"nom"_s, u" Fléchettes "_s);
        // The first entry of the kind list is the one the body below sends as 'billard'.
        d->findChild<QComboBox *>(u"type"_s)->setCurrentIndex(0);

        // One error reply is queued for the next save. The first submit fails, and the dialog
        // stays open with the name as typed, untrimmed. The second submit succeeds and closes the
        // dialog.
        f.session.server.enqueue(u"save_jeu_hotel.php"_s, FakeReply::error(u"Refusé"_s));
        d->submitButton()->click();
        QTRY_COMPARE(messageBarText(d), u"Erreur lors de la sauvegarde"_s);
        QVERIFY(d->isVisible());
        QCOMPARE(d->findChild<TextField *>(u"nom"_s)->text(), u" Fléchettes "_s);
        QTRY_VERIFY(d->submitButton()->isEnabled());
        d->submitButton()->click();
        // The QPointer turns null once the dialog is deleted, so this waits for the dialog to
        // close, not just to hide.
        QTRY_VERIFY(!d);
        // A new game goes with a null id. The name is trimmed and "12,5" is read as 12.5.
        QCOMPARE(
            lastBody(f.session.server, u"save_jeu_hotel.php"_s),
            jsonText("{'id':null,'nom':'Fléchettes','type':'billard','tarif_heure':12.5,'description':'',"
                     "'actif':1}"));

        // 1500.6 an hour goes back as 1500.6; a description of spaces as an empty text.
        QVERIFY(pressCardButton(jeux->vue(), 1, u"modifier"_s));
        // Card 1 is the ping-pong table, which the body below sends with id 2.
        d = openDialog<JeuDialog>(jeux);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Modifier le jeu"_s);
        QCOMPARE(MoneyField::parse(d->findChild<MoneyField *>(u"tarifHeure"_s)->text()), 1500.6);
        d->findChild<QPlainTextEdit *>(u"description"_s)->setPlainText(u"   "_s);
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        QCOMPARE(lastBody(f.session.server, u"save_jeu_hotel.php"_s),
                 jsonText("{'id':2,'nom':'Table de ping-pong','type':'ping_pong','tarif_heure':1500.6,"
                          "'description':'','actif':1}"));

        // Only the first delete meets the queued error. That refusal leaves all three games and
        // shows the active-bookings message. The second confirmed delete removes card 0, sent as
        // id 1.
        f.session.server.enqueue(u"delete_jeu_hotel.php"_s, FakeReply::error(u"Réservations"_s));
        // The answer is set before the press because the confirmation is raised inside it.
        answerNextQuestion(true);
        QVERIFY(pressCardButton(jeux->vue(), 0, u"supprimer"_s));
        QTRY_COMPARE(messageBarText(jeux), u"Impossible : réservations actives en cours"_s);
        QCOMPARE(jeux->jeux().size(), 3);
        answerNextQuestion(true);
        QVERIFY(pressCardButton(jeux->vue(), 0, u"supprimer"_s));
        QTRY_COMPARE(jeux->jeux().size(), 2);
        QCOMPARE(lastBody(f.session.server, u"delete_jeu_hotel.php"_s), jsonText("{'id':1}"));
        // Every control of the tab must have an accessible name. Any control without one is listed
        // in the failure message.
        const QStringList sansNom = controlsWithoutName(jeux);
        QVERIFY2(sansNom.isEmpty(), qPrintable(sansNom.join(u", "_s)));
    }

    void aGameSwitchedInactiveCannotBeBookedAnyMore()
    {
        // A demo hotel for today's date is served for real. The preferences that follow point the
        // session at it as an admin of that hotel.
        DemoHotel hotel(QDate::currentDate());
        QVERIFY2(hotel.isLoaded(), qPrintable(hotel.error()));
        TempPreferences prefs;
        prefs.set(u"server_url"_s, hotel.url());
        prefs.set(u"auth_token"_s, u"demo-admin"_s);
        prefs.set(u"user_role"_s, u"admin"_s);
        prefs.set(u"hotel_id"_s, hotel.hotelId());
        AuthService auth;
        auth.chargerSession();
        // Reads, through the leisure service, the names of the equipment the game room can book.
        // It waits on the coroutine so it can be called before and after the change.
        const auto bookable = [&auth] {
            QStringList noms;
            for (const EquipementLoisir &e : QCoro::waitFor(LoisirstService(auth).getEquipements()))
                noms.append(e.nom);
            return noms;
        };
        QVERIFY(bookable().contains(u"Baby-foot"_s));

        // The settings screen is built on tab 4 from the stored session. The demo server may be
        // slower than the fake one, so the load gets up to 10 s.
        ParametresScreen screen(auth, 4, u"nav_9_4"_s);
        screen.show();
        QTRY_VERIFY_WITH_TIMEOUT(screen.charge(), 10000);
        auto *jeux = screen.findChild<JeuxHotelTab *>();
        QVERIFY(jeux);
        // The search leaves only the baby-foot, so card 0 is that game.
        jeux->recherche()->setText(u"Baby"_s);
        QVERIFY(pressCardButton(jeux->vue(), 0, u"modifier"_s));
        QPointer<JeuDialog> d = openDialog<JeuDialog>(jeux);
        QVERIFY(d);
        // The switch starts checked for an active game, so one click turns it inactive.
        d->findChild<Interrupteur *>(u"actif"_s)->click();
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        // The list read again shows it inactive, and the game room no longer offers it.
        QTRY_VERIFY(!jeux->filtres().first().actif);
        QVERIFY(!bookable().contains(u"Baby-foot"_s));
    }

    void shots()
    {
        // Shots are taken only when a folder is set. Without one the test is skipped, not failed.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        ParametresFixture f;
        EcranParametres e(f, 4);
        auto *jeux = e.tab<JeuxHotelTab>();
        QVERIFY(jeux);
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"sombre"_s : u"clair"_s;
            // Each theme is saved at a wide and a narrow width. The short wait lets the layout
            // settle after the resize.
            for (const auto &[largeur, nom] : {std::pair{1100, u"large"_s}, std::pair{400, u"etroit"_s}}) {
                e.screen.resize(largeur, 760);
                QTest::qWait(100);
                Screenshots::save(&e.screen, u"parametres_jeux_%1_%2"_s.arg(nom, theme));
            }
            // The form is opened on the first game and saved as a picture. It is then closed so
            // that the next theme opens a new dialog.
            jeux->ouvrirFormulaire(e.screen.jeux().at(0));
            QTest::qWait(100);
            Screenshots::save(openDialog<JeuDialog>(jeux), u"parametres_jeu_dialog_"_s + theme);
            openDialog<JeuDialog>(jeux)->close();
        });
    }
};

QTEST_MAIN(JeuxHotelTabTest)
#include "jeux_hotel_tab_test.moc"
