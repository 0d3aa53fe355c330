// A year of restaurant orders (20,000 orders, 80,000 lines) shown in the restaurant history: the time from
// the reply's bytes to the first painted frame (reply read, records made, cards declared, tab painted),
// beside the bare JSON parse of the same bytes, and their ratio.
#include "base/clock.h"
#include "json_reply.h"
#include "screens/restauration/historique/historique_restaurant_tab.h"
#include "services/auth_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// 20,000 orders with 4 lines each give the 80,000 lines printed. Each measure runs 3 times.
constexpr int commandes = 20000;
constexpr int lignesParCommande = 4;
constexpr int repetitions = 3;

// Builds the reply as QJsonObject values, then serialises it compactly, as a server would send it.
// Orders are 1,500 s apart from 2025-01-01 12:00. Across 20,000 orders that spans 30,000,000 s,
// about 347 days. Line ids are i × 4 + l, so they never repeat. A client name is present only when
// i % 5 == 0, and every 50th order is cancelled. Room "108" appears exactly when i % 4 == 3, which
// is also the order paid with "chambre".
QByteArray reponseAnnee()
{
    static const char *const modes[] = {"especes", "mobile_money", "carte", "chambre"};
    QJsonArray liste;
    const QDateTime debut(QDate(2025, 1, 1), QTime(12, 0));
    for (int i = 0; i < commandes; ++i) {
        QJsonArray lignes;
        for (int l = 0; l < lignesParCommande; ++l)
            lignes.append(QJsonObject{{u"id"_s, i * lignesParCommande + l},
                                      {u"article_id"_s, l + 1},
                                      {u"article_nom"_s, u"Poulet braisé %1"_s.arg(l)},
                                      {u"quantite"_s, 1 + l % 3},
                                      {u"prix_unitaire"_s, 2500 + 500 * l}});
        const QString moment = debut.addSecs(qint64(i) * 1500).toString(u"yyyy-MM-dd HH:mm:ss"_s);
        liste.append(QJsonObject{{u"id"_s, i + 1},
                                 {u"table_numero"_s, QString::number(1 + i % 20)},
                                 {u"serveur_nom"_s, u"MARTIN Julien"_s},
                                 {u"client_nom"_s, i % 5 ? QJsonValue::Null : QJsonValue(u"KOUDJO Edwige"_s)},
                                 {u"statut"_s, i % 50 ? u"payee"_s : u"annulee"_s},
                                 {u"mode_reglement"_s, QString::fromLatin1(modes[i % 4])},
                                 {u"chambre_numero"_s, i % 4 == 3 ? QJsonValue(u"108"_s) : QJsonValue::Null},
                                 {u"created_at"_s, moment},
                                 {u"date_paiement"_s, moment},
                                 {u"montant_total"_s, 17000},
                                 {u"lignes"_s, lignes}});
    }
    const QJsonObject data{{u"commandes"_s, liste},
                           {u"total_sur_place"_s, 255000000},
                           {u"total_chambre"_s, 85000000},
                           {u"total_annule"_s, 6800000}};
    return QJsonDocument(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}})
        .toJson(QJsonDocument::Compact);
}

// Times only QJsonDocument::fromJson and the lookup of "data". That is the floor the full read is
// compared with.
double parseNu(const QByteArray &corps)
{
    QElapsedTimer chrono;
    chrono.start();
    const QJsonObject data = QJsonDocument::fromJson(corps).object().value(u"data").toObject();
    Q_UNUSED(data);
    return chrono.nsecsElapsed() / 1e6;
}

// Waits until widget has painted once more.
class PremierePeinture : public QObject
{
public:
    // The watcher has no parent and lives on the caller's stack. Destroying it removes the filter,
    // so no later paint reaches a dead object.
    explicit PremierePeinture(QWidget *widget) { widget->installEventFilter(this); }
    void attendre()
    {
        // Runs the event loop in slices of at most 5 ms until a paint has been seen.
        while (!_vue)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

protected:
    // Returning false lets the paint go on to the widget. Any paint event after installation sets
    // the flag, and it is never cleared.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            _vue = true;
        return false;
    }

private:
    bool _vue = false;
};

// A new tab is built on each call, so no earlier run's records or caches carry over. The timed
// section runs from the reply bytes to the first viewport paint.
double jusquAuPremierCadre(AuthService &auth, const QByteArray &corps)
{
    HistoriqueRestaurantTab onglet(auth);
    onglet.resize(1100, 800);
    onglet.show();
    // The tab's own first read goes nowhere; the timed part starts from bytes already arrived.
    while (onglet.page()->state() == TabPage::State::Loading)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The watcher goes on the card list's viewport because the list draws there. It is installed
    // before the clock starts, so the frame cannot be missed.
    auto *liste = onglet.findChild<HistoriqueCartesView *>();
    PremierePeinture peinture(liste->viewport());
    QElapsedTimer chrono;
    chrono.start();
    // This follows the tab's own steps. objectData reads the reply, a missing object falls back to
    // an empty QJsonObject, afficher reports whether there are cards, and the page state is set to
    // Content or Empty to match.
    const auto data = Api::objectData(jsonReply(corps));
    const HistoriqueRestaurant historique = HistoriqueRestaurant::fromJson(data.value_or(QJsonObject()));
    const bool contenu = onglet.afficher(HistoriqueRestaurantTab::contenu(historique));
    onglet.page()->setState(contenu ? TabPage::State::Content : TabPage::State::Empty);
    // Blocks until the viewport has painted, which ends the timing.
    peinture.attendre();
    return chrono.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    Clock::readLocalZoneOnce(); // as main does
    QApplication app(argc, argv);
    AuthService auth;
    // The reply is built once, outside every timing, and shared by all repetitions.
    const QByteArray corps = reponseAnnee();
    std::printf("reply: %d orders, %d lines, %.1f MB\n", commandes, commandes * lignesParCommande,
                corps.size() / 1e6);
    QList<double> nu;
    QList<double> cadre;
    // The bare parse and the full read alternate within each repetition, so a passing load on the
    // machine touches both.
    for (int i = 0; i < repetitions; ++i) {
        nu.append(parseNu(corps));
        cadre.append(jusquAuPremierCadre(auth, corps));
    }
    // After sorting, first() is the fastest of the 3 runs. The ratio divides the fastest frame by
    // the fastest parse.
    std::sort(nu.begin(), nu.end());
    std::sort(cadre.begin(), cadre.end());
    std::printf("bare JSON parse %.1f ms; bytes to first frame %.1f ms; ratio %.2f (aim <= 2.5)\n",
                nu.first(), cadre.first(), cadre.first() / nu.first());
    return 0;
}
