// The lodging catalogues of the settings against the fake server: room types, rooms and conference rooms
// created, edited and deleted, and every refused save keeping its dialog open with what was typed.
#include "screens/parametres/hebergement/chambre_dialog.h"
#include "screens/parametres/hebergement/chambres_tab.h"
#include "screens/parametres/hebergement/hebergement_tab.h"
#include "screens/parametres/hebergement/salle_conference_dialog.h"
#include "screens/parametres/hebergement/salles_conference_tab.h"
#include "screens/parametres/hebergement/type_chambre_dialog.h"
#include "screens/parametres/hebergement/types_chambres_tab.h"
#include "screens/parametres/parametres_screen.h"
#include "support/accessibility.h"
#include "support/parametres_fixture.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/test_clock.h"
#include "support/user_steps.h"
#include "widgets/busy_button.h"
#include "widgets/compteur.h"
#include "widgets/compteurs.h"
#include "widgets/message_bar.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// Puts texte into the line edit under parent named nom. setText alone does not emit textEdited, so
// the signal is emitted by hand to reach code that listens for user edits. QVERIFY2 here only
// returns from this helper: the test is marked failed, but the caller goes on.
void taper(QWidget *parent, const QString &nom, const QString &texte)
{
    QLineEdit *edit = lineEditOf(parent, nom);
    QVERIFY2(edit, qPrintable(nom));
    // As typed: the text changes and the field tells it was edited (non-ASCII text included).
    edit->setText(texte);
    Q_EMIT edit->textEdited(texte);
}
// Returns the JSON body of the last request sent to script, or an empty object when none was sent.
QJsonObject dernierEnvoi(const FakeServer &server, const QString &script)
{
    const auto requetes = server.requestsTo(script);
    return requetes.isEmpty() ? QJsonObject() : requetes.last().json();
}
// A new record's dialog of the lodging catalogues, saving nothing.
std::unique_ptr<FormDialog> nouveauFormulaire(const QString &catalogue)
{
    // "type" and "chambre" select their dialogs; any other value gives the conference room dialog.
    // Each save callback succeeds at once without contacting a server. The room dialog gets an
    // empty type list, which is the "room without any type" case.
    if (catalogue == u"type")
        return std::make_unique<TypeChambreDialog>(std::nullopt, [](TypeChambre) { return Api::done(true); });
    if (catalogue == u"chambre")
        return std::make_unique<ChambreDialog>(std::nullopt, QList<TypeChambre>{},
                                               [](ChambreParam) { return Api::done(true); });
    return std::make_unique<SalleConferenceDialog>(std::nullopt,
                                                   [](SalleConference) { return Api::done(true); });
}

// Each "Requis" the dialog shows: under a field or a drop-down, or as a drop-down's own text.
int requisAffiches(QWidget *dialog)
{
    // A visible label counts once for each required message. A combo box counts when its current
    // text is the message, or when nothing is selected and its placeholder is the message. Each
    // bool adds 0 or 1.
    int n = 0;
    for (const QLabel *l : dialog->findChildren<QLabel *>())
        n += l->isVisibleTo(dialog) && l->text() == TextField::requiredMessage();
    for (const QComboBox *c : dialog->findChildren<QComboBox *>())
        n += c->currentText() == TextField::requiredMessage() ||
             (c->currentIndex() < 0 && c->placeholderText() == TextField::requiredMessage());
    return n;
}
} // namespace

class HebergementTabTest : public QObject
{
    Q_OBJECT

    struct Ecran
    {
        // The clock starts at a fixed moment, and the screen is built on the fixture's session.
        // The screen is sized and shown so that geometry, visibility and message checks work.
        explicit Ecran(ParametresFixture &f)
            : horloge(QDateTime(QDate(2026, 3, 1), QTime(9, 0)))
            , screen(f.session.auth, 1, u"nav_9_1"_s)
        {
            screen.resize(1100, 800);
            screen.show();
        }
        HebergementTab *tab()
        {
            // Waits up to 10 s for the screen to finish loading. On timeout it returns null, so
            // the caller's QVERIFY(tab) fails.
            if (!QTest::qWaitFor([this] { return screen.charge(); }, 10000))
                return nullptr;
            horloge.advance(1); // past the window in which the settings reply is shared
            return screen.findChild<HebergementTab *>();
        }
        // Declared first: the screen's reads are timed on it.
        TestClock horloge;
        ParametresScreen screen;
    };

private Q_SLOTS:
    void roomTypesAreCreatedEditedAndDeleted()
    {
        ParametresFixture f;
        Ecran e(f);
        HebergementTab *tab = e.tab();
        QVERIFY(tab);
        QCOMPARE(tab->findChild<QWidget *>(u"compteTypes"_s)->property("text").toString(),
                 u"2 types de chambre"_s);

        // With no argument, ouvrirFormulaire opens a creation dialog; with a record it opens an
        // edit of that record.
        tab->types()->ouvrirFormulaire();
        QPointer<TypeChambreDialog> dialog = tab->findChild<TypeChambreDialog *>();
        QVERIFY(dialog);
        // A new room type starts with a capacity of 2.
        QCOMPARE(dialog->findChild<Compteur *>(u"capacite"_s)->valeur(), 2);
        taper(dialog, u"nom"_s, u"Suite royale"_s);
        // The padded, upper-case code is later sent as "suite", so the code is trimmed and
        // lower-cased before saving.
        taper(dialog, u"code"_s, u"  SUITE "_s);
        taper(dialog, u"tarifBase"_s, u"80000"_s);
        taper(dialog, u"tarifWeekend"_s, u"-5000"_s);
        dialog->submitButton()->click();
        // A negative tariff and an empty one are refused before anything is sent.
        QCOMPARE(dialog->findChild<MoneyField *>(u"tarifWeekend"_s)->error(), u"Montant invalide"_s);
        QCOMPARE(dialog->findChild<MoneyField *>(u"tarifHauteSaison"_s)->error(), u"Requis"_s);
        QCOMPARE(f.session.server.count(u"save_type_chambre.php"_s), 0);
        taper(dialog, u"tarifWeekend"_s, u"85000"_s);
        taper(dialog, u"tarifHauteSaison"_s, u"0"_s);

        // The server's refusal text is not what the dialog shows: a refused type save shows the
        // generic save-failure message. The dialog stays open with the typed name.
        f.session.server.enqueue(u"save_type_chambre.php"_s, FakeReply::error(u"Code déjà utilisé"_s));
        dialog->submitButton()->click();
        QTRY_COMPARE(f.session.server.count(u"save_type_chambre.php"_s), 1);
        QTRY_COMPARE(messageShown(dialog), u"Échec de la sauvegarde. Vérifiez votre connexion."_s);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<TextField *>(u"nom"_s)->text(), u"Suite royale"_s);

        // Settings reads are counted before the successful save, so the re-read it triggers shows
        // up as exactly one more.
        const int lectures = f.session.server.count(u"get_parametres.php"_s);
        dialog->submitButton()->click();
        QTRY_COMPARE(f.session.server.count(u"save_type_chambre.php"_s), 2);
        // The QPointer turns null once the dialog is deleted.
        QTRY_VERIFY(!dialog); // closed, and gone with it
        const QJsonObject envoi = dernierEnvoi(f.session.server, u"save_type_chambre.php"_s);
        // A null id marks a creation.
        QVERIFY(envoi.value(u"id"_s).isNull());
        QCOMPARE(envoi.value(u"code"_s).toString(), u"suite"_s);
        QCOMPARE(envoi.value(u"tarif_base"_s).toDouble(), 80000.0);
        // A zero tariff is accepted, while an empty or negative one is refused.
        QCOMPARE(envoi.value(u"tarif_haute_saison"_s).toDouble(), 0.0);
        QTRY_COMPARE(f.session.server.count(u"get_parametres.php"_s), lectures + 1);

        // An edit shows the stored tariff whole, and sends it back as stored when it is left as shown.
        tab->types()->ouvrirFormulaire(e.screen.types().at(1));
        auto *edition = tab->findChild<TypeChambreDialog *>();
        QTRY_VERIFY(edition && edition->isVisible());
        // The stored tariff 45000.75 is displayed as "45000", yet an untouched field sends
        // 45000.75 back, not the displayed value.
        QCOMPARE(edition->findChild<MoneyField *>(u"tarifBase"_s)->text(), u"45000"_s);
        edition->submitButton()->click();
        QTRY_COMPARE(f.session.server.count(u"save_type_chambre.php"_s), 3);
        QCOMPARE(dernierEnvoi(f.session.server, u"save_type_chambre.php"_s).value(u"tarif_base"_s).toDouble(),
                 45000.75);
        QCOMPARE(dernierEnvoi(f.session.server, u"save_type_chambre.php"_s).value(u"id"_s).toInt(), 2);

        // The answer is queued before the deletion asks for confirmation.
        answerNextConfirmation(true);
        tab->types()->confirmerSuppression(e.screen.types().at(1));
        QTRY_COMPARE(f.session.server.count(u"delete_type_chambre.php"_s), 1);
        QCOMPARE(dernierEnvoi(f.session.server, u"delete_type_chambre.php"_s).value(u"id"_s).toInt(), 2);
    }

    // A tariff or an area takes digits as they are typed, anything else dropped; a paste that brings
    // other characters is refused whole, so that "1500,50" never becomes 150050.
    void amountsTakeDigitsOnly_data()
    {
        // Rows cover the three type tariffs, the room tariff, and the area plus three tariffs of a
        // conference room.
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("champ");
        for (const QString &champ : {u"tarifBase"_s, u"tarifWeekend"_s, u"tarifHauteSaison"_s})
            QTest::addRow("type %s", qPrintable(champ)) << u"type"_s << champ;
        QTest::newRow("chambre tarifBase") << u"chambre"_s << u"tarifBase"_s;
        for (const QString &champ :
             {u"superficie"_s, u"tarifHeure"_s, u"tarifDemiJournee"_s, u"tarifJournee"_s})
            QTest::addRow("salle %s", qPrintable(champ)) << u"salle"_s << champ;
    }
    void amountsTakeDigitsOnly()
    {
        QFETCH(QString, catalogue);
        QFETCH(QString, champ);
        const std::unique_ptr<FormDialog> dialog = nouveauFormulaire(catalogue);
        auto *montant = dialog->findChild<MoneyField *>(champ);
        QVERIFY(montant);
        // Typed key by key, "15,0a00." keeps only 1, 5, 0, 0, 0 and gives "15000".
        QTest::keyClicks(montant->lineEdit(), u"15,0a00."_s);
        QCOMPARE(montant->text(), u"15000"_s);
        QCOMPARE(montant->value(), 15000.0);
        montant->lineEdit()->selectAll();
        // Inserting over the whole selection acts as a paste. "1500,50" holds a comma, so it is
        // refused whole and "15000" stays.
        montant->lineEdit()->insert(u"1500,50"_s);
        QCOMPARE(montant->text(), u"15000"_s);
        montant->lineEdit()->selectAll();
        // A paste with a space, "25 000", is accepted and read as 25000.
        montant->lineEdit()->insert(u"25 000"_s);
        QCOMPARE(montant->value(), 25000.0);
    }

    // An untouched new record says nothing of what is missing; a save tried says "Requis" under each
    // required field left empty, the room's type among them when there is no type to choose.
    void requiredShowsOnceASaveIsTried_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<int>("requis");
        // The counts match required fields left empty: five for a type and a conference room. A
        // room has three, its type among them, because its dialog has no type to offer.
        QTest::newRow("room type") << u"type"_s << 5;                // name, code, three tariffs
        QTest::newRow("room without any type") << u"chambre"_s << 3; // number, type, tariff
        QTest::newRow("conference room") << u"salle"_s << 5;         // name, code, three tariffs
    }
    void requiredShowsOnceASaveIsTried()
    {
        QFETCH(QString, catalogue);
        QFETCH(int, requis);
        const std::unique_ptr<FormDialog> dialog = nouveauFormulaire(catalogue);
        // Shown so the later check can confirm the dialog stays open after the failed save.
        dialog->show();
        QCOMPARE(requisAffiches(dialog.get()), 0);
        dialog->submitButton()->click();
        QCOMPARE(requisAffiches(dialog.get()), requis);
        QVERIFY(dialog->isVisible());
    }

    void roomEditKeepsItsStatusAndShowsTheServersRefusal()
    {
        ParametresFixture f;
        Ecran e(f);
        HebergementTab *tab = e.tab();
        QVERIFY(tab);
        // The counters summarise the three fixture rooms by type and list the out-of-service
        // count.
        QCOMPARE(tab->findChild<Compteurs *>(u"compteursChambres"_s)->texte(),
                 u"3 Total, 1 Standard, 2 VIP, 1 Hors service"_s);

        // Room 102 is occupied: editing its tariff must not free it.
        tab->chambres()->ouvrirFormulaire(e.screen.chambres().at(1));
        QPointer<ChambreDialog> dialog = tab->findChild<ChambreDialog *>();
        QVERIFY(dialog);
        taper(dialog, u"tarifBase"_s, u"47500"_s);
        // A refused room save shows the server's own text, unlike the room type dialog. The typed
        // tariff must survive it.
        f.session.server.enqueue(u"save_chambre.php"_s, FakeReply::error(u"Numéro déjà utilisé"_s));
        dialog->submitButton()->click();
        QTRY_COMPARE(messageShown(dialog), u"Numéro déjà utilisé"_s);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<MoneyField *>(u"tarifBase"_s)->text(), u"47500"_s);

        dialog->submitButton()->click();
        QTRY_COMPARE(f.session.server.count(u"save_chambre.php"_s), 2);
        QTRY_VERIFY(!dialog); // closed, and gone with it
        const QJsonObject envoi = dernierEnvoi(f.session.server, u"save_chambre.php"_s);
        // The edited room keeps its stored "occupee" status, and id 2 makes it an update.
        QCOMPARE(envoi.value(u"statut"_s).toString(), u"occupee"_s);
        QCOMPARE(envoi.value(u"tarif_base"_s).toDouble(), 47500.0);
        QCOMPARE(envoi.value(u"id"_s).toInt(), 2);
        // MessageBar::current can be null until the success message appears, hence the guard
        // inside QTRY.
        QTRY_COMPARE(MessageBar::current(tab) ? MessageBar::current(tab)->text() : QString(),
                     u"Chambre modifiée avec succès"_s);

        // A new room takes the first type's tariff and capacity.
        tab->chambres()->ouvrirFormulaire();
        auto *nouvelle = tab->findChild<ChambreDialog *>();
        QTRY_VERIFY(nouvelle && nouvelle->isVisible());
        QCOMPARE(nouvelle->findChild<MoneyField *>(u"tarifBase"_s)->text(), u"25000"_s);
        // The padded number is sent trimmed. A new room is sent as "libre" with the first type,
        // "standard".
        taper(nouvelle, u"numero"_s, u" 301 "_s);
        nouvelle->submitButton()->click();
        QTRY_COMPARE(f.session.server.count(u"save_chambre.php"_s), 3);
        const QJsonObject cree = dernierEnvoi(f.session.server, u"save_chambre.php"_s);
        QCOMPARE(cree.value(u"numero"_s).toString(), u"301"_s);
        QCOMPARE(cree.value(u"statut"_s).toString(), u"libre"_s);
        QCOMPARE(cree.value(u"type"_s).toString(), u"standard"_s);

        answerNextConfirmation(true);
        tab->chambres()->confirmerSuppression(e.screen.chambres().at(0));
        QTRY_COMPARE(f.session.server.count(u"delete_chambre.php"_s), 1);
    }

    // A deletion the server took leaves the list at once: a re-read that fails afterwards does not bring
    // the deleted room back.
    void deletedRoomLeavesEvenWhenTheRereadFails()
    {
        ParametresFixture f;
        Ecran e(f);
        HebergementTab *tab = e.tab();
        QVERIFY(tab);
        // Queued before the deletion, so the settings re-read that follows it gets HTTP 500.
        f.session.server.enqueue(u"get_parametres.php"_s, FakeReply::html(500));
        const int lectures = f.session.server.count(u"get_parametres.php"_s);
        answerNextConfirmation(true);
        tab->chambres()->confirmerSuppression(e.screen.chambres().at(0));
        QTRY_COMPARE(f.session.server.count(u"delete_chambre.php"_s), 1);
        // The list drops to two as soon as the server accepts the deletion, before the re-read
        // ends.
        QTRY_COMPARE(e.screen.chambres().size(), 2);
        // The re-read has failed by now.
        QTRY_COMPARE(f.session.server.count(u"get_parametres.php"_s), lectures + 1);
        // Waits until no settings read is pending, so the checks below run after the failed reply
        // has been handled.
        QTRY_VERIFY(!f.session.waiting(u"get_parametres.php"_s));
        QCOMPARE(e.screen.chambres().size(), 2);
        for (const ChambreParam &c : tab->chambres()->filtrees())
            QVERIFY(c.id != 1);
        // Only the "2 Total" prefix of the counters is compared.
        QCOMPARE(tab->findChild<Compteurs *>(u"compteursChambres"_s)->texte().left(7), u"2 Total"_s);
        QCOMPARE(e.screen.badge(1)->text(), u"2"_s);
    }

    // On a narrow page a conference room's card grows to hold its tariffs and its equipment, instead of
    // cutting or dropping them.
    void conferenceCardsWrapWhenNarrow()
    {
        ParametresFixture f;
        Ecran e(f);
        HebergementTab *tab = e.tab();
        QVERIFY(tab);
        // Index 2 of the sub-tab bar is the conference room page.
        tab->barre()->setCurrentIndex(2);
        auto *vue = tab->salles()->vue();
        // Waits until the first card is laid out with a real height before measuring it.
        QTRY_VERIFY(vue->isVisible() && vue->visualRect(vue->model()->index(0, 0)).height() > 0);
        const int hauteurLarge = vue->visualRect(vue->model()->index(0, 0)).height();
        e.screen.resize(300, 800);
        QTRY_VERIFY(vue->visualRect(vue->model()->index(0, 0)).height() > hauteurLarge);
    }

    void roomsFilterByTypeAndNumber()
    {
        ParametresFixture f;
        Ecran e(f);
        HebergementTab *tab = e.tab();
        QVERIFY(tab);
        auto *filtre = tab->chambres()->findChild<QComboBox *>(u"filtreType"_s);
        filtre->setCurrentIndex(filtre->findData(u"vip"_s));
        // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user
        // choice would.
        Q_EMIT filtre->activated(filtre->currentIndex());
        // The "vip" filter leaves two rooms, and the search "20" narrows them to one.
        QCOMPARE(tab->chambres()->filtrees().size(), 2);
        tab->chambres()->findChild<QLineEdit *>(u"recherche"_s)->setText(u"20"_s);
        QCOMPARE(tab->chambres()->filtrees().size(), 1);
        // The filtered type leaves the list: every type is shown again.
        tab->setDonnees({e.screen.types().first()}, e.screen.chambres(), e.screen.salles());
        QCOMPARE(tab->chambres()->filtreType(), u"tous"_s);
        QCOMPARE(tab->chambres()->filtrees().size(), 1);
        // With no types at all, adding a room is disabled and the warning shows over the list.
        tab->setDonnees({}, e.screen.chambres(), {});
        QVERIFY(!tab->chambres()->findChild<QPushButton *>(u"ajouterChambre"_s)->isEnabled());
        QVERIFY(tab->chambres()->findChild<QWidget *>(u"avertissementTypes"_s)->isVisibleTo(tab->chambres()));
    }

    void conferenceRoomsAreCreatedEditedAndDeleted()
    {
        ParametresFixture f;
        Ecran e(f);
        HebergementTab *tab = e.tab();
        QVERIFY(tab);
        tab->barre()->setCurrentIndex(2);

        tab->salles()->ouvrirFormulaire();
        QPointer<SalleConferenceDialog> dialog = tab->findChild<SalleConferenceDialog *>();
        QVERIFY(dialog);
        auto *capacite = dialog->findChild<Compteur *>(u"capacite"_s);
        // The counter starts at 20. Four presses on minus reach 1, where minus is disabled, and
        // one press on plus gives 6.
        QCOMPARE(capacite->valeur(), 20);
        for (int i = 0; i < 4; ++i)
            capacite->moins()->click();
        QCOMPARE(capacite->valeur(), 1);
        QVERIFY(!capacite->moins()->isEnabled());
        capacite->plus()->click();
        QCOMPARE(capacite->valeur(), 6);
        taper(dialog, u"nom"_s, u"Salle Baobab"_s);
        // The code is sent as "SA-2": trimmed and upper-cased, unlike a room type's code, which is
        // lower-cased.
        taper(dialog, u"code"_s, u" sa-2 "_s);
        taper(dialog, u"tarifHeure"_s, u"12500"_s);
        taper(dialog, u"tarifDemiJournee"_s, u"40000"_s);
        taper(dialog, u"tarifJournee"_s, u"70000"_s);
        dialog->findChild<QPushButton *>(u"equipement_wifi"_s)->click();
        dialog->findChild<QPushButton *>(u"equipement_projecteur"_s)->click();
        // An HTTP 500 gives the generic save-failure message. The second press then saves with
        // everything typed.
        f.session.server.enqueue(u"save_salle_conference.php"_s, FakeReply::html(500));
        dialog->submitButton()->click();
        QTRY_COMPARE(messageShown(dialog), u"Échec de la sauvegarde. Vérifiez votre connexion."_s);
        QVERIFY(dialog->isVisible());
        dialog->submitButton()->click();
        QTRY_COMPARE(f.session.server.count(u"save_salle_conference.php"_s), 2);
        QTRY_VERIFY(!dialog); // closed, and gone with it
        QJsonObject envoi = dernierEnvoi(f.session.server, u"save_salle_conference.php"_s);
        QCOMPARE(envoi.value(u"code"_s).toString(), u"SA-2"_s);
        QCOMPARE(envoi.value(u"capacite"_s).toInt(), 6);
        QCOMPARE(envoi.value(u"tarif_heure"_s).toDouble(), 12500.0);
        // Equipment is sent comma-joined in the order it was ticked. An area left empty is sent as
        // null.
        QCOMPARE(envoi.value(u"equipements"_s).toString(), u"wifi,projecteur"_s);
        QVERIFY(envoi.value(u"superficie"_s).isNull());

        // An edit keeps the stored equipment order and puts a re-ticked one at the end.
        tab->salles()->ouvrirFormulaire(e.screen.salles().first());
        auto *edition = tab->findChild<SalleConferenceDialog *>();
        QTRY_VERIFY(edition && edition->isVisible());
        // Two clicks untick wifi and then tick it again.
        edition->findChild<QPushButton *>(u"equipement_wifi"_s)->click();
        edition->findChild<QPushButton *>(u"equipement_wifi"_s)->click();
        edition->submitButton()->click();
        QTRY_COMPARE(f.session.server.count(u"save_salle_conference.php"_s), 3);
        envoi = dernierEnvoi(f.session.server, u"save_salle_conference.php"_s);
        QCOMPARE(envoi.value(u"equipements"_s).toString(), u"clim,wifi"_s);
        // The stored area 45 and id 4 are sent back unchanged.
        QCOMPARE(envoi.value(u"superficie"_s).toDouble(), 45.0);
        QCOMPARE(envoi.value(u"id"_s).toInt(), 4);

        answerNextConfirmation(true);
        tab->salles()->confirmerSuppression(e.screen.salles().first());
        QTRY_COMPARE(f.session.server.count(u"delete_salle_conference.php"_s), 1);
        // Lists controls in the tab that have no accessible name; they are joined into the failure
        // message.
        const QStringList sansNom = controlsWithoutName(tab);
        QVERIFY2(sansNom.isEmpty(), qPrintable(sansNom.join(u", "_s)));
    }

    void shots()
    {
        // Skipped unless a screenshot folder is configured.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        ParametresFixture f;
        Ecran e(f);
        HebergementTab *tab = e.tab();
        QVERIFY(tab);
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"sombre"_s : u"clair"_s;
            // Each theme is captured at a wide and a narrow width, for each of the three sub-tabs.
            for (const auto &[largeur, nom] : {std::pair{1100, u"large"_s}, std::pair{480, u"etroit"_s}}) {
                e.screen.resize(largeur, 760);
                for (int i = 0; i < 3; ++i) {
                    tab->barre()->setCurrentIndex(i);
                    // The short wait lets layout and painting settle before the grab.
                    QTest::qWait(150);
                    Screenshots::save(&e.screen, u"parametres_hebergement_%1_%2_%3"_s.arg(i).arg(nom, theme));
                }
            }
            tab->chambres()->ouvrirFormulaire(e.screen.chambres().at(1));
            QPointer<ChambreDialog> dialog = tab->findChild<ChambreDialog *>();
            QTest::qWait(150);
            Screenshots::save(dialog, u"parametres_chambre_dialog_"_s + theme);
            dialog->close();
            tab->salles()->ouvrirFormulaire(e.screen.salles().first());
            auto *salle = tab->findChild<SalleConferenceDialog *>();
            QTest::qWait(150);
            Screenshots::save(salle, u"parametres_salle_dialog_"_s + theme);
            salle->close();
            // No type yet: the warning over the rooms, and a new room's dialog after a save tried.
            tab->setDonnees({}, e.screen.chambres(), e.screen.salles());
            tab->barre()->setCurrentIndex(1);
            QTest::qWait(150);
            Screenshots::save(&e.screen, u"parametres_chambres_sans_type_"_s + theme);
            tab->chambres()->ouvrirFormulaire();
            QPointer<ChambreDialog> sansType = tab->findChild<ChambreDialog *>();
            sansType->submitButton()->click();
            QTest::qWait(150);
            Screenshots::save(sansType, u"parametres_chambre_sans_type_"_s + theme);
            sansType->close();
            // Restores the full data, so the screen has its types again once these shots are done.
            tab->setDonnees(e.screen.types(), e.screen.chambres(), e.screen.salles());
        });
    }
};

// QTEST_MAIN generates main(). The .moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(HebergementTabTest)
#include "hebergement_tab_test.moc"
