// The stock screen over a large store room (5,000 products, 200,000 movements): the time from the stock
// reply's bytes to the first painted frame of each tab, and the time per keystroke of the movements search,
// beside the bare JSON parse of the same bytes, with the peak memory of each; then the counting dialog of
// an inventory of 5,000 lines among 20 such inventories: its opening, and one digit of a count typed.
// Each step runs in a child process of its own, so that its peak is not hidden by what an earlier step left
// on the heap.
#include "base/clock.h"
#include "json_reply.h"
#include "screens/stock/inventaires/inventaires_tab.h"
#include "screens/stock/inventaires/saisie_inventaire_dialog.h"
#include "screens/stock/inventaires/saisie_inventaire_model.h"
#include "screens/stock/stock_screen.h"
#include "services/auth_service.h"
#include "stock_reply.h"
#include "support/fake_server.h"
#include "support/temp_preferences.h"
#include "widgets/tab_page.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int repetitions = 3;
const QString frappe = u"vente restaurant, commande 1234"_s;

// Waits until widget has painted once more.
class Peinture : public QObject
{
public:
    explicit Peinture(QWidget *widget)
        : _widget(widget)
    {
        widget->installEventFilter(this);
    }
    // Until a paint since it was made (or since the last wait).
    void attendre()
    {
        while (!_vue)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        _vue = false;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            _vue = true;
        return false;
    }

private:
    QWidget *_widget;
    bool _vue = false;
};

struct Mesure
{
    double ms = 0;
    qint64 picKib = -1;
};

// One parse, the first of its process: as cold as the one each tab pays in its own process.
Mesure mesurerParse(const QByteArray &corps)
{
    const qint64 avant = statusKib("VmRSS:");
    const bool picConnu = resetPeak();
    QElapsedTimer chrono;
    chrono.start();
    const QJsonObject data = QJsonDocument::fromJson(corps).object().value(u"data").toObject();
    const double ms = chrono.nsecsElapsed() / 1e6;
    Q_UNUSED(data);
    return {ms, picConnu ? statusKib("VmHWM:") - avant : -1};
}

// The screen on tab onglet, its first read failed at once (the server knows no script), so that the timed
// part is only what the reply's bytes cost.
struct Banc
{
    TempPreferences prefs;
    FakeServer serveur;
    AuthService auth;
    std::unique_ptr<StockScreen> ecran;

    explicit Banc(int onglet)
    {
        prefs.set(u"server_url"_s, serveur.url());
        prefs.set(u"auth_token"_s, u"bench"_s);
        prefs.set(u"user_role"_s, u"admin"_s);
        auth.chargerSession();
        ecran = std::make_unique<StockScreen>(auth, onglet, u"nav_10_1"_s);
        ecran->resize(1280, 800);
        ecran->show();
        while (ecran->enChargement())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::qWait(50);
    }

    QWidget *vue(int onglet) const
    {
        auto *liste = ecran->page(StockScreen::Onglet(onglet))->findChild<QAbstractItemView *>();
        return liste ? liste->viewport() : ecran->page(StockScreen::Onglet(onglet));
    }

    // From the bytes to the frame: the reply read, the records made, the screen filled and painted. The
    // frame that counts is the list's, or the page's when the tab has nothing to list.
    void remplir(const QByteArray &corps, int onglet)
    {
        TabPage *page = ecran->page(StockScreen::Onglet(onglet));
        Peinture peinturePage(page);
        Peinture peintureListe(vue(onglet));
        QElapsedTimer chrono;
        chrono.start();
        const auto data = Api::objectData(jsonReply(corps));
        const double lu = chrono.nsecsElapsed() / 1e6;
        StockAgregat agregat = StockAgregat::fromJson(data.value_or(QJsonObject()));
        const double records = chrono.nsecsElapsed() / 1e6;
        ecran->appliquer(std::move(agregat), std::nullopt);
        const double applique = chrono.nsecsElapsed() / 1e6;
        const bool liste = vue(onglet)->isVisible();
        (liste ? peintureListe : peinturePage).attendre();
        if (qEnvironmentVariableIsSet("BIVORA_DETAIL"))
            std::fprintf(stderr, "reply %.1f, records %.1f, screen %.1f, paint %.1f ms\n", lu, records - lu,
                         applique - records, chrono.nsecsElapsed() / 1e6 - applique);
    }
};

Mesure mesurerOnglet(const QByteArray &corps, int onglet)
{
    Banc banc(onglet);
    const qint64 avant = statusKib("VmRSS:");
    const bool picConnu = resetPeak();
    QElapsedTimer chrono;
    chrono.start();
    banc.remplir(corps, onglet);
    return {chrono.nsecsElapsed() / 1e6, picConnu ? statusKib("VmHWM:") - avant : -1};
}

// Each keystroke: the list filtered and painted again. Prints the mean and the worst.
Mesure mesurerFrappe(const QByteArray &corps)
{
    Banc banc(StockScreen::OngletMouvements);
    banc.remplir(corps, StockScreen::OngletMouvements);
    // The user types into a screen that has settled: what the fill left posted (the list's layout, the
    // reply's memory given back) is the fill's, not the first keystroke's.
    QCoreApplication::processEvents();
    auto *champ = banc.ecran->findChild<QLineEdit *>(u"rechercheMouvement"_s);
    QWidget *vue = banc.vue(StockScreen::OngletMouvements);
    double total = 0;
    double pire = 0;
    int frappePire = 0;
    double filtre = 0;
    for (int n = 1; n <= frappe.size(); ++n) {
        QElapsedTimer chrono;
        chrono.start();
        champ->setText(frappe.left(n));
        const double filtrage = chrono.nsecsElapsed() / 1e6;
        filtre += filtrage;

        // What the keystroke posted (layouts, the field's own repaint) is its own, then the list's frame.
        QCoreApplication::processEvents();
        vue->repaint();
        const double ms = chrono.nsecsElapsed() / 1e6;
        if (qEnvironmentVariableIsSet("BIVORA_DETAIL"))
            std::fprintf(stderr, "\"%s\": filter %.2f ms, then %.2f ms to the frame\n", qPrintable(frappe.left(n)),
                         filtrage, ms - filtrage);

        total += ms;
        if (ms > pire)
            frappePire = n;
        pire = std::max(pire, ms);
    }
    // The floor: the same search over a bare list of the same keys.
    QStringList cles;
    for (const StockMouvement &m : banc.ecran->donnees().mouvements)
        cles.append((m.produitNom + u'\n' + m.motif).toLower());
    QElapsedTimer chrono;
    chrono.start();
    for (int n = 1; n <= frappe.size(); ++n) {
        const QString aiguille = frappe.left(n).toLower();
        volatile int gardees = 0;
        for (const QString &cle : std::as_const(cles))
            gardees = gardees + (cle.contains(aiguille) ? 1 : 0);
    }
    std::printf("worst keystroke %.2f ms (\"%s\"), of which filtering %.2f ms a keystroke; a bare search of "
                "the keys %.2f ms\n",
                pire, qPrintable(frappe.left(frappePire)), filtre / frappe.size(),
                chrono.nsecsElapsed() / 1e6 / frappe.size());
    return {total / frappe.size(), -1};
}

// The counting of an open inventory of 5,000 lines among 20 such inventories: the time from the action to
// the dialog's first frame, then the time of one count typed (the gap and the mark painted again).
std::pair<double, double> mesurerSaisie()
{
    Banc banc(StockScreen::OngletInventaires);
    banc.remplir(inventairesReply(), StockScreen::OngletInventaires);
    const StockInventaire ouvert = banc.ecran->donnees().inventaires.first();
    QElapsedTimer chrono;
    chrono.start();
    Q_EMIT banc.ecran->inventairesTab()->saisir(ouvert);
    auto *dialog = banc.ecran->findChild<SaisieInventaireDialog *>();
    Peinture peinture(dialog->table()->viewport());
    peinture.attendre();
    const double ouverture = chrono.nsecsElapsed() / 1e6;

    QTableView *table = dialog->table();
    const QModelIndex cellule = dialog->modele()->index(1, SaisieInventaireModel::ColCompte);
    table->setCurrentIndex(cellule); // opens its editor
    QCoreApplication::processEvents();
    auto *editeur = table->viewport()->findChild<QLineEdit *>();
    double total = 0;
    const QString chiffres = u"1234"_s;
    for (QChar c : chiffres) {
        chrono.restart();
        QTest::keyClick(editeur, c.toLatin1());
        table->viewport()->repaint();
        total += chrono.nsecsElapsed() / 1e6;
    }
    return {ouverture, total / chiffres.size()};
}

// The same frame for a bare dialog holding an empty table: what any dialog costs to open.
double mesurerDialogueNu()
{
    QWidget fenetre;
    fenetre.resize(1280, 800);
    fenetre.show();
    QCoreApplication::processEvents();
    QElapsedTimer chrono;
    chrono.start();
    auto *dialog = new QDialog(&fenetre);
    auto *table = new QTableView(dialog);
    auto *colonne = new QVBoxLayout(dialog);
    colonne->addWidget(table);
    dialog->resize(760, 620);
    Peinture peinture(table->viewport());
    dialog->open();
    peinture.attendre();
    return chrono.nsecsElapsed() / 1e6;
}

int lancerEtape(const QString &etape)
{
    const QByteArray corps = etape == u"saisie" ? QByteArray() : stockReply();
    Mesure m;
    if (etape == u"parse")
        m = mesurerParse(corps);
    else if (etape == u"frappe")
        m = mesurerFrappe(corps);
    else if (etape == u"dialogue")
        m = {mesurerDialogueNu(), -1};
    else if (etape == u"saisie") {
        const auto [ouverture, frappe] = mesurerSaisie();
        std::printf("%.2f\n%.2f -1\n", ouverture, frappe);
        return 0;
    } else
        m = mesurerOnglet(corps, etape.mid(6).toInt());
    std::printf("%.2f %lld\n", m.ms, m.picKib);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    Clock::readLocalZoneOnce(); // as main does
    if (argc >= 3 && qstrcmp(argv[1], "--step") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return lancerEtape(QString::fromLatin1(argv[2]));
    }
    QCoreApplication app(argc, argv);
    std::printf("stock reply: %d products, %d movements, %.1f MiB of JSON\n", produitCount, mouvementCount,
                stockReply().size() / 1048576.0);

    const auto lancer = [&](const QString &etape) -> std::pair<Mesure, QString> {
        QProcess enfant;
        enfant.start(app.applicationFilePath(), {u"--step"_s, etape});
        enfant.waitForFinished(600000);
        const QList<QByteArray> lignes = enfant.readAllStandardOutput().trimmed().split('\n');
        const QList<QByteArray> f = lignes.last().split(' ');
        QString plus;
        if (lignes.size() > 1)
            plus = QString::fromUtf8(lignes.first());
        return {{f.value(0).toDouble(), f.value(1).toLongLong()}, plus};
    };
    const auto mib = [](qint64 kib) { return kib < 0 ? u"n/a"_s : QString::number(kib / 1024.0, 'f', 1); };

    // Every step is the median of a few processes of its own, each paying the cold first parse alike.
    const auto mediane = [&](const QString &etape) {
        QList<Mesure> mesures;
        for (int i = 0; i < repetitions; ++i)
            mesures.append(lancer(etape).first);
        std::sort(mesures.begin(), mesures.end(),
                  [](const Mesure &a, const Mesure &b) { return a.ms < b.ms; });
        return mesures.at(mesures.size() / 2);
    };
    const Mesure parse = mediane(u"parse"_s);
    std::printf("%-52s %9.1f ms  %9s MiB\n", "bare parse: QJsonDocument::fromJson of the bytes", parse.ms,
                qPrintable(mib(parse.picKib)));
    const struct
    {
        int onglet;
        const char *nom;
    } onglets[] = {{StockScreen::OngletStock, "Stock"},
                   {StockScreen::OngletAppros, "Approvisionnements"},
                   {StockScreen::OngletFournisseurs, "Fournisseurs"},
                   {StockScreen::OngletMouvements, "Mouvements"},
                   {StockScreen::OngletInventaires, "Inventaires"}};
    for (const auto &o : onglets) {
        const Mesure m = mediane(u"onglet%1"_s.arg(o.onglet));
        std::printf("%-52s %9.1f ms  %9s MiB   time %.2f× the parse (aim ≤ 2.5×), memory %.2f×\n",
                    qPrintable(u"bytes to first frame of \"%1\""_s.arg(QString::fromUtf8(o.nom))), m.ms,
                    qPrintable(mib(m.picKib)), m.ms / parse.ms,
                    parse.picKib > 0 ? double(m.picKib) / double(parse.picKib) : 0.0);
    }
    const auto [frappeMesure, pire] = lancer(u"frappe"_s);
    std::printf("%-52s %9.2f ms  (%s; aim well under one 16 ms frame)\n",
                "movements search, per keystroke, filter and paint", frappeMesure.ms, qPrintable(pire));
    const auto [saisie, ouverture] = lancer(u"saisie"_s);
    const Mesure nu = lancer(u"dialogue"_s).first;
    std::printf("%-52s %9s ms  (20 inventories of 5,000 lines; a bare dialog with an empty table: %.2f ms; "
                "aim well under one 16 ms frame)\n",
                "counting dialog of 5,000 lines: open to first frame", qPrintable(ouverture), nu.ms);
    std::printf("%-52s %9.2f ms  (aim well under one 16 ms frame)\n",
                "counting dialog: one digit of a count typed", saisie.ms);
    return 0;
}
