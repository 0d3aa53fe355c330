// A hotel's day through the application, as its staff live it, against a server that keeps its books: a
// guest booked and checked in at the front desk, lunch at the restaurant charged to the room, laundry billed
// to the room, a visitor's pool entry paid in cash, the check-out settled partly in cash and partly on
// credit, and every department's till closed at night. A few writes go wrong on the way, as they do on a
// hotel's network, the user leaves a module while its money is on its way, and the application is closed
// and started again once. What is checked is what the server holds: folio lines and payments, the receivable,
// the invoice read back from its PDF, the periods and closings of the tills.
#include "app/bivora_app.h"
#include "base/formatters.h"
#include "models/folio.h"
#include "screens/caisse/arrets/faire_arret_dialog.h"
#include "screens/caisse/arrets/service_arret_tab.h"
#include "screens/hebergements/checkout/checkout_sejour_dialog.h"
#include "screens/hebergements/nouvelle_reservation/nouvelle_reservation_form.h"
#include "screens/hebergements/reservations/reservations_screen.h"
#include "screens/loisirs/loisirst_screen.h"
#include "screens/loisirs/piscine/nouvelle_entree_dialog.h"
#include "screens/loisirs/piscine/piscine_tab.h"
#include "screens/loisirs/reglement/reglement_loisir_dialog.h"
#include "screens/loisirs/tickets/ticket_dialog.h"
#include "screens/pressing/commandes/commande_detail_sheet.h"
#include "screens/pressing/nouvelle/nouvelle_commande_pressing_dialog.h"
#include "screens/pressing/pressing_screen.h"
#include "screens/restauration/commande/article_picker.h"
#include "screens/restauration/commande/commande_detail.h"
#include "screens/restauration/commande/transfert_chambre_dialog.h"
#include "screens/restauration/nouvelle_commande/nouvelle_commande_dialog.h"
#include "screens/restauration/restaurantion_screen.h"
#include "screens/shell/dashboard_screen.h"
#include "services/auth_service.h"
#include "services/pressing_service.h"
#include "services/restaurant_service.h"
#include "services/session_runs.h"
#include "support/catalogue_steps.h"
#include "support/day_hotel.h"
#include "support/pdf_read_back.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/temp_preferences.h"
#include "support/test_clock.h"
#include "support/user_steps.h"
#include "widgets/busy_button.h"
#include "widgets/card_delegate.h"
#include "widgets/error_box.h"
#include "widgets/filter_chips.h"
#include "widgets/form_dialog.h"
#include "widgets/kpi_figure.h"
#include "widgets/pdf_preview_dialog.h"
#include "widgets/tab_page.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace HotelDayTests {
namespace {

const QDate jour(2026, 3, 2);

// The day's guest: a client the hotel knows, whose identity is on file.
const QString nomClient = u"ADJOVI"_s;

// The application on one workstation, signed in by the administrator, against the day's hotel.
struct Journee
{
    Journee()
        : horloge(QDateTime(jour, QTime(7, 30)))
        , hotel(horloge.now(), QDateTime(jour.addDays(-1), QTime(23, 0)))
    {
        prefs.set(u"server_url"_s, hotel.url());
        auth->chargerSession();
    }

    // At hh:mm of the day.
    void heure(int h, int m) { horloge.set(QDateTime(jour, QTime(h, m))); }

    DashboardScreen *fenetre() const { return qobject_cast<DashboardScreen *>(app->ecranRacine()); }
    template <typename Ecran> Ecran *ouvrir(const QString &menu, const QString &entree)
    {
        chooseMenuEntry(fenetre(), menu, entree);
        Ecran *ecran = nullptr;
        const bool montre =
            QTest::qWaitFor([&] { return (ecran = fenetre()->findChild<Ecran *>()) && ecran->isVisible(); });
        return montre ? ecran : nullptr;
    }

    TestClock horloge;
    TempPreferences prefs;
    DayHotel hotel;
    std::unique_ptr<AuthService> auth = std::make_unique<AuthService>();
    std::unique_ptr<BivoraApp> app;
};

// The widget of that kind and name under parent once it shows.
template <typename W> W *montre(const QWidget *parent, const QString &nom = {})
{
    W *w = nullptr;
    return QTest::qWaitFor([&] { return (w = parent->findChild<W *>(nom)) && w->isVisible(); }) ? w : nullptr;
}

// The lines of a folio of that type ("restaurant", "blanchisserie"): the folio keeps no posting reference.
QJsonArray lignesDuType(const QJsonObject &folio, const QString &type)
{
    QJsonArray lignes;
    for (const QJsonValue &l : folio[u"lignes"_s].toArray())
        if (l[u"type"_s] == type)
            lignes.append(l);
    return lignes;
}

// How many widgets of that kind show under parent now.
template <typename W> qsizetype montrees(const QWidget *parent)
{
    const QList<W *> tous = parent->findChildren<W *>();
    return std::count_if(tous.cbegin(), tous.cend(), [](const W *w) { return w->isVisible(); });
}

// Closes the preview or ticket dialog that opened over the window, as the user does once it is read.
template <typename D> void fermerApercu(QWidget *fenetre)
{
    D *apercu = montre<D>(fenetre);
    QVERIFY(apercu);
    apercu->close();
}

// A picture of what the user sees at this point of the day, when BIVORA_SHOTS asks for them.
void photographier(QWidget *vue, const QString &nom)
{
    if (Screenshots::folder().isEmpty())
        return;
    QTest::qWait(100); // the last layout and paint of what just changed
    Screenshots::save(vue, u"journee-"_s + nom);
}

// The pages of a previewed document as pictures, when BIVORA_SHOTS asks for them.
void photographierDocument(QPdfDocument *document, const QString &nom)
{
    if (Screenshots::folder().isEmpty())
        return;
    for (int page = 0; page < document->pageCount(); ++page) {
        const QSize taille = (document->pagePointSize(page) * 1.5).toSize();
        QImage papier(taille, QImage::Format_RGB32);
        papier.fill(Qt::white);
        QPainter(&papier).drawImage(0, 0, document->render(page, taille));
        papier.save(u"%1/journee-%2-%3.png"_s.arg(Screenshots::folder(), nom).arg(page + 1));
    }
}

// The price of an article of the restaurant's menu, as the hotel's catalogue has it.
double prixCarte(const DayHotel &hotel, const QString &nom)
{
    for (const QJsonValue &a : hotel.demo().fixtures().array(u"restauration"_s, u"menu"_s))
        if (a[u"nom"_s] == nom)
            return a[u"prix_vente"_s].toDouble();
    return -1;
}

// The pressing price of a laundry article, as the hotel's tariffs have it.
double tarifPressing(const DayHotel &hotel, const QString &nom)
{
    for (const QJsonValue &a : hotel.demo().fixtures().array(u"pressing"_s, u"catalogue"_s))
        if (a[u"nom"_s] == nom)
            return a[u"tarif_pressing"_s].toDouble();
    return -1;
}

// The one reservation of the day's room.
int reservationDuJour(const DayHotel &hotel)
{
    const QJsonArray reservations = hotel.reservationsDe(DayHotel::chambreDuJour);
    return reservations.size() == 1 ? reservations.first()[u"id"_s].toInt() : 0;
}

} // namespace

class HotelDayTest : public QObject
{
    Q_OBJECT

    Journee *j = nullptr;

    void seConnecter()
    {
        j->app = std::make_unique<BivoraApp>(*j->auth, false);
        j->app->resize(1280, 860);
        j->app->show();
        j->app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j->app.get()));
        QWidget *connexion = j->app->ecranRacine();
        typeAsUser(connexion, u"identifiant"_s, j->hotel.adminLogin());
        typeAsUser(connexion, u"motDePasse"_s, j->hotel.motDePasse());
        clickAsUser(connexion->findChild<BusyButton *>(u"loginButton"_s));
        QTRY_VERIFY(j->fenetre());
    }

    // Front desk, 08:00: the guest booked for two nights in room 12 through the wizard, then checked in.
    void reserverEtAccueillir()
    {
        j->heure(8, 0);
        auto *reservations = j->ouvrir<ReservationsScreen>(u"Hébergements"_s, u"Réservations"_s);
        QVERIFY(reservations);
        QTRY_COMPARE(reservations->findChild<TabPage *>(u"pageChambres"_s)->state(), TabPage::State::Content);
        clickAsUser(reservations->findChild<QPushButton *>(u"nouvelle"_s));
        NouvelleReservationForm *form = nullptr;
        QTRY_VERIFY((form = j->fenetre()->window()->findChild<NouvelleReservationForm *>()) &&
                    form->isVisible());
        auto *suivant = form->findChild<BusyButton *>(u"suivant"_s);
        pickCalendarDate(form, u"dateArrivee"_s, jour);
        pickCalendarDate(form, u"dateDepart"_s, jour.addDays(2));
        clickAsUser(suivant);
        auto *chambres = form->findChild<QAbstractItemView *>(u"chambresListe"_s);
        QTRY_VERIFY(chambres->isVisible() && chambres->model()->rowCount() > 0);
        const int rang = rowStartingWith(chambres, u"Chambre %1,"_s.arg(DayHotel::chambreDuJour));
        QVERIFY(rang >= 0);
        clickCard(chambres, rang);
        clickAsUser(suivant);
        typeAsUser(form, u"rechercheClient"_s, nomClient);
        auto *suggestions = form->findChild<QAbstractItemView *>(u"suggestions"_s);
        QTRY_VERIFY(suggestions->model()->rowCount() > 0);
        clickCard(suggestions, 0);
        clickAsUser(suivant);
        QPointer<NouvelleReservationForm> ouvert(form);
        clickAsUser(suivant);
        QTRY_VERIFY(ouvert.isNull());

        const int id = reservationDuJour(j->hotel);
        QVERIFY(id > 0);
        QCOMPARE(j->hotel.reservation(id)[u"statut"_s], u"confirmee"_s);
        QCOMPARE(j->hotel.reservation(id)[u"client_nom"_s], nomClient);

        // The card of the booking, found by its room, takes the guest in.
        typeAsUser(reservations, u"recherche"_s, DayHotel::chambreDuJour);
        auto *liste = reservations->findChild<CardListView *>(u"listeReservations"_s);
        QTRY_COMPARE(liste->model()->rowCount(), 1);
        QVERIFY(pressCardButton(liste, 0, u"checked_in"_s));
        QTRY_COMPARE(messageShown(reservations), u"Check-in effectué"_s);
        photographier(j->app.get(), u"1-check-in"_s);

        QCOMPARE(j->hotel.reservation(id)[u"statut"_s], u"checked_in"_s);
        QCOMPARE(j->hotel.chambre(DayHotel::chambreDuJour)[u"statut"_s], u"occupee"_s);
        QVERIFY(!j->hotel.sejourDe(id).isEmpty());
        const QJsonArray nuits = j->hotel.folioDe(id)[u"lignes"_s].toArray();
        QCOMPARE(nuits.size(), 2);
        for (const QJsonValue &nuit : nuits) {
            QCOMPARE(nuit[u"type"_s], u"nuitee"_s);
            QCOMPARE(nuit[u"montant"_s].toDouble(), DayHotel::tarifChambreDuJour);
        }
    }

    // Restaurant, 12:30: table 3 for the guest of room 12, two beers and a dish sent to the kitchen; at 13:45
    // the bill is transferred to the room while the waiter leaves for the front desk. The folio's posting
    // is answered 500, then its retry is cut off and recorded late, and the application is closed and
    // started again before anyone knows: the folio holds the bill once.
    void dejeuner()
    {
        j->heure(12, 30);
        QPointer<RestaurantionScreen> resto =
            j->ouvrir<RestaurantionScreen>(u"Restauration"_s, u"Plan de salle"_s);
        QVERIFY(resto);
        auto *plan = montre<QAbstractItemView>(resto, u"planTables"_s);
        QVERIFY(plan);
        QTRY_VERIFY(rowStartingWith(plan, u"Table T3,"_s) >= 0);
        clickCard(plan, rowStartingWith(plan, u"Table T3,"_s));
        auto *ouverture = montre<NouvelleCommandeDialog>(j->fenetre()->window());
        QVERIFY(ouverture);
        auto *chambre = montre<QComboBox>(ouverture, u"chambre"_s);
        QVERIFY(chambre);
        chooseComboItem(ouverture->findChild<QComboBox *>(u"serveur"_s), u"KOUDJO"_s);
        chooseComboItem(chambre, u"Ch. %1 ·"_s.arg(DayHotel::chambreDuJour));
        clickAsUser(ouverture->findChild<QPushButton *>(u"confirmer"_s));

        QPointer<CommandeDetail> fiche = montre<CommandeDetail>(j->fenetre()->window());
        QVERIFY(fiche);
        QTRY_COMPARE(j->hotel.commandesRestaurant().size(), 1);
        const int commande = j->hotel.commandesRestaurant().first()[u"id"_s].toInt();
        QCOMPARE(j->hotel.commandeRestaurant(commande)[u"table_numero"_s], u"T3"_s);
        QCOMPARE(j->hotel.commandeRestaurant(commande)[u"chambre_numero"_s], DayHotel::chambreDuJour);
        clickAsUser(fiche->findChild<QPushButton *>(u"ajouterArticles"_s));
        auto *picker = montre<ArticlePicker>(j->fenetre()->window());
        QVERIFY(picker);
        auto *articles = picker->findChild<CardListView *>(u"articles"_s);
        const QString biere = u"Bière Flag 65 cl"_s, plat = u"Poulet bicyclette braisé"_s;
        for (const QString &article : {biere, biere, plat})
            QVERIFY(pressCardButton(articles, rowStartingWith(articles, article + u','), u"plus"_s));
        clickAsUser(picker->findChild<QPushButton *>(u"ajouterArticles"_s));
        QTRY_COMPARE(j->hotel.commandeRestaurant(commande)[u"lignes"_s].toArray().size(), 2);
        clickAsUser(fiche->findChild<QPushButton *>(u"validerEnvoyer"_s));
        // The kitchen ticket is offered; the kitchen has its own printer today.
        auto *impression = montre<QDialog>(j->fenetre()->window(), u"choixImpression"_s);
        QVERIFY(impression);
        QTest::keyClick(impression, Qt::Key_Escape);
        for (const QJsonValue &ligne : j->hotel.commandeRestaurant(commande)[u"lignes"_s].toArray())
            QCOMPARE(ligne[u"valide"_s].toInt(), 1);

        // 13:45: the bill goes to the room. The close is slow to answer, and the waiter is called to the
        // front desk as soon as "Transférer" is pressed: the run goes on without the restaurant's screen. Its
        // posting is then answered 500 (nothing recorded): the charge is owed to the room.
        j->heure(13, 45);
        j->hotel.panne(u"cloturer_commande_restaurant.php"_s, PannesEcriture::Panne::Retenue);
        j->hotel.panne(u"transferer_vers_folio.php"_s, PannesEcriture::Panne::Erreur);
        clickAsUser(fiche->findChild<QPushButton *>(u"transfertChambre"_s));
        auto *transfert = montre<TransfertChambreDialog>(j->fenetre()->window());
        QVERIFY(transfert);
        auto *piece = montre<QComboBox>(transfert, u"chambre"_s);
        QVERIFY(piece);
        QVERIFY(piece->currentText().startsWith(u"Ch. %1 ·"_s.arg(DayHotel::chambreDuJour)));
        clickAsUser(transfert->findChild<QPushButton *>(u"transferer"_s));
        QTRY_COMPARE(j->hotel.server().heldCount(u"cloturer_commande_restaurant.php"_s), 1);
        QVERIFY(j->ouvrir<ReservationsScreen>(u"Hébergements"_s, u"Réservations"_s));
        QTRY_VERIFY(resto.isNull());
        j->hotel.server().release(u"cloturer_commande_restaurant.php"_s);
        const QString cle = RestaurantService::cleRun(commande);
        QTRY_VERIFY(j->hotel.ecritures(u"transferer_vers_folio.php"_s) == 1 &&
                    !j->auth->runs().inFlight(cle));
        QCOMPARE(j->hotel.commandeRestaurant(commande)[u"statut"_s], u"payee"_s);
        const int reservation = reservationDuJour(j->hotel);
        QVERIFY(lignesDuType(j->hotel.folioDe(reservation), u"restaurant"_s).isEmpty());

        // Back at the restaurant: the posting is still owed to the room, and offered.
        resto = j->ouvrir<RestaurantionScreen>(u"Restauration"_s, u"Plan de salle"_s);
        QVERIFY(resto);
        // The bar of owed postings is drawn anew as it changes: its button is taken as it shows.
        const QString reessayer = u"reessayerReport_%1"_s.arg(commande);
        QVERIFY(montre<QPushButton>(resto, reessayer));
        photographier(j->app.get(), u"2-report-en-attente"_s);

        // The retry's connection is cut and the server, slow, records the line only after the client has
        // read the folio back: the outcome is unknown, and the workstation is switched off.
        j->hotel.panne(u"transferer_vers_folio.php"_s, PannesEcriture::Panne::Lente);
        clickAsUser(montre<QPushButton>(resto, reessayer));
        QTRY_VERIFY(
            messageShown(resto).startsWith(u"Report sur la chambre 12 non confirmé : Résultat inconnu"_s));
        relancer();
        j->hotel.finirLesEcrituresLentes();

        // 14:00, the application started again: the restaurant offers to check the posting, never to send
        // it again; the check finds the line.
        j->heure(14, 0);
        resto = j->ouvrir<RestaurantionScreen>(u"Restauration"_s, u"Plan de salle"_s);
        QVERIFY(resto);
        const QString verifier = u"verifierReport_%1"_s.arg(commande);
        QVERIFY(montre<QPushButton>(resto, verifier));
        QVERIFY(!resto->findChild<QPushButton *>(reessayer));
        clickAsUser(montre<QPushButton>(resto, verifier));
        QTRY_COMPARE(messageShown(resto), u"Commande transférée sur chambre 12"_s);
        QTRY_VERIFY(!resto->findChild<QWidget *>(u"reportsChambre"_s)->isVisible());

        const QJsonObject payee = j->hotel.commandeRestaurant(commande);
        QCOMPARE(payee[u"statut"_s], u"payee"_s);
        QCOMPARE(payee[u"mode_reglement"_s], u"chambre"_s);
        QCOMPARE(payee[u"montant_total"_s].toDouble(),
                 2 * prixCarte(j->hotel, biere) + prixCarte(j->hotel, plat));
        QCOMPARE(j->hotel.ecritures(u"cloturer_commande_restaurant.php"_s), 1);
        QCOMPARE(j->hotel.ecritures(u"transferer_vers_folio.php"_s), 2);
        const QJsonArray lignes = lignesDuType(j->hotel.folioDe(reservation), u"restaurant"_s);
        QCOMPARE(lignes.size(), 1);
        QCOMPARE(lignes.first()[u"montant"_s].toDouble(), payee[u"montant_total"_s].toDouble());
    }

    // The application closed and started again on the same workstation (its preferences kept): the session
    // saved at sign-in opens on the dashboard.
    void relancer()
    {
        // The workstation's options name its hotel; a staff sign-in keeps it for its session only.
        QVERIFY(j->auth->hotelId());
        j->prefs.set(u"hotel_id"_s, *j->auth->hotelId());
        j->app.reset();
        j->auth = std::make_unique<AuthService>();
        j->auth->chargerSession();
        j->app = std::make_unique<BivoraApp>(*j->auth, false);
        j->app->resize(1280, 860);
        j->app->show();
        j->app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j->app.get()));
        QTRY_VERIFY(j->fenetre());
    }

    // Laundry, 14:30: two shirts of the guest of room 12 for pressing, treated, then billed to the room at
    // 17:00 while the user leaves the laundry; then delivered to the room.
    void pressing()
    {
        j->heure(14, 30);
        auto *ecran = j->ouvrir<PressingScreen>(u"Autres services"_s, u"Pressing"_s);
        QVERIFY(ecran);
        clickAsUser(montre<QPushButton>(ecran, u"nouvelle"_s));
        auto *depot = montre<NouvelleCommandePressingDialog>(j->fenetre()->window());
        QVERIFY(depot);
        auto *chambre = montre<QComboBox>(depot, u"chambre"_s);
        QVERIFY(chambre);
        chooseComboItem(chambre, u"Ch. %1 —"_s.arg(DayHotel::chambreDuJour));
        QWidget *chemise = nullptr;
        for (QWidget *ligne : depot->findChildren<QFrame *>(QRegularExpression(u"^article_\\d+$"_s)))
            for (QLabel *nom : ligne->findChildren<QLabel *>())
                if (nom->text() == u"Chemise"_s)
                    chemise = ligne;
        QVERIFY(chemise);
        const QString nomLigne = chemise->objectName();
        // Each press lays the list out anew: the next press waits for the row to show again.
        for (int fois = 0; fois < 2; ++fois)
            clickAsUser(montre<QToolButton>(montre<QWidget>(depot, nomLigne), u"plus"_s));
        clickAsUser(depot->submitButton());
        QTRY_COMPARE(j->hotel.commandesPressing().size(), 1);
        fermerApercu<PdfPreviewDialog>(j->fenetre()->window());
        const QJsonObject deposee = j->hotel.commandesPressing().first().toObject();
        const int id = deposee[u"id"_s].toInt();
        QCOMPARE(deposee[u"chambre_numero"_s], DayHotel::chambreDuJour);

        // One step at a time on the order's sheet, each opened from its card.
        const auto etape = [&](const QString &bouton, bool fermeLaFiche = true) {
            // The sheet of the step before is gone, and the user waits for the card to show the order as the
            // server now holds it (the list is read again after each step) before opening it.
            QTRY_VERIFY(!montrees<CommandeDetailSheet>(j->fenetre()->window()));
            const QJsonObject tenue = j->hotel.commandesPressing().first().toObject();
            QTRY_VERIFY(std::ranges::any_of(ecran->commandes(), [&](const CommandePressing &c) {
                return c.id == id && c.statut == tenue[u"statut"_s].toString() &&
                       c.factureeChambre == (tenue[u"facturee_chambre"_s].toInt() == 1);
            }));
            QWidget *carte = montre<QWidget>(ecran, u"carte_%1"_s.arg(id));
            QVERIFY(carte);
            clickAsUser(carte);
            QPointer<CommandeDetailSheet> fiche = montre<CommandeDetailSheet>(j->fenetre()->window());
            QVERIFY(fiche);
            clickAsUser(fiche->findChild<QPushButton *>(bouton));
            // The sheet goes as its action starts, or stays under the dialog the action opens.
            if (fermeLaFiche)
                QTRY_VERIFY(fiche.isNull() || !fiche->isVisible());
        };
        etape(u"demarrer"_s);
        QTRY_COMPARE(j->hotel.commandesPressing().first()[u"statut"_s], u"en_traitement"_s);
        etape(u"marquerPret"_s);
        QTRY_COMPARE(j->hotel.commandesPressing().first()[u"statut"_s], u"pret"_s);

        // 17:00: billed to the room. The folio's posting is slow to answer, and the laundry is left for the
        // front desk while it is out; the billing goes on, and the laundry opened again shows it done.
        j->heure(17, 0);
        const int postes = j->hotel.ecritures(u"transferer_vers_folio.php"_s);
        j->hotel.panne(u"transferer_vers_folio.php"_s, PannesEcriture::Panne::Retenue);
        etape(u"facturer"_s, false);
        auto *folio = montre<FormDialog>(j->fenetre()->window(), u"choisirChambreDialog"_s);
        QVERIFY(folio);
        auto *piece = montre<QComboBox>(folio, u"chambre"_s);
        QVERIFY(piece);
        chooseComboItem(piece, u"Ch. %1 —"_s.arg(DayHotel::chambreDuJour));
        clickAsUser(folio->submitButton());
        QTRY_COMPARE(j->hotel.server().heldCount(u"transferer_vers_folio.php"_s), 1);
        QPointer<PressingScreen> quitte(ecran);
        QVERIFY(j->ouvrir<ReservationsScreen>(u"Hébergements"_s, u"Réservations"_s));
        QTRY_VERIFY(quitte.isNull());
        j->hotel.server().release(u"transferer_vers_folio.php"_s);
        QTRY_COMPARE(j->hotel.commandesPressing().first()[u"facturee_chambre"_s].toInt(), 1);
        QTRY_VERIFY(!j->auth->runs().run(PressingService::cleRun(id)));
        QCOMPARE(j->hotel.ecritures(u"transferer_vers_folio.php"_s), postes + 1);
        ecran = j->ouvrir<PressingScreen>(u"Autres services"_s, u"Pressing"_s);
        QVERIFY(ecran);

        etape(u"livrer"_s);
        QTRY_COMPARE(j->hotel.commandesPressing().first()[u"statut"_s], u"livre"_s);
        const QJsonObject livree = j->hotel.commandesPressing().first().toObject();
        QCOMPARE(livree[u"mode_reglement"_s], u"chambre"_s);
        QCOMPARE(livree[u"montant_total"_s].toDouble(), 2 * tarifPressing(j->hotel, u"Chemise"_s));
        const QJsonArray lignes =
            lignesDuType(j->hotel.folioDe(reservationDuJour(j->hotel)), u"blanchisserie"_s);
        QCOMPARE(lignes.size(), 1);
        QCOMPARE(lignes.first()[u"type"_s], u"blanchisserie"_s);
        QCOMPARE(lignes.first()[u"montant"_s].toDouble(), livree[u"montant_total"_s].toDouble());
    }

    // Pool, 16:00: a visitor from outside comes in, and at 17:30 leaves and pays the day's entry in cash at
    // the gate.
    void piscine()
    {
        j->heure(16, 0);
        auto *ecran = j->ouvrir<LoisirstScreen>(u"Autres services"_s, u"Piscine"_s);
        QVERIFY(ecran);
        clickAsUser(montre<QPushButton>(ecran, u"nouvelleEntree"_s));
        auto *entree = montre<NouvelleEntreeDialog>(j->fenetre()->window());
        QVERIFY(entree);
        clickAsUser(entree->findChild<QWidget *>(u"origine_externe"_s));
        typeAsUser(entree, u"nomClient"_s, u"MOREL Camille"_s);
        clickAsUser(entree->submitButton());
        QTRY_COMPARE(j->hotel.entreesPiscine().size(), 1);
        fermerApercu<TicketDialog>(j->fenetre()->window());
        QCOMPARE(j->hotel.periode(u"piscine"_s)[u"nb_transactions"_s].toInt(), 0);

        j->heure(17, 30);
        auto *presents = ecran->findChild<PiscineTab *>()->presents()->vue();
        QTRY_COMPARE(presents->model()->rowCount(), 1);
        QVERIFY(pressCardButton(presents, rowStartingWith(presents, u"MOREL Camille"_s), u"sortie"_s));
        auto *sortie = montre<ReglementLoisirDialog>(j->fenetre()->window());
        QVERIFY(sortie);
        clickAsUser(sortie->findChild<FilterChips *>(u"modesReglement"_s)->chip(u"especes"_s));
        clickAsUser(sortie->submitButton());
        QTRY_COMPARE(j->hotel.entreesPiscine().first()[u"statut"_s], u"sorti"_s);
        fermerApercu<TicketDialog>(j->fenetre()->window());
        QTRY_COMPARE(presents->model()->rowCount(), 0);
        const QJsonObject acces = j->hotel.entreesPiscine().first().toObject();
        QCOMPARE(acces[u"client_nom"_s], u"MOREL Camille"_s);
        QCOMPARE(acces[u"type_client"_s], u"externe"_s);
        QCOMPARE(acces[u"mode_reglement"_s], u"especes"_s);
        QCOMPARE(acces[u"tarif"_s].toDouble(),
                 j->hotel.demo().fixtures().object(u"tarifs_piscine"_s)[u"tarif_externe"_s].toDouble());
        QCOMPARE(j->hotel.periode(u"piscine"_s)[u"nb_transactions"_s].toInt(), 1);
    }

    // The text of every page of the document a preview shows, once it shows it.
    static QString texteApercu(PdfPreviewDialog *apercu)
    {
        if (!QTest::qWaitFor([apercu] { return apercu->document() && apercu->document()->pageCount() > 0; }))
            return {};
        QString texte;
        for (int page = 0; page < apercu->document()->pageCount(); ++page)
            texte += PdfReadBack::plain(apercu->document()->getAllText(page).text()) + u'\n';
        return texte;
    }

    // Front desk, 19:00: the guest leaves. The invoice lists the nights, the lunch and the laundry with
    // the regime's taxes; 40 000 is paid in cash and the rest left on credit with the administrator's
    // password. The folio's closing is refused once: the desk validates again, and the folio holds one
    // payment and the stay one receivable.
    void depart()
    {
        j->heure(19, 0);
        auto *reservations = j->ouvrir<ReservationsScreen>(u"Hébergements"_s, u"Réservations"_s);
        QVERIFY(reservations);
        QTRY_COMPARE(reservations->findChild<TabPage *>(u"pageChambres"_s)->state(), TabPage::State::Content);
        typeAsUser(reservations, u"recherche"_s, DayHotel::chambreDuJour);
        auto *liste = reservations->findChild<CardListView *>(u"listeReservations"_s);
        QTRY_COMPARE(liste->model()->rowCount(), 1);
        QVERIFY(pressCardButton(liste, 0, u"checked_out"_s));
        auto *checkout = montre<CheckoutSejourDialog>(j->fenetre()->window());
        QVERIFY(checkout);
        auto *onglets = montre<QTabWidget>(checkout, u"onglets"_s);
        QVERIFY(onglets);

        clickTab(onglets->tabBar(), 1);
        clickAsUser(montre<QPushButton>(checkout, u"voirFacture"_s));
        auto *apercu = montre<PdfPreviewDialog>(j->fenetre()->window());
        QVERIFY(apercu);
        const QString facture = texteApercu(apercu);
        photographierDocument(apercu->document(), u"3-facture"_s);
        apercu->close();
        const int reservation = reservationDuJour(j->hotel);
        verifierFacture(facture, j->hotel.folioDe(reservation));
        if (QTest::currentTestFailed())
            return;

        clickTab(onglets->tabBar(), 2);
        auto *modes = montre<FilterChips>(checkout, u"modesPaiement"_s);
        QVERIFY(modes);
        clickAsUser(modes->chip(u"credit"_s));
        typeAsUser(checkout, u"montantRecu"_s, u"40000"_s);
        typeAsUser(checkout, u"adminLogin"_s, j->hotel.adminLogin());
        typeAsUser(checkout, u"adminMotPasse"_s, j->hotel.motDePasse());
        photographier(checkout, u"4-checkout-credit"_s);
        j->hotel.panne(u"cloturer_folio.php"_s, PannesEcriture::Panne::Refusee);
        clickAsUser(montre<QPushButton>(checkout, u"enregistrerCredit"_s));
        auto *erreur = checkout->findChild<ErrorBox *>(u"erreurCheckout"_s);
        QTRY_VERIFY(erreur->message().contains(u"Refusé pour le test"_s));
        QVERIFY(erreur->message().contains(u"Déjà enregistré"_s));
        photographier(checkout, u"5-checkout-cloture-refusee"_s);
        QCOMPARE(j->hotel.folioDe(reservation)[u"statut"_s], u"ouvert"_s);
        // The invoice now shows the cash paid, the rest left owed.
        clickTab(onglets->tabBar(), 1);
        clickAsUser(montre<QPushButton>(checkout, u"voirFacture"_s));
        apercu = montre<PdfPreviewDialog>(j->fenetre()->window());
        QVERIFY(apercu);
        const QString payee = texteApercu(apercu);
        apercu->close();
        double paye = 0;
        for (const QJsonValue &p : j->hotel.folioDe(reservation)[u"paiements"_s].toArray())
            paye += p[u"montant"_s].toDouble();
        QCOMPARE(paye, 40000.0);
        for (const QString &attendu :
             {u"Total payé "_s + Formatters::montant(paye),
              u"Solde restant "_s + Formatters::montant(aPayer(j->hotel.folioDe(reservation)) - paye)})
            QVERIFY2(payee.contains(PdfReadBack::plain(attendu)), qPrintable(attendu + u"\n"_s + payee));
        clickTab(onglets->tabBar(), 2);

        // What is left to do is done once more; what the server holds is not sent again.
        QPointer<CheckoutSejourDialog> ouvert(checkout);
        for (const QString &bouton : {u"enregistrerCredit"_s, u"validerCheckout"_s})
            if (auto *b = checkout->findChild<QPushButton *>(bouton); b && b->isVisible()) {
                clickAsUser(b);
                break;
            }
        QTRY_VERIFY(ouvert.isNull() || !ouvert->isVisible());
        QTRY_COMPARE(messageShown(reservations), u"Check-out effectué — folio clôturé"_s);

        const QJsonObject folio = j->hotel.folioDe(reservation);
        QCOMPARE(folio[u"statut"_s], u"cloture"_s);
        const QJsonArray paiements = folio[u"paiements"_s].toArray();
        QCOMPARE(paiements.size(), 1);
        QCOMPARE(paiements.first()[u"mode"_s], u"especes"_s);
        QCOMPARE(paiements.first()[u"montant"_s].toDouble(), 40000.0);
        const QJsonArray creances = j->hotel.creancesDe(u"hebergement"_s, reservation);
        QCOMPARE(creances.size(), 1);
        QCOMPARE(creances.first()[u"montant_total"_s].toDouble(), aPayer(folio) - 40000.0);
        QCOMPARE(creances.first()[u"autorise_par"_s], j->hotel.adminLogin());
        QCOMPARE(j->hotel.reservation(reservation)[u"statut"_s], u"checked_out"_s);
        QCOMPARE(j->hotel.chambre(DayHotel::chambreDuJour)[u"statut"_s], u"sale"_s);
        QVERIFY(!j->hotel.sejourDe(reservation)[u"date_sortie"_s].toString().isEmpty());

        // Housekeeping sees the room to clean.
        chooseMenuEntry(j->fenetre(), u"Housekeeping"_s, u"Chambres"_s);
        auto *grille = montre<QAbstractItemView>(j->fenetre(), u"grilleChambres"_s);
        QVERIFY(grille);
        const QString carte = u"Ch. %1,"_s.arg(DayHotel::chambreDuJour);
        QTRY_VERIFY(rowStartingWith(grille, carte) >= 0);
        QVERIFY(grille->model()
                    ->index(rowStartingWith(grille, carte), 0)
                    .data()
                    .toString()
                    .endsWith(u", Sale"_s));
    }

    // What a folio asks of its guest: its lines, with the tourist tax of each night on top.
    double aPayer(const QJsonObject &folio) const
    {
        double total = 0;
        for (const QJsonValue &l : folio[u"lignes"_s].toArray())
            total += l[u"montant"_s].toDouble();
        return total + nuits(folio) * hotelConfig()[u"tdt"_s].toDouble();
    }
    static int nuits(const QJsonObject &folio)
    {
        return int(QDate::fromString(folio[u"date_arrivee"_s].toString(), Qt::ISODate)
                       .daysTo(QDate::fromString(folio[u"date_depart"_s].toString(), Qt::ISODate)));
    }
    QJsonObject hotelConfig() const
    {
        return j->hotel.demo().fixtures().object(u"parametres"_s)[u"hotel"_s].toObject();
    }

    // The invoice holds each line of the folio, and the regime's taxes on them: under "RNI", with prices
    // that include the tax, the rooms and the restaurant at the lodging rate, the other services at the
    // other rate, and the tourist tax of each night on top.
    void verifierFacture(const QString &facture, const QJsonObject &folio)
    {
        const QJsonObject config = hotelConfig();
        QCOMPARE(config[u"regime_fiscal"_s], u"RNI"_s);
        const auto montant = [](double m) { return PdfReadBack::plain(Formatters::montant(m)); };
        QStringList attendus;
        QHash<double, double> parTaux;
        double ttc = 0;
        for (const QJsonValue &l : folio[u"lignes"_s].toArray()) {
            const QString type = l[u"type"_s].toString();
            attendus << FolioLigne::fromJson(l.toObject()).typeLabel() + u' ' +
                            l[u"description"_s].toString();
            const bool hebergement = type == u"nuitee"_s || type == u"restaurant"_s;
            parTaux[(hebergement ? config[u"tva_hebergement"_s] : config[u"tva_autres"_s]).toDouble()] +=
                l[u"montant"_s].toDouble();
            ttc += l[u"montant"_s].toDouble();
        }
        QCOMPARE(folio[u"lignes"_s].toArray().size(), 4);
        const double tdt = nuits(folio) * config[u"tdt"_s].toDouble();
        for (auto it = parTaux.cbegin(); it != parTaux.cend(); ++it) {
            const double ht = std::round(it.value() / (1 + it.key() / 100));
            attendus << u"TVA (%1 %) %2"_s.arg(it.key()).arg(montant(it.value() - ht));
        }
        attendus << u"TDT (%1 × %2 nuit(s)) %3"_s.arg(montant(config[u"tdt"_s].toDouble()).chopped(5))
                        .arg(nuits(folio))
                        .arg(montant(tdt))
                 << u"TOTAL TTC "_s + montant(ttc) << u"TOTAL À PAYER "_s + montant(aPayer(folio));
        for (const QString &attendu : std::as_const(attendus))
            QVERIFY2(facture.contains(PdfReadBack::plain(attendu)), qPrintable(attendu + u"\n"_s + facture));
    }

    // A payment as a till sees it: its amount and the mode it counts it under.
    using Encaissement = std::pair<double, QString>;

    // What each department took today, from what the server holds of the day: the payments on the
    // guest's folio, the lunch and the laundry charged to the room, the visitor's pool entry.
    QHash<QString, QList<Encaissement>> encaissementsDuJour() const
    {
        QHash<QString, QList<Encaissement>> du;
        const QJsonObject folio = j->hotel.folioDe(reservationDuJour(j->hotel));
        for (const QJsonValue &p : folio[u"paiements"_s].toArray())
            du[u"hebergement"_s].append({p[u"montant"_s].toDouble(), p[u"mode"_s].toString()});
        for (const QJsonValue &c : j->hotel.commandesRestaurant())
            if (c[u"mode_reglement"_s] == u"chambre"_s)
                du[u"restaurant"_s].append({c[u"montant_total"_s].toDouble(), u"transfert"_s});
        for (const QJsonValue &c : j->hotel.commandesPressing())
            du[u"pressing"_s].append(
                {c[u"montant_total"_s].toDouble(), c[u"mode_reglement"_s] == u"chambre"_s
                                                       ? u"transfert"_s
                                                       : c[u"mode_reglement"_s].toString()});
        for (const QJsonValue &a : j->hotel.entreesPiscine())
            du[u"piscine"_s].append({a[u"tarif"_s].toDouble(), a[u"mode_reglement"_s].toString()});
        return du;
    }

    // Night, 23:00: each department's till shows the day's payments, and is closed with what the cashier
    // counts, which is what was taken in cash, by mobile money and by card: the closing leaves no gap.
    void arretsDeCaisse()
    {
        j->heure(23, 0);
        const QHash<QString, QList<Encaissement>> attendus = encaissementsDuJour();
        QCOMPARE(attendus.value(u"hebergement"_s), (QList<Encaissement>{{40000.0, u"especes"_s}}));
        const QList<std::pair<QString, QString>> caisses{{u"hebergement"_s, u"Hébergement"_s},
                                                         {u"restaurant"_s, u"Restauration"_s},
                                                         {u"pressing"_s, u"Pressing"_s},
                                                         {u"piscine"_s, u"Piscine"_s},
                                                         {u"jeux"_s, u"Jeux"_s},
                                                         {u"salle_conference"_s, u"Salles de conf."_s}};
        // The receivable of the day is among the cash desk's, with what is left to collect.
        const QJsonObject creance =
            j->hotel.creancesDe(u"hebergement"_s, reservationDuJour(j->hotel)).first().toObject();
        chooseMenuEntry(j->fenetre(), u"Caisse"_s, u"Créances"_s);
        auto *creances = montre<QAbstractItemView>(j->fenetre(), u"listeCreances"_s);
        QVERIFY(creances);
        const QString carte = creance[u"client_nom"_s].toString() + u',';
        QTRY_VERIFY(rowStartingWith(creances, carte) >= 0);
        QVERIFY(creances->model()
                    ->index(rowStartingWith(creances, carte), 0)
                    .data()
                    .toString()
                    .endsWith(u"restant "_s + Formatters::montant(creance[u"montant_total"_s].toDouble())));

        for (const auto &[service, entree] : caisses) {
            const QJsonObject periode = j->hotel.periode(service);
            QList<Encaissement> pris;
            for (const QJsonValue &t : periode[u"transactions"_s].toArray())
                pris.append({t[u"montant"_s].toDouble(), t[u"mode_reglement"_s].toString()});
            QCOMPARE(pris, attendus.value(service));

            chooseMenuEntry(j->fenetre(), u"Caisse"_s, entree);
            auto *caisse = montre<ServiceArretTab>(j->fenetre(), u"serviceArretTab_"_s + service);
            QVERIFY2(caisse, qPrintable(service));
            auto *liste = caisse->findChild<CardListView *>(u"transactions"_s);
            auto *faire = caisse->findChild<QPushButton *>(u"faireArret"_s);
            if (pris.isEmpty()) {
                QVERIFY(montre<QWidget>(caisse, u"aucuneTransaction"_s));
                QVERIFY(!faire->isEnabled());
                continue;
            }
            QTRY_COMPARE(liste->model()->rowCount(), pris.size());
            // The till's figures are the period's, as the server counts it.
            for (const auto &[label, cle] :
                 {std::pair{u"Espèces"_s, u"sys_especes"_s}, std::pair{u"Mobile"_s, u"sys_mobile"_s},
                  std::pair{u"Carte"_s, u"sys_carte"_s}, std::pair{u"Chambre"_s, u"sys_transfert"_s}})
                QCOMPARE(caisse->findChild<KpiFigure *>(u"total_"_s + label)->value(),
                         Formatters::montant(periode[cle].toDouble()));
            photographier(j->app.get(), u"6-caisse-"_s + service);

            QHash<QString, double> compte; // what the cashier counts, by mode
            for (const auto &[montant, mode] : std::as_const(pris))
                compte[mode] += montant;
            clickAsUser(faire);
            QPointer<FaireArretDialog> arret = montre<FaireArretDialog>(j->fenetre()->window());
            QVERIFY(arret);
            for (const QString &mode : {u"especes"_s, u"mobile_money"_s, u"carte"_s})
                typeAsUser(arret, u"cpt_"_s + mode, QString::number(compte.value(mode)));
            // The dialog compares the count with the period the server holds once it has read it.
            QTRY_VERIFY(arret->submitButton()->isEnabled());
            photographier(arret, u"7-arret-"_s + service);
            for (const QString &mode : {u"especes"_s, u"mobile_money"_s, u"carte"_s})
                QCOMPARE(PdfReadBack::plain(arret->findChild<QLabel *>(u"ecart_"_s + mode)->text()),
                         u"+0 FCFA"_s);
            clickAsUser(arret->submitButton());
            QTRY_VERIFY(arret.isNull() || !arret->isVisible());

            const QJsonArray arrets = j->hotel.arretsDuJour(service);
            QCOMPARE(arrets.size(), 1);
            const QJsonObject a = arrets.first().toObject();
            for (const auto &[cle, mode] :
                 {std::pair{u"especes"_s, u"especes"_s}, std::pair{u"mobile"_s, u"mobile_money"_s},
                  std::pair{u"carte"_s, u"carte"_s}}) {
                QCOMPARE(a[u"cnt_"_s + cle].toDouble(), compte.value(mode));
                QCOMPARE(a[u"sys_"_s + cle].toDouble(), compte.value(mode));
                QCOMPARE(a[u"ecart_"_s + cle].toDouble(), 0.0);
            }
            QCOMPARE(a[u"sys_transfert"_s].toDouble(), compte.value(u"transfert"_s));
            QCOMPARE(a[u"nb_transactions"_s].toInt(), pris.size());
            // The till starts afresh.
            QCOMPARE(j->hotel.periode(service)[u"nb_transactions"_s].toInt(), 0);
        }
    }

private Q_SLOTS:
    void init() { j = new Journee; }
    void cleanup()
    {
        delete j;
        j = nullptr;
    }

    void aDayOfTheHotelReachesTheFolioTheInvoiceAndTheTills()
    {
        for (void (HotelDayTest::*etape)() :
             {&HotelDayTest::seConnecter, &HotelDayTest::reserverEtAccueillir, &HotelDayTest::dejeuner,
              &HotelDayTest::pressing, &HotelDayTest::piscine, &HotelDayTest::depart,
              &HotelDayTest::arretsDeCaisse}) {
            (this->*etape)();
            if (QTest::currentTestFailed())
                return;
        }
    }
};

} // namespace HotelDayTests

QTEST_MAIN(HotelDayTests::HotelDayTest)
#include "hotel_day_test.moc"
