// The workstation's ticket printer in the settings: what a first opening shows, what a save stores in
// the workstation's preferences (the hotel's identity with it), and a test ticket reaching a loopback
// network printer, a Bluetooth printer through a fake link and a printer of the system.
#include "documents/system_printer_transport.h"
#include "documents/ticket_printer_service.h"
#include "screens/parametres/imprimante/impression_ticket_tab.h"
#include "services/bluetooth_ticket_transport.h"
#include "support/catalogue_steps.h"
#include "support/parametres_fixture.h"
#include "support/printer_peer.h"
#include "support/screenshots.h"
#include "widgets/interrupteur.h"
#include "widgets/notice_box.h"
#include "widgets/tab_page.h"
#include "widgets/text_field.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>

#include <atomic>

using namespace Qt::StringLiterals;

namespace impression_ticket_tab_test {

// A Bluetooth printer that takes every byte.
struct Recu
{
    // Address of the last connection, and every byte written to it, appended in order across
    // writes.
    QString adresse;
    QByteArray octets;
};

// The link shares its Recu with the test, so what it received can still be read after the
// transport has dropped the link. Each connection succeeds, and each write keeps its bytes and
// returns an empty optional.
class LienFactice : public BluetoothLink
{
public:
    explicit LienFactice(std::shared_ptr<Recu> recu)
        : _recu(std::move(recu))
    {}
    QCoro::Task<bool> connecter(QString adresse, std::chrono::milliseconds) override
    {
        _recu->adresse = adresse;
        co_return true;
    }
    QCoro::Task<std::optional<QString>> ecrire(QByteArray donnees, std::chrono::milliseconds) override
    {
        _recu->octets += donnees;
        co_return std::nullopt;
    }
    QCoro::Task<void> deconnecter() override { co_return; }

private:
    std::shared_ptr<Recu> _recu;
};

// Two system queues, each with a shown name and an identifier. Printing records "identifier:size
// of the PDF" in a list held by shared pointer, so copies of this object and the test see the same
// entries.
class ImprimantesFactices : public SystemPrinters
{
public:
    QList<ImprimanteSysteme> imprimantes() const override
    {
        return {{u"EPSON TM-T20"_s, u"tm20"_s}, {u"Bureau"_s, u"bureau"_s}};
    }
    std::optional<QString> imprimer(const ImprimanteSysteme &imprimante, const QByteArray &pdf) const override
    {
        imprime->append(imprimante.identifiant + u':' + QString::number(pdf.size()));
        return std::nullopt;
    }
    std::shared_ptr<QStringList> imprime = std::make_shared<QStringList>();
};

// Fails with the button's name when it is missing. A QVERIFY2 inside this helper returns only from
// the helper, and the test goes on.
void cliquer(QWidget *parent, const QString &nom)
{
    auto *bouton = parent->findChild<QAbstractButton *>(nom);
    QVERIFY2(bouton, qPrintable(nom));
    bouton->click();
}

// Picks the first row whose text starts with the given prefix, emitting itemClicked directly
// rather than simulating a mouse click, and fails with the prefix when no row matches.
void choisirLigne(QListWidget *liste, const QString &debut)
{
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text().startsWith(debut)) {
            Q_EMIT liste->itemClicked(liste->item(i));
            return;
        }
    QFAIL(qPrintable(debut));
}

class ImpressionTicketTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The service's cached configuration and its test directories and transports are static. They
    // are reset before and after each slot, so nothing set by one test reaches the next.
    void init()
    {
        TicketPrinterService::configCache.reset();
        TicketPrinterService::setAnnuairesForTests({});
        TicketPrinterService::setTransportsForTests({});
    }
    void cleanup() { init(); }

    void aFirstOpeningShowsTheDefaults()
    {
        ParametresFixture f;
        // An empty system printer list makes the USB choice show its "no printer" notice.
        TicketPrinterService::setAnnuairesForTests(
            {.imprimantes = [] { return QList<ImprimanteSysteme>(); }});
        EcranParametres e(f, 7);
        auto *tab = e.tab<ImpressionTicketTab>();
        QVERIFY(tab);
        QVERIFY(!tab->findChild<Interrupteur *>(u"actif"_s)->isChecked());
        QVERIFY(tab->findChild<QAbstractButton *>(u"typeWifi"_s)->isChecked());
        QVERIFY(tab->findChild<QAbstractButton *>(u"papier80"_s)->isChecked());
        QVERIFY(tab->findChild<Interrupteur *>(u"coupure"_s)->isChecked());
        QCOMPARE(tab->findChild<TextField *>(u"adresseIp"_s)->text(), QString());
        QCOMPARE(tab->findChild<TextField *>(u"port"_s)->text(), u"9100"_s);
        QCOMPARE(tab->findChild<TextField *>(u"piedTicket"_s)->text(), u"Merci de votre visite"_s);
        cliquer(tab, u"typeUsb"_s);
        QTRY_VERIFY(tab->findChild<QWidget *>(u"aucuneImprimante"_s)->isVisibleTo(tab));
    }

    void aSaveStoresTheSettingsWithTheHotelsIdentity()
    {
        ParametresFixture f;
        f.session.prefs.set(u"tp_ip"_s, u"192.168.1.50"_s);
        f.session.prefs.set(u"tp_port"_s, 9101);
        EcranParametres e(f, 7);
        auto *tab = e.tab<ImpressionTicketTab>();
        QVERIFY(tab);
        // A cached configuration is set here so the test can see the save clear it.
        TicketPrinterService::configCache = TicketPrinterConfig{};

        // Another kind and an emptied port: the address stays, the port goes back to 9100.
        typeInto(tab, u"port"_s, QString());
        cliquer(tab, u"typeUsb"_s);
        cliquer(tab, u"papier58"_s);
        tab->boutonEnregistrer()->click();
        QCOMPARE(messageBarText(tab), u"Configuration sauvegardée"_s);
        QCOMPARE(f.session.prefs.value(u"tp_type"_s).toString(), u"usb"_s);
        QCOMPARE(f.session.prefs.value(u"tp_ip"_s).toString(), u"192.168.1.50"_s);
        QCOMPARE(f.session.prefs.value(u"tp_port"_s).toInt(), 9100);
        QCOMPARE(f.session.prefs.value(u"tp_format"_s).toString(), u"58"_s);
        QCOMPARE(f.session.prefs.value(u"tp_hotel_nom"_s).toString(), u"Hôtel Wend Kuni"_s);
        QCOMPARE(f.session.prefs.value(u"tp_hotel_tel"_s).toString(), u"25 30 00 00"_s);
        QCOMPARE(f.session.prefs.value(u"tp_hotel_adr"_s).toString(),
                 u"Avenue Kwame Nkrumah - Ouagadougou"_s);
        QCOMPARE(f.session.prefs.value(u"tp_devise"_s).toString(), u"FCFA"_s);
        // The next ticket reads what was stored.
        QVERIFY(!TicketPrinterService::configCache);
    }

    // A store that cannot be written says so, and no test ticket goes through the old settings.
    void aStoreThatCannotBeWrittenSaysSo()
    {
        ParametresFixture f;
        EcranParametres e(f, 7);
        auto *tab = e.tab<ImpressionTicketTab>();
        QVERIFY(tab);
        // A folder where the file should be: nobody, not even root, can write the store.
        const QString fichier = f.session.prefs.fileName();
        QVERIFY(QFile::remove(fichier));
        QVERIFY(QDir().mkpath(fichier));
        // After the failed save the new paper choice stays on screen. The test ticket fails the
        // same way because it stores the settings first, and its button is usable again
        // afterwards.
        cliquer(tab, u"papier58"_s);
        tab->boutonEnregistrer()->click();
        QCOMPARE(messageBarText(tab), u"Impossible d'enregistrer la configuration sur ce poste"_s);
        QVERIFY(tab->findChild<QAbstractButton *>(u"papier58"_s)->isChecked());
        cliquer(tab, u"ticketTest"_s);
        QCOMPARE(messageBarText(tab), u"Impossible d'enregistrer la configuration sur ce poste"_s);
        QVERIFY(tab->findChild<QAbstractButton *>(u"ticketTest"_s)->isEnabled());
    }

    // The port is read one way: blanks dropped, nothing outside 1 to 65535 stored (every ticket would then
    // fail), neither by a save nor by a test ticket; an empty field is the usual port.
    void thePortIsReadOneWay_data()
    {
        QTest::addColumn<QString>("saisi");
        QTest::addColumn<int>("stocke"); // 0: refused under the field, the stored port kept
        QTest::newRow("grouped") << u"9 101"_s << 9101;
        QTest::newRow("highest") << u"65535"_s << 65535;
        QTest::newRow("empty") << QString() << 9100;
        QTest::newRow("above the range") << u"70000"_s << 0;
        QTest::newRow("far above it") << u"99 999"_s << 0;
        QTest::newRow("zero") << u"0"_s << 0;
        QTest::newRow("more digits than a number holds") << u"99999999999999999999"_s << 0;
    }
    // The stored port starts at 9200 and each row both saves and sends a test ticket. "9 101"
    // loses its blank and is stored as 9101. Twenty nines exceed any int and are refused like
    // 70000: the error sits under the field, no message appears in the bar, and 9200 stays stored.
    void thePortIsReadOneWay()
    {
        QFETCH(QString, saisi);
        QFETCH(int, stocke);
        ParametresFixture f;
        f.session.prefs.set(u"tp_port"_s, 9200);
        EcranParametres e(f, 7);
        auto *tab = e.tab<ImpressionTicketTab>();
        QVERIFY(tab);
        auto *port = tab->findChild<TextField *>(u"port"_s);
        typeInto(tab, u"port"_s, saisi);
        tab->boutonEnregistrer()->click();
        cliquer(tab, u"ticketTest"_s);
        if (stocke) {
            QCOMPARE(port->error(), QString());
            QCOMPARE(f.session.prefs.value(u"tp_port"_s).toInt(), stocke);
            return;
        }
        QCOMPARE(port->error(), u"Port invalide : de 1 à 65535"_s);
        QCOMPARE(messageBarText(tab), QString());
        QCOMPARE(f.session.prefs.value(u"tp_port"_s).toInt(), 9200);
    }

    // A device chosen earlier stays through a scan that finds nothing; forgetting it is stored only by a
    // save. The port takes digits alone, the footer 60 characters.
    void theBluetoothChoiceAndTheFieldsLimits()
    {
        ParametresFixture f;
        f.session.prefs.set(u"tp_type"_s, u"bluetooth"_s);
        f.session.prefs.set(u"tp_bt_addr"_s, u"00:11:22:33:44:55"_s);
        f.session.prefs.set(u"tp_bt_nom"_s, u"MTP-II"_s);
        // The scan returns no device, which must not hide the device chosen earlier.
        TicketPrinterService::setAnnuairesForTests({.appareils = [] { return QList<AppareilBluetooth>(); }});
        EcranParametres e(f, 7);
        auto *tab = e.tab<ImpressionTicketTab>();
        QVERIFY(tab);
        auto *choisi = tab->findChild<NoticeBox *>(u"appareilChoisi"_s);
        QVERIFY(choisi->isVisibleTo(tab));
        QCOMPARE(choisi->title(), u"MTP-II"_s);

        cliquer(tab, u"scanner"_s);
        QTRY_VERIFY(tab->findChild<QAbstractButton *>(u"scanner"_s)->isEnabled());
        QVERIFY(!tab->findChild<QListWidget *>(u"appareils"_s)->isVisibleTo(tab));
        QVERIFY(choisi->isVisibleTo(tab));
        QCOMPARE(messageBarText(tab), QString());

        // Forgetting only changes the screen: the stored name stays until the save, which clears
        // both name and address.
        cliquer(tab, u"oublierAppareil"_s);
        QVERIFY(!choisi->isVisibleTo(tab));
        QVERIFY(tab->findChild<QWidget *>(u"aucunAppareil"_s)->isVisibleTo(tab));
        QCOMPARE(f.session.prefs.value(u"tp_bt_nom"_s).toString(), u"MTP-II"_s);
        tab->boutonEnregistrer()->click();
        QCOMPARE(f.session.prefs.value(u"tp_bt_nom"_s).toString(), QString());
        QCOMPARE(f.session.prefs.value(u"tp_bt_addr"_s).toString(), QString());

        // Typed key by key, letters and the minus are dropped, so "91a0-2" becomes "9102", and
        // seventy characters in the footer are cut to sixty.
        typeKeys(tab, u"port"_s, u"91a0-2"_s);
        QCOMPARE(tab->findChild<TextField *>(u"port"_s)->text(), u"9102"_s);
        typeKeys(tab, u"piedTicket"_s, QString(70, u'x'));
        QCOMPARE(tab->findChild<TextField *>(u"piedTicket"_s)->text().size(), 60);
    }

    void aTestTicketReachesThePrinterChosen()
    {
        ParametresFixture f;
        PrinterPeer reseau;
        auto bluetooth = std::make_shared<Recu>();
        auto systeme = std::make_shared<ImprimantesFactices>();
        // Bluetooth writes go to the fake link and USB prints go to the fake queues; the network
        // ticket goes to a real loopback peer listening on its own port.
        TicketPrinterService::setTransportsForTests(
            {.bluetooth = std::make_shared<BluetoothTicketTransport>(
                 [bluetooth] { return std::make_unique<LienFactice>(bluetooth); }),
             .usb = std::make_shared<SystemPrinterTransport>(systeme)});
        TicketPrinterService::setAnnuairesForTests(
            {.imprimantes = [systeme] { return systeme->imprimantes(); },
             .appareils =
                 [] {
                     return QList<AppareilBluetooth>{{u"MTP-II"_s, u"00:11:22:33:44:55"_s}};
                 }});
        EcranParametres e(f, 7);
        auto *tab = e.tab<ImpressionTicketTab>();
        QVERIFY(tab);

        // Printing off: the settings are stored all the same, and the test says why nothing printed.
        cliquer(tab, u"ticketTest"_s);
        QTRY_COMPARE(messageBarText(tab), u"Impression ticket désactivée"_s);
        QCOMPARE(f.session.prefs.value(u"tp_actif"_s).toBool(), false);

        tab->findChild<Interrupteur *>(u"actif"_s)->click();
        // The address is typed with blanks around it and still reaches the peer, which must
        // receive the "TEST" bytes.
        typeInto(tab, u"adresseIp"_s, u" 127.0.0.1 "_s);
        typeInto(tab, u"port"_s, QString::number(reseau.port()));
        cliquer(tab, u"ticketTest"_s);
        QTRY_COMPARE(messageBarText(tab), u"Ticket test envoyé ✓"_s);
        QTRY_VERIFY(reseau.received().contains("TEST"));

        // Picking the one device found by the scan and printing connects to its address and stores
        // its name.
        cliquer(tab, u"typeBluetooth"_s);
        cliquer(tab, u"scanner"_s);
        auto *appareils = tab->findChild<QListWidget *>(u"appareils"_s);
        QTRY_COMPARE(appareils->count(), 1);
        choisirLigne(appareils, u"MTP-II"_s);
        cliquer(tab, u"ticketTest"_s);
        QTRY_VERIFY(bluetooth->octets.contains("TEST"));
        QCOMPARE(bluetooth->adresse, u"00:11:22:33:44:55"_s);
        QCOMPARE(f.session.prefs.value(u"tp_bt_nom"_s).toString(), u"MTP-II"_s);

        // Choosing USB lists the two queues. The ticket goes to the first, recorded under its
        // identifier, while the preferences keep its shown name.
        cliquer(tab, u"typeUsb"_s);
        QTRY_COMPARE(tab->findChild<QListWidget *>(u"imprimantes"_s)->count(), 2);
        choisirLigne(tab->findChild<QListWidget *>(u"imprimantes"_s), u"EPSON"_s);
        cliquer(tab, u"ticketTest"_s);
        QTRY_COMPARE(systeme->imprime->size(), 1);
        QVERIFY(systeme->imprime->first().startsWith(u"tm20:"_s));
        QCOMPARE(f.session.prefs.value(u"tp_usb"_s).toString(), u"EPSON TM-T20"_s);
    }

    // The system's printer queues are asked for once the tab is shown with a USB printer to choose, once,
    // and off the interface thread: the window answers while the print system takes its time, and the
    // USB part says it is searching rather than that no printer is installed.
    void thePrinterQueuesAreListedOffTheInterfaceOnceTheTabShows()
    {
        ParametresFixture f;
        f.session.prefs.set(u"tp_type"_s, u"usb"_s);
        // The semaphore holds the printer query on a worker thread until the test releases it, and
        // the counters record how often it was asked and whether any call came from the interface
        // thread.
        struct Annuaire
        {
            QSemaphore repondre;
            std::atomic<int> demandes = 0;
            std::atomic<bool> surLInterface = false;
        };
        auto annuaire = std::make_shared<Annuaire>();
        TicketPrinterService::setAnnuairesForTests({.imprimantes = [annuaire] {
            ++annuaire->demandes;
            // Held until the test lets it answer; asked on the interface thread, it answers at once
            // rather than hang the test.
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                annuaire->surLInterface = true;
            else
                annuaire->repondre.acquire();
            return ImprimantesFactices().imprimantes();
        }});
        // The guard releases the semaphore on every exit, so a failing check never leaves a worker
        // blocked.
        const auto liberer = qScopeGuard([annuaire] { annuaire->repondre.release(); });
        // The screen opens on tab 0, so nothing is asked until the printer tab is shown.
        EcranParametres e(f, 0);
        auto *tab = e.tab<ImpressionTicketTab>();
        QVERIFY(tab);
        auto *recherche = tab->findChild<QWidget *>(u"rechercheImprimantes"_s);
        auto *liste = tab->findChild<QListWidget *>(u"imprimantes"_s);
        QCOMPARE(annuaire->demandes.load(), 0);

        // Showing the tab asks once, off the interface thread, and the searching notice shows
        // instead of "no printer" or the list. Switching the kind away and back does not ask
        // again.
        e.screen.setOngletInitial(7);
        QTRY_COMPARE(annuaire->demandes.load(), 1);
        QVERIFY(!annuaire->surLInterface);
        QVERIFY(recherche->isVisibleTo(tab));
        QVERIFY(!tab->findChild<QWidget *>(u"aucuneImprimante"_s)->isVisibleTo(tab));
        QVERIFY(!liste->isVisibleTo(tab));
        cliquer(tab, u"typeWifi"_s);
        cliquer(tab, u"typeUsb"_s);
        QVERIFY(recherche->isVisibleTo(tab));

        // Once the query answers, the two queues fill the list and the searching notice hides,
        // still after a single request.
        annuaire->repondre.release();
        QTRY_COMPARE(liste->count(), 2);
        QVERIFY(liste->isVisibleTo(tab));
        QVERIFY(!recherche->isVisibleTo(tab));
        QCOMPARE(annuaire->demandes.load(), 1);
    }

    // A refresh over settings chosen or typed and not stored asks before it reads the store again; kept,
    // they stay on screen. Stored, nothing is asked.
    void aRefreshAsksBeforeDroppingEdits()
    {
        ParametresFixture f;
        EcranParametres e(f, 7);
        auto *tab = e.tab<ImpressionTicketTab>();
        QVERIFY(tab);
        // The refresh question is found by scanning for the visible confirmation dialog, since
        // hidden ones with that name may also exist.
        auto *page = e.screen.findChild<TabPage *>(u"pageImpression"_s);
        QVERIFY(!tab->editee());
        typeInto(tab, u"adresseIp"_s, u"192.168.1.50"_s);
        cliquer(tab, u"papier58"_s);
        QVERIFY(tab->editee());
        page->refresh();
        QDialog *question = nullptr;
        for (QDialog *d : e.screen.findChildren<QDialog *>(u"confirmation"_s))
            if (d->isVisible())
                question = d;
        QVERIFY(question);
        // Answering no keeps the same tab object and the address typed.
        question->findChild<QPushButton *>(u"non"_s)->click();
        QCOMPARE(e.screen.findChild<ImpressionTicketTab *>(), tab);
        QCOMPARE(tab->findChild<TextField *>(u"adresseIp"_s)->text(), u"192.168.1.50"_s);

        // Storing the settings clears the edited state, so a later refresh asks nothing.
        tab->sauvegarder();
        QVERIFY(!tab->editee());
    }

    // The hotel's name saved on the hotel tab reaches the printer's settings, but is nothing typed here:
    // it raises no question on a refresh, nor when the settings are left.
    void aHotelSavedElsewhereIsNoEditHere()
    {
        ParametresFixture f;
        EcranParametres e(f, 7);
        auto *tab = e.tab<ImpressionTicketTab>();
        QVERIFY(tab);
        // The hotel's identity set from elsewhere marks nothing as edited, unlike a footer typed
        // in the tab.
        tab->setHotel({u"Hôtel Sahel"_s, u"25 30 00 01"_s, u"Avenue de la Nation - Ouagadougou"_s, u"XOF"_s});
        QVERIFY(!tab->editee());
        QVERIFY(!e.screen.modificationsNonEnregistrees());
        typeInto(tab, u"piedTicket"_s, u"À bientôt"_s);
        QVERIFY(tab->editee());
        QVERIFY(e.screen.modificationsNonEnregistrees());
    }

    void shots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        ParametresFixture f;
        auto systeme = std::make_shared<ImprimantesFactices>();
        TicketPrinterService::setAnnuairesForTests(
            {.imprimantes = [systeme] { return systeme->imprimantes(); }});
        EcranParametres e(f, 7);
        auto *tab = e.tab<ImpressionTicketTab>();
        QVERIFY(tab);
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"sombre"_s : u"clair"_s;
            for (const auto &[largeur, nom] : {std::pair{1100, u"large"_s}, std::pair{500, u"etroit"_s}}) {
                e.screen.resize(largeur, 900);
                QTest::qWait(100);
                Screenshots::save(&e.screen, u"parametres_impression_%1_%2"_s.arg(nom, theme));
            }
        });
        // The print system slow to answer: the USB part says it searches.
        auto repondre = std::make_shared<QSemaphore>();
        // The same held query as above lets the searching notice be captured before the list
        // arrives.
        TicketPrinterService::setAnnuairesForTests({.imprimantes = [systeme, repondre] {
            repondre->acquire();
            return systeme->imprimantes();
        }});
        const auto liberer = qScopeGuard([repondre] { repondre->release(); });
        cliquer(tab, u"typeUsb"_s);
        e.screen.resize(1100, 900);
        QTest::qWait(300);
        Screenshots::save(&e.screen, u"parametres_impression_recherche"_s);
        repondre->release();
        QTRY_COMPARE(tab->findChild<QListWidget *>(u"imprimantes"_s)->count(), 2);
        Screenshots::save(&e.screen, u"parametres_impression_usb"_s);
        // Two devices are offered so the Bluetooth capture shows a list with one chosen.
        TicketPrinterService::setAnnuairesForTests({.appareils = [] {
            return QList<AppareilBluetooth>{{u"MTP-II"_s, u"00:11:22:33:44:55"_s},
                                            {u"Printer-58"_s, u"66:77:88:99:AA:BB"_s}};
        }});
        cliquer(tab, u"typeBluetooth"_s);
        cliquer(tab, u"scanner"_s);
        QTRY_COMPARE(tab->findChild<QListWidget *>(u"appareils"_s)->count(), 2);
        choisirLigne(tab->findChild<QListWidget *>(u"appareils"_s), u"MTP-II"_s);
        Screenshots::inBothThemes([&](bool dark) {
            QTest::qWait(100);
            Screenshots::save(&e.screen,
                              u"parametres_impression_bluetooth_"_s + (dark ? u"sombre"_s : u"clair"_s));
        });
    }
};

} // namespace impression_ticket_tab_test

QTEST_MAIN(impression_ticket_tab_test::ImpressionTicketTabTest)
#include "impression_ticket_tab_test.moc"
