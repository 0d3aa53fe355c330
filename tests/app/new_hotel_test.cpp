// A hotel just created on its server is set up and takes its first booking through the application alone:
// the administrator signs in, saves the hotel's identity and tax regime, creates a room type and a room in
// the settings, then books that room for a new guest in the front desk's wizard and finds the booking in
// the reservations list.
#include "app/bivora_app.h"
#include "base/formatters.h"
#include "screens/hebergements/nouvelle_reservation/nouvelle_reservation_form.h"
#include "screens/hebergements/reservations/reservations_screen.h"
#include "screens/parametres/hebergement/chambre_dialog.h"
#include "screens/parametres/hebergement/chambres_tab.h"
#include "screens/parametres/hebergement/hebergement_tab.h"
#include "screens/parametres/hebergement/type_chambre_dialog.h"
#include "screens/parametres/hebergement/types_chambres_tab.h"
#include "screens/parametres/hotel/hotel_tab.h"
#include "screens/parametres/hotel/info_hotel_page.h"
#include "screens/parametres/hotel/taxes_hotel_page.h"
#include "screens/parametres/parametres_screen.h"
#include "screens/shell/dashboard_screen.h"
#include "services/auth_service.h"
#include "support/fake_server.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/temp_preferences.h"
#include "support/test_clock.h"
#include "support/user_steps.h"
#include "widgets/busy_button.h"
#include "widgets/message_bar.h"
#include "widgets/tab_page.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QJsonArray>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The server of a hotel created a moment ago: its default configuration, its administrator, and nothing
// else. It keeps what the application creates, gives each record an id of its own (from a different
// range per kind, so that an id carried to the wrong place shows), and serves it back in the reads that
// follow.
struct NouvelHotel
{
    // The one hotel this server knows. The login reply hands this id to the application, and the
    // availability read, the reservations read and the booking check all compare the id sent back
    // against it.
    static constexpr int hotelId = 1;

    NouvelHotel()
    {
        // Only the login "admin" is accepted and the password is never looked at, so any password
        // passes; every other login gets an error reply.
        server.on(u"login.php"_s, [](const RecordedRequest &r) {
            if (r.json().value(u"login"_s) != u"admin"_s)
                return FakeReply::error(u"Identifiants incorrects"_s);
            // The hotel_id in this reply is the one the application must put in its later
            // requests, since chambres_disponibles and reserver refuse any other.
            return FakeReply::json(QJsonObject{{u"status"_s, u"success"_s},
                                               {u"role"_s, u"admin"_s},
                                               {u"token"_s, u"jeton"_s},
                                               {u"hotel_id"_s, hotelId},
                                               {u"nom"_s, u"Administrateur"_s}});
        });
        // Every call answers from the current arrays, so a reload that follows a save shows what
        // that save added or changed.
        server.on(u"get_parametres.php"_s, [this](const RecordedRequest &) {
            return FakeReply::success(QJsonObject{{u"hotel"_s, hotel},
                                                  {u"chambres"_s, chambres},
                                                  {u"types_chambres"_s, types},
                                                  {u"utilisateurs"_s, utilisateurs}});
        });
        // Merges the received fields key by key into the stored row instead of replacing it. A
        // save that sends only some fields keeps the others, and the initial devise "FCFA" stays
        // until a save sends another value.
        server.on(u"save_hotel.php"_s, [this](const RecordedRequest &r) {
            const QJsonObject recu = r.json();
            for (auto it = recu.begin(); it != recu.end(); ++it)
                hotel.insert(it.key(), it.value());
            return succes({});
        });
        server.on(u"save_type_chambre.php"_s,
                  [this](const RecordedRequest &r) { return enregistrer(types, prochainType, r.json()); });
        // A room names its type by the type's code: a code the hotel does not have is refused.
        server.on(u"save_chambre.php"_s, [this](const RecordedRequest &r) {
            const QJsonObject chambre = r.json();
            // The match is on the type's "code" field, not on its id or its name: a room sent with
            // type "confort" passes once a type whose code is "confort" has been saved.
            if (std::none_of(types.begin(), types.end(),
                             [&](const QJsonValue &t) { return t[u"code"_s] == chambre.value(u"type"_s); }))
                return FakeReply::error(u"Type de chambre inconnu"_s);
            return enregistrer(chambres, prochaineChambre, chambre);
        });
        // Lists the rooms free for the stay: status "libre" and no overlapping booking. hotel_id
        // is added to the copy sent back; the stored room never gets it.
        server.on(u"chambres_disponibles.php"_s, [this](const RecordedRequest &r) {
            // A missing or different hotel id is an error here, not an empty list.
            if (r.query.queryItemValue(u"hotel_id"_s) != QString::number(hotelId))
                return FakeReply::error(u"Hôtel inconnu"_s);
            // The dates stay strings in yyyy-MM-dd form and occupee compares them as text.
            const QString arrivee = r.query.queryItemValue(u"arrivee"_s);
            const QString depart = r.query.queryItemValue(u"depart"_s);
            QJsonArray libres;
            for (const QJsonValue &v : std::as_const(chambres)) {
                QJsonObject chambre = v.toObject();
                if (chambre.value(u"statut"_s) != u"libre"_s || occupee(chambre, arrivee, depart))
                    continue;
                chambre.insert(u"hotel_id"_s, hotelId);
                libres.append(chambre);
            }
            return FakeReply::success(libres);
        });
        // Starts empty; reserver appends each new guest, so later reads return them.
        server.on(u"get_clients.php"_s,
                  [this](const RecordedRequest &) { return FakeReply::success(clients); });
        server.on(u"save_reservation.php"_s, [this](const RecordedRequest &r) { return reserver(r.json()); });
        // Another hotel's id gets an empty list rather than an error, unlike the availability
        // read.
        server.on(u"get_reservations.php"_s, [this](const RecordedRequest &r) {
            if (r.query.queryItemValue(u"hotel_id"_s) != QString::number(hotelId))
                return FakeReply::success(QJsonArray());
            return FakeReply::success(reservations);
        });
        // Nothing else exists yet: every other list is empty, every other change is taken.
        server.otherwise([](const RecordedRequest &r) {
            // Any script whose name starts with "get_" gets an empty array; any other gets a bare
            // success, and what it sent is not stored.
            return r.script.startsWith(u"get_"_s) ? FakeReply::success(QJsonArray()) : succes({});
        });
    }

    // Adds status "success" to the given fields; a "status" already in extra is overwritten.
    static FakeReply succes(QJsonObject extra)
    {
        extra.insert(u"status"_s, u"success"_s);
        return FakeReply::json(extra);
    }

    // Adds the record (id null) or replaces the one of its id.
    static FakeReply enregistrer(QJsonArray &liste, int &prochainId, QJsonObject recu)
    {
        // Only an explicit null counts as new. A missing "id" key reads as undefined, which is not
        // null, so it falls to the lookup below and ends in "Introuvable".
        if (recu.value(u"id"_s).isNull()) {
            // Post-increment: the first type gets 7 and the next 8; the first room gets 31, the id
            // the test later expects.
            recu.insert(u"id"_s, prochainId++);
            liste.append(recu);
            return succes({{u"id"_s, recu.value(u"id"_s)}});
        }
        // The stored record is swapped whole for the received one, so fields the request leaves
        // out are dropped.
        for (qsizetype i = 0; i < liste.size(); ++i)
            if (liste.at(i)[u"id"_s] == recu.value(u"id"_s)) {
                liste.replace(i, recu);
                return succes({{u"id"_s, recu.value(u"id"_s)}});
            }
        // An id that matches no stored record is refused rather than added.
        return FakeReply::error(u"Introuvable"_s);
    }

    // Two stays overlap when each starts before the other ends. Only the first 10 characters
    // (yyyy-MM-dd) are compared, as strings, which orders them like dates. A stay that starts on
    // another's departure day is free: booked 2026-03-09 to 03-11 and asked 03-11 to 03-13 gives
    // "2026-03-11" < "2026-03-11", which is false. Bookings whose statut is "annulee" never block.
    bool occupee(const QJsonObject &chambre, const QString &arrivee, const QString &depart) const
    {
        for (const QJsonValue &v : reservations) {
            const QJsonObject r = v.toObject();
            if (r[u"chambre_id"_s] == chambre[u"id"_s] && r[u"statut"_s] != u"annulee"_s &&
                r[u"date_arrivee"_s].toString().left(10) < depart &&
                arrivee < r[u"date_depart"_s].toString().left(10))
                return true;
        }
        return false;
    }

    // The booking, and the guest's client record when the guest is new.
    FakeReply reserver(const QJsonObject &recu)
    {
        // If several rooms had this id the last would win; no match leaves the object empty.
        QJsonObject chambre;
        for (const QJsonValue &v : std::as_const(chambres))
            if (v[u"id"_s] == recu.value(u"chambre_id"_s))
                chambre = v.toObject();
        // A missing hotel_id reads as 0 through toInt and is refused like any other id.
        if (chambre.isEmpty() || recu.value(u"hotel_id"_s).toInt() != hotelId)
            return FakeReply::error(u"Chambre introuvable"_s);
        QJsonObject client;
        // With client_id the guest must already exist. Without it a new client record is built
        // from the client_* fields, with ids from 101.
        if (recu.contains(u"client_id"_s)) {
            for (const QJsonValue &v : std::as_const(clients))
                if (v[u"id"_s] == recu.value(u"client_id"_s))
                    client = v.toObject();
            if (client.isEmpty())
                return FakeReply::error(u"Client introuvable"_s);
        } else {
            client = {{u"id"_s, prochainClient++},
                      {u"nom"_s, recu.value(u"client_nom"_s)},
                      {u"prenom"_s, recu.value(u"client_prenom"_s)},
                      {u"telephone"_s, recu.value(u"client_tel"_s)},
                      {u"nationalite"_s, recu.value(u"client_nationalite"_s)},
                      {u"numero_piece"_s, recu.value(u"client_piece"_s)}};
            clients.append(client);
        }
        // Booking ids start at 501, the id the list check at the end expects.
        const int id = prochaineReservation++;
        // Room number and guest names are copied from the stored room and client, not from the
        // request. Fixed times of 14:00:00 and 12:00:00 are appended to the dates, and the status
        // is always "confirmee".
        reservations.append(
            QJsonObject{{u"id"_s, id},
                        {u"hotel_id"_s, hotelId},
                        {u"chambre_id"_s, chambre[u"id"_s]},
                        {u"chambre_numero"_s, chambre[u"numero"_s]},
                        {u"client_id"_s, client[u"id"_s]},
                        {u"client_nom"_s, client[u"nom"_s]},
                        {u"client_prenom"_s, client[u"prenom"_s]},
                        {u"date_arrivee"_s, recu.value(u"date_arrivee"_s).toString() + u" 14:00:00"_s},
                        {u"date_depart"_s, recu.value(u"date_depart"_s).toString() + u" 12:00:00"_s},
                        {u"nb_personnes"_s, recu.value(u"nb_personnes"_s)},
                        {u"statut"_s, u"confirmee"_s},
                        {u"source"_s, recu.value(u"source"_s)},
                        {u"montant_total"_s, recu.value(u"montant_total"_s)},
                        {u"caution_montant"_s, recu.value(u"caution_montant"_s)},
                        {u"caution_mode"_s, recu.value(u"caution_mode"_s)},
                        {u"notes"_s, recu.value(u"notes"_s)}});
        return succes({{u"message"_s, u"Réservation enregistrée"_s}, {u"id"_s, id}});
    }

    // The raw body of the last request to script, or an empty array if none was made. The test
    // compares these bytes exactly, so key order and number format in the JSON sent both matter.
    QByteArray dernierEnvoi(const QString &script) const
    {
        const auto requetes = server.requestsTo(script);
        return requetes.isEmpty() ? QByteArray() : requetes.last().body;
    }

    FakeServer server;
    // What a fresh hotel row holds before anyone sets it up.
    QJsonObject hotel{{u"id"_s, hotelId}, {u"devise"_s, u"FCFA"_s}};
    // The only user, the administrator who signs in.
    QJsonArray utilisateurs{QJsonObject{{u"id"_s, 1},
                                        {u"nom"_s, u"Administrateur"_s},
                                        {u"login"_s, u"admin"_s},
                                        {u"role"_s, u"admin"_s},
                                        {u"actif"_s, 1}}};
    QJsonArray types, chambres, clients, reservations;
    int prochainType = 7, prochaineChambre = 31, prochainClient = 101, prochaineReservation = 501;
};

// Pictures of what the user sees at this point, in both themes, when BIVORA_SHOTS asks for them.
void photographier(QWidget *fenetre, const QString &nom)
{
    // With no screenshot folder set it returns at once, so normal runs add no waiting.
    if (Screenshots::folder().isEmpty())
        return;
    // The lambda's flag gives the file-name suffix; qWait spins the event loop for 150 ms before
    // each save so the window can repaint.
    Screenshots::inBothThemes([&](bool dark) {
        QTest::qWait(150);
        Screenshots::save(fenetre, u"nouvel-hotel-%1-%2"_s.arg(nom, dark ? u"sombre"_s : u"clair"_s));
    });
}
} // namespace

// Drives the whole application against NouvelHotel, from sign-in to the booking shown in the list,
// checking the bytes each save sends.
class NewHotelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setUpAndFirstBookingThroughTheApplication()
    {
        // A fixed "now" one week before the stay picked later, so the chosen dates lie ahead
        // whatever day the test runs.
        TestClock horloge(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        // Every reply comes, however slow the machine: no read's time-out runs out while its reply is on
        // its way (the whole application shares one thread with the server here, and a slow first paint
        // held them both).
        const TimeScale sansDelai(1000);
        NouvelHotel h;
        TempPreferences prefs;
        // The server URL is stored before the session is loaded, so the sign-in request goes to
        // the fake server.
        prefs.set(u"server_url"_s, h.server.url());
        AuthService auth;
        auth.chargerSession();
        BivoraApp app(auth, false);
        app.resize(1280, 860);
        app.show();
        app.activateWindow();
        // Keystrokes and clicks are only delivered once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&app));

        // The administrator signs in.
        QWidget *connexion = app.ecranRacine();
        // Fields are found by object name within the sign-in screen and filled as typed text.
        typeAsUser(connexion, u"identifiant"_s, u"admin"_s);
        typeAsUser(connexion, u"motDePasse"_s, u"secret"_s);
        clickAsUser(connexion->findChild<BusyButton *>(u"loginButton"_s));
        // The root screen turning into the dashboard marks a successful sign-in; QTRY polls
        // because the reply arrives through the event loop.
        QTRY_VERIFY(qobject_cast<DashboardScreen *>(app.ecranRacine()));
        photographier(&app, u"premier-ecran"_s);
        auto *fenetre = qobject_cast<DashboardScreen *>(app.ecranRacine());

        // Settings: the hotel's identity.
        chooseMenuEntry(fenetre, u"Paramètres"_s, u"Hôtel"_s);
        auto *parametres = qobject_cast<ParametresScreen *>(fenetre->page());
        QVERIFY(parametres);
        QTRY_VERIFY(parametres->findChild<HotelTab *>());
        auto *hotelTab = parametres->findChild<HotelTab *>();
        photographier(&app, u"parametres-hotel"_s);
        InfoHotelPage *identite = hotelTab->pageInformations();
        // Each pair names a field of the identity page and the text typed into it.
        for (const auto &[champ, texte] : {std::pair{u"nom"_s, u"Hôtel Sahel"_s},
                                           {u"adresse"_s, u"Avenue de la Nation"_s},
                                           {u"ville"_s, u"Ouagadougou"_s},
                                           {u"pays"_s, u"Burkina Faso"_s}})
            typeAsUser(identite, champ, texte);
        clickAsUser(identite->boutonEnregistrer());
        QTRY_COMPARE(messageShown(hotelTab), u"Informations enregistrées"_s);
        // The last save_hotel request is the one this click just sent.
        const QJsonObject identiteEnvoyee = h.server.requestsTo(u"save_hotel.php"_s).last().json();
        QCOMPARE(identiteEnvoyee.value(u"nom"_s), u"Hôtel Sahel"_s);
        QCOMPARE(identiteEnvoyee.value(u"pays"_s), u"Burkina Faso"_s);
        // The currency was never typed: it comes from the row the page loaded, so the page sends
        // back fields it was given.
        QCOMPARE(identiteEnvoyee.value(u"devise"_s), u"FCFA"_s);

        // Settings: the tax regime, its rates and the tourist tax.
        clickTab(hotelTab->barre(), 2);
        TaxesHotelPage *taxes = hotelTab->pageTaxes();
        photographier(&app, u"parametres-taxes"_s);
        auto *regime = taxes->findChild<QComboBox *>(u"regime"_s);
        // setCurrentIndex does not emit activated, which Qt emits only on a user's choice, so the
        // test emits it itself to run whatever the page connects to it.
        regime->setCurrentIndex(regime->findData(u"RNI"_s));
        Q_EMIT regime->activated(regime->currentIndex());
        typeAsUser(taxes, u"tvaHebergement"_s, u"18"_s);
        typeAsUser(taxes, u"tvaAutres"_s, u"18"_s);
        typeAsUser(taxes, u"tdt"_s, u"500"_s);
        clickAsUser(taxes->boutonEnregistrer());
        QTRY_COMPARE(messageShown(hotelTab), u"Taxes enregistrées"_s);
        const QJsonObject taxesEnvoyees = h.server.requestsTo(u"save_hotel.php"_s).last().json();
        QCOMPARE(taxesEnvoyees.value(u"regime_fiscal"_s), u"RNI"_s);
        QCOMPARE(taxesEnvoyees.value(u"tva_hebergement"_s).toDouble(), 18.0);
        QCOMPARE(taxesEnvoyees.value(u"tdt"_s).toDouble(), 500.0);
        // The identity saved first is not written back empty by the second save.
        QCOMPARE(taxesEnvoyees.value(u"nom"_s), u"Hôtel Sahel"_s);

        // Settings: a room type, then a room of that type.
        chooseMenuEntry(fenetre, u"Paramètres"_s, u"Hébergement"_s);
        // The same settings screen stays shown: switching its menu entry does not rebuild it.
        QCOMPARE(fenetre->page(), parametres);
        auto *hebergement = parametres->findChild<HebergementTab *>();
        QVERIFY(hebergement);
        QTRY_VERIFY(hebergement->isVisible());
        // What a new hotel first sees: no type, and rooms that wait for one.
        photographier(&app, u"parametres-types-vide"_s);
        clickTab(hebergement->barre(), 1);
        // With no type saved yet, adding a room is disabled and a warning is shown.
        QVERIFY(!hebergement->chambres()->findChild<QPushButton *>(u"ajouterChambre"_s)->isEnabled());
        QVERIFY(hebergement->chambres()->findChild<QWidget *>(u"avertissementTypes"_s)->isVisible());
        photographier(&app, u"parametres-chambres-vide"_s);
        clickTab(hebergement->barre(), 0);
        clickAsUser(hebergement->types()->findChild<QPushButton *>(u"nouveauType"_s));
        auto *type = waitForModal<TypeChambreDialog>();
        QVERIFY(type);
        typeAsUser(type, u"nom"_s, u"Confort"_s);
        typeAsUser(type, u"code"_s, u"confort"_s);
        typeAsUser(type, u"tarifBase"_s, u"25000"_s);
        typeAsUser(type, u"tarifWeekend"_s, u"27500"_s);
        typeAsUser(type, u"tarifHauteSaison"_s, u"30000"_s);
        photographier(type, u"type-dialogue"_s);
        // The QPointer becomes null once the dialog is destroyed, which is how the test sees it
        // close after the save succeeds.
        QPointer<TypeChambreDialog> typeOuvert(type);
        clickAsUser(type->submitButton());
        QTRY_VERIFY(typeOuvert.isNull());
        // Defaults the user never touched are sent too: capacity 2, an empty description, and the
        // tariffs written as doubles.
        QCOMPARE(
            h.dernierEnvoi(u"save_type_chambre.php"_s),
            QByteArray(R"({"id":null,"code":"confort","nom":"Confort","capacite":2,"tarif_base":25000.0,)"
                       R"("tarif_weekend":27500.0,"tarif_haute_saison":30000.0,"description":""})"));
        // The screen reloaded the types after the save and now holds the new one.
        QTRY_COMPARE(parametres->types().size(), 1);
        QCOMPARE(hebergement->findChild<QLabel *>(u"compteTypes"_s)->text(), u"1 type de chambre"_s);
        photographier(&app, u"parametres-types"_s);

        clickTab(hebergement->barre(), 1);
        clickAsUser(hebergement->chambres()->findChild<QPushButton *>(u"ajouterChambre"_s));
        auto *chambre = waitForModal<ChambreDialog>();
        QVERIFY(chambre);
        // The only type is preselected in the room dialog.
        QCOMPARE(chambre->findChild<QComboBox *>(u"type"_s)->currentText(), u"Confort"_s);
        typeAsUser(chambre, u"numero"_s, u"101"_s);
        photographier(chambre, u"chambre-dialogue"_s);
        QPointer<ChambreDialog> chambreOuverte(chambre);
        clickAsUser(chambre->submitButton());
        QTRY_VERIFY(chambreOuverte.isNull());
        // The room goes with the created type's code, which is how a room names its type.
        QCOMPARE(h.dernierEnvoi(u"save_chambre.php"_s),
                 QByteArray(R"({"id":null,"numero":"101","etage":1,"type":"confort","capacite":2,)"
                            R"("tarif_base":25000.0,"statut":"libre","description":""})"));
        QTRY_COMPARE(hebergement->chambres()->filtrees().size(), 1);
        // 31 is the id the server assigned, so the screen took its rooms from the reload, not from
        // what it sent.
        QCOMPARE(parametres->chambres().first().id, 31);
        QCOMPARE(parametres->badge(1)->text(), u"1"_s);

        // Front desk: the wizard offers the new room for the chosen dates.
        chooseMenuEntry(fenetre, u"Hébergements"_s, u"Réservations"_s);
        QTRY_VERIFY(fenetre->findChild<ReservationsScreen *>());
        auto *reservations = fenetre->findChild<ReservationsScreen *>();
        auto *liste = reservations->findChild<TabPage *>(u"pageChambres"_s);
        // The list reaches Empty once the reservations read returns nothing.
        QTRY_COMPARE(liste->state(), TabPage::State::Empty);
        photographier(&app, u"reservations-vide"_s);
        clickAsUser(reservations->findChild<QPushButton *>(u"creerReservation"_s));
        // The wizard is found under the top-level window, not inside the reservations screen.
        QTRY_VERIFY(fenetre->window()->findChild<NouvelleReservationForm *>());
        auto *form = fenetre->window()->findChild<NouvelleReservationForm *>();
        QTRY_VERIFY(form->isVisible());
        auto *suivant = form->findChild<BusyButton *>(u"suivant"_s);
        // 9 to 11 March is two nights, which gives the total checked in the saved body.
        pickCalendarDate(form, u"dateArrivee"_s, QDate(2026, 3, 9));
        pickCalendarDate(form, u"dateDepart"_s, QDate(2026, 3, 11));
        photographier(&app, u"assistant-dates"_s);
        clickAsUser(suivant);
        // The room list only exists once the availability reply has come back.
        QTRY_VERIFY(form->chambresDisponibles().has_value());
        auto *chambresLibres = form->findChild<QAbstractItemView *>(u"chambresListe"_s);
        QCOMPARE(chambresLibres->model()->rowCount(), 1);
        photographier(&app, u"assistant-chambres"_s);
        // The price shown is the room's tarif_base passed through Formatters::montant, so the card
        // follows the shared amount format.
        QCOMPARE(chambresLibres->model()->index(0, 0).data().toString(),
                 u"Chambre 101, Std, "_s + Formatters::montant(25000));
        clickCard(chambresLibres, 0);
        // Clicking the card picks room 31, the id the server gave it.
        QCOMPARE(form->chambreChoisie()->id, 31);
        clickAsUser(suivant);

        // A guest the hotel has never seen, then the recap and the save.
        QCOMPARE(form->etape(), 3);
        // Typed in lower case; the body checked below shows the family name in capitals and the
        // first name capitalised.
        typeAsUser(form, u"nom"_s, u"ouedraogo"_s);
        typeAsUser(form, u"prenom"_s, u"awa"_s);
        typeAsUser(form, u"telephone"_s, u"70 11 22 33"_s);
        photographier(&app, u"assistant-client"_s);
        clickAsUser(suivant);
        QCOMPARE(form->etape(), 4);
        photographier(&app, u"assistant-recapitulatif"_s);
        QPointer<NouvelleReservationForm> formOuvert(form);
        // On the recap step the same button saves the booking.
        clickAsUser(suivant);
        QTRY_VERIFY(formOuvert.isNull());
        // No client_id is sent, so the server creates the guest as client 101. montant_total
        // 50000.0 is 2 nights × 25000; one guest, the "direct" source and a deposit of 0 with no
        // mode are the untouched defaults.
        QCOMPARE(h.dernierEnvoi(u"save_reservation.php"_s),
                 QByteArray(R"({"client_nom":"OUEDRAOGO","client_prenom":"Awa","client_tel":"70 11 22 33",)"
                            R"("client_nationalite":"","client_piece":"","hotel_id":1,"chambre_id":31,)"
                            R"("date_arrivee":"2026-03-09","date_depart":"2026-03-11","nb_personnes":1,)"
                            R"("source":"direct","montant_total":50000.0,"notes":"","caution_montant":0,)"
                            R"("caution_mode":""})"));

        // The list shows the booking.
        QTRY_COMPARE(liste->state(), TabPage::State::Content);
        const QList<Reservation> montrees = reservations->filtrees();
        QCOMPARE(montrees.size(), 1);
        QCOMPARE(montrees.first().id, 501);
        QCOMPARE(montrees.first().chambreNumero, u"101"_s);
        // The full name puts the family name first, then the first name.
        QCOMPARE(montrees.first().clientNomComplet(), u"OUEDRAOGO Awa"_s);
        // The stored "confirmee" is shown with its display label.
        QCOMPARE(montrees.first().statutLabel(), u"Confirmée"_s);
        photographier(&app, u"reservations"_s);
    }
};

// QTEST_MAIN builds a full application object, which the shown widgets need.
QTEST_MAIN(NewHotelTest)
#include "new_hotel_test.moc"
