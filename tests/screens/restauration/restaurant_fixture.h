// The restaurant screen against the fake server: a small restaurant of tables, orders and menu, the
// verbs a test needs to drive the screen, and what the server and the message bar show.
#pragma once

#include "base/formatters.h"
#include "screens/restauration/restaurant_actions.h"
#include "screens/restauration/restaurant_store.h"
#include "screens/restauration/restaurantion_screen.h"
#include "services/facturation_service.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "widgets/message_bar.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

namespace restaurant {

// commande_id is sent as null for a table with no order, and the capacity is 4 unless given.
inline QJsonObject table(int id, const QString &numero, const QString &zone, const QString &statut,
                         std::optional<int> commandeId = std::nullopt, int capacite = 4)
{
    return {{u"id"_s, id},
            {u"numero"_s, numero},
            {u"capacite"_s, capacite},
            {u"zone"_s, zone},
            {u"statut"_s, statut},
            {u"commande_id"_s, commandeId ? QJsonValue(*commandeId) : QJsonValue()}};
}

// valide goes out as 1 or 0, as the server's integers, and the line status defaults to en_attente.
inline QJsonObject ligne(int id, int articleId, const QString &nom, const QString &categorie, int quantite,
                         double prix, bool valide, const QString &statut = u"en_attente"_s)
{
    return {{u"id"_s, id},
            {u"article_id"_s, articleId},
            {u"article_nom"_s, nom},
            {u"categorie"_s, categorie},
            {u"quantite"_s, quantite},
            {u"prix_unitaire"_s, prix},
            {u"statut"_s, statut},
            {u"valide"_s, valide ? 1 : 0}};
}

// table_id is null for an order on no table. The keys in autres are inserted last and replace the
// defaults, so a test can set a room, a client or a payment date.
inline QJsonObject commande(int id, std::optional<int> tableId, const QString &tableNumero,
                            const QJsonArray &lignes, const QString &statut = u"ouverte"_s,
                            const QString &creeA = u"2026-03-01 08:48:00"_s, const QJsonObject &autres = {})
{
    QJsonObject c{{u"id"_s, id},
                  {u"table_id"_s, tableId ? QJsonValue(*tableId) : QJsonValue()},
                  {u"table_numero"_s, tableNumero},
                  {u"serveur_nom"_s, u"SOW Awa"_s},
                  {u"statut"_s, statut},
                  {u"created_at"_s, creeA},
                  {u"lignes"_s, lignes}};
    for (auto it = autres.begin(); it != autres.end(); ++it)
        c.insert(it.key(), it.value());
    return c;
}

// disponible goes out as 1 or 0, and description is always null.
inline QJsonObject article(int id, const QString &nom, const QString &categorie, double prix,
                           bool disponible = true)
{
    return {{u"id"_s, id},
            {u"nom"_s, nom},
            {u"categorie"_s, categorie},
            {u"prix_vente"_s, prix},
            {u"disponible"_s, disponible ? 1 : 0},
            {u"description"_s, QJsonValue()}};
}

// One article per category. Salade (5) is marked unavailable.
inline QJsonArray menu()
{
    return {article(1, u"Bière Flag"_s, u"boisson"_s, 1000), article(2, u"Poulet braisé"_s, u"plat"_s, 4500),
            article(3, u"Piña colada"_s, u"cocktail"_s, 3000), article(4, u"Frites"_s, u"snack"_s, 1500),
            article(5, u"Salade"_s, u"entree"_s, 2500, false)};
}

// Table 1 of the main room holds order 1 (three articles, opened at 08:48); tables 2 and 3 are free.
inline QJsonObject aggregat(QJsonArray tables = {}, QJsonArray commandes = {}, QJsonValue numerotees = true)
{
    // Each default table has a different zone or status, and T3 seats 6.
    if (tables.isEmpty())
        tables = {table(1, u"T1"_s, u"salle"_s, u"occupee"_s, 1), table(2, u"T2"_s, u"salle"_s, u"libre"_s),
                  table(3, u"T3"_s, u"terrasse"_s, u"libre"_s, std::nullopt, 6),
                  table(4, u"T4"_s, u"bar"_s, u"reservee"_s),
                  table(5, u"T5"_s, u"jardin"_s, u"hors_service"_s)};
    if (commandes.isEmpty())
        commandes = {commande(1, 1, u"T1"_s,
                              {ligne(11, 1, u"Bière Flag"_s, u"boisson"_s, 2, 1000, true, u"servi"_s),
                               ligne(12, 2, u"Poulet braisé"_s, u"plat"_s, 1, 4500, false)})};
    // numerotees is a QJsonValue, so a test can send a value other than a bool.
    return {{u"tables"_s, tables},
            {u"commandes"_s, commandes},
            {u"menu"_s, menu()},
            {u"tables_numerotees"_s, numerotees}};
}

// The hotel settings returned by get_parametres.php. The keys in autres replace or add to name,
// phone and currency.
inline QJsonObject hotel(const QJsonObject &autres = {})
{
    QJsonObject h{
        {u"nom"_s, u"Hôtel du Lac"_s}, {u"telephone"_s, u"+229 21 00 00 00"_s}, {u"devise"_s, u"FCFA"_s}};
    for (auto it = autres.begin(); it != autres.end(); ++it)
        h.insert(it.key(), it.value());
    return h;
}

// Rooms 12 and 14, under reservations 42 and 43. chambre12() is the first entry as a struct.
inline QJsonArray chambresOccupees()
{
    return {QJsonObject{{u"reservation_id"_s, 42},
                        {u"chambre_numero"_s, u"12"_s},
                        {u"client_nom"_s, u"KABORE"_s},
                        {u"client_prenom"_s, u"Awa"_s}},
            QJsonObject{{u"reservation_id"_s, 43},
                        {u"chambre_numero"_s, u"14"_s},
                        {u"client_nom"_s, u"DIALLO"_s},
                        {u"client_prenom"_s, u"Moussa"_s}}};
}

inline ChambreOccupee chambre12()
{
    return ChambreOccupee{
        .reservationId = 42, .chambreNumero = u"12"_s, .clientNom = u"KABORE"_s, .clientPrenom = u"Awa"_s};
}

// The day's history as the server has it: these orders, with their statuses.
inline FakeReply historique(const QJsonArray &commandes)
{
    // All three totals are zero, so only the orders and their statuses matter.
    return FakeReply::success(QJsonObject{{u"commandes"_s, commandes},
                                          {u"total_sur_place"_s, 0},
                                          {u"total_chambre"_s, 0},
                                          {u"total_annule"_s, 0}});
}

// The folio of reservation 42 (room 12), with a line for each bill posted to it (its description), of that
// amount. As the protocol's folio line, it carries no posting reference.
inline FakeReply folio(const QStringList &descriptions = {}, double montant = 2000)
{
    // The first line is always the night at 25000. Each description adds a restaurant line whose
    // id follows the count, so two descriptions give ids 2 and 3, each of montant.
    QJsonArray lignes{QJsonObject{{u"id"_s, 1},
                                  {u"type"_s, u"nuitee"_s},
                                  {u"description"_s, u"Nuitée"_s},
                                  {u"quantite"_s, 1},
                                  {u"prix_unitaire"_s, 25000},
                                  {u"montant"_s, 25000}}};
    for (const QString &description : descriptions)
        lignes.append(QJsonObject{{u"id"_s, 1 + lignes.size()},
                                  {u"type"_s, u"restaurant"_s},
                                  {u"description"_s, description},
                                  {u"quantite"_s, 1},
                                  {u"prix_unitaire"_s, montant},
                                  {u"montant"_s, montant}});
    return FakeReply::success(QJsonObject{{u"id"_s, 7},
                                          {u"reservation_id"_s, 42},
                                          {u"chambre_numero"_s, u"12"_s},
                                          {u"lignes"_s, lignes},
                                          {u"paiements"_s, QJsonArray()}});
}

// The line the bill of order 1 on table T1 leaves on the folio.
inline const QString factureT1 = u"Restaurant — T1 (KABORE Awa)"_s;

// A raw reply with status "success" and the keys in autres beside it, sent through FakeReply::json
// rather than wrapped by FakeReply::success.
inline FakeReply ok(const QJsonObject &autres = {})
{
    QJsonObject o{{u"status"_s, u"success"_s}};
    for (auto it = autres.begin(); it != autres.end(); ++it)
        o.insert(it.key(), it.value());
    return FakeReply::json(o);
}

struct Fixture
{
    // Every read the screen makes on opening is answered before any screen exists.
    explicit Fixture(const QJsonObject &donnees = aggregat(), const QJsonObject &config = hotel())
    {
        s.server.on(u"get_restauration.php"_s, FakeReply::success(donnees));
        s.server.on(
            u"get_serveurs_restaurant.php"_s,
            FakeReply::success(QJsonArray{QJsonObject{{u"nom"_s, u"SOW Awa"_s}, {u"actif"_s, 1}},
                                          QJsonObject{{u"nom"_s, u"KOUDJO Gildas"_s}, {u"actif"_s, 1}}}));
        s.server.on(u"get_parametres.php"_s, FakeReply::success(QJsonObject{{u"hotel"_s, config}}));
        s.server.on(u"get_chambres_occupees.php"_s, FakeReply::success(chambresOccupees()));
        fenetre.resize(1000, 760);
    }
    // The screen on a tab, shown and, unless told not to wait, loaded.
    bool ouvrir(int onglet = 0, bool attendre = true)
    {
        // The screen is owned by the window. ecran is a QPointer, so it reads null once the screen
        // is deleted.
        ecran = new RestaurantionScreen(s.auth, onglet, u"nav_5_1"_s, &fenetre);
        // A screen opened again takes the place of the one before.
        if (!fenetre.layout())
            (new QVBoxLayout(&fenetre))->setContentsMargins(0, 0, 0, 0);
        fenetre.layout()->addWidget(ecran);
        fenetre.show();
        // Returns false if the page never leaves Loading within qWaitFor's timeout. It returns
        // true at once when attendre is false.
        return !attendre || QTest::qWaitFor([this] { return page()->state() != TabPage::State::Loading; });
    }

    // Looked up by object name under the current screen, so a screen must be open.
    TabPage *page() const { return ecran->findChild<TabPage *>(u"pageRestaurant"_s); }
    RestaurantStore &store() const { return ecran->store(); }
    // Dereferences the lookup: only valid while a screen with its actions is open.
    RestaurantActions &actions() const { return *ecran->findChild<RestaurantActions *>(); }
    // Searches the whole window, so it also finds dialogs and sheets parented there, not only the
    // screen's children.
    template <typename T> T *find(const QString &nom) const { return fenetre.findChild<T *>(nom); }

    // An empty string when no message bar shows.
    QString message() const
    {
        MessageBar *bar = MessageBar::current(&fenetre);
        return bar ? bar->text() : QString();
    }
    // An invalid colour when no message bar shows.
    QColor couleurMessage() const
    {
        MessageBar *bar = MessageBar::current(&fenetre);
        return bar ? bar->background() : QColor();
    }
    // The scripts the server received by POST, in order.
    QStringList ecritures() const
    {
        // Only POST requests count, and reads are skipped, so the list holds the writes in the
        // order received.
        QStringList scripts;
        for (const RecordedRequest &r : s.server.requests())
            if (r.method == "POST")
                scripts << r.script;
        return scripts;
    }

    // Declared first, so the clock is set before the session and window are built, at 09:00, after
    // the default order's 08:48.
    TestClock horloge{QDateTime(QDate(2026, 3, 1), QTime(9, 0))};
    SignedInSession s{1};
    // Declared after the session, so the window and its screen are destroyed before the session
    // the screen uses.
    QWidget fenetre;
    QPointer<RestaurantionScreen> ecran;
};

} // namespace restaurant
