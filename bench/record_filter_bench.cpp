// A 10,000-row record table on screen, searched one typed character at a time: the time from a keystroke
// to the repainted table, its mean and its worst, beside the same search over a bare QStringList.
#include "widgets/record_table_model.h"
#include "widgets/record_table_view.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
// One row of the table: an id and the three text fields that the bare search also scans.
struct Fiche
{
    int id;
    QString nom;
    QString telephone;
    QString piece;
};

constexpr int rowCount = 10000;
const QStringList noms{u"Kouassi Aya"_s, u"Diallo Mamadou"_s, u"Dupont Jean"_s,
                       u"Traoré Awa"_s,  u"Martin Claire"_s,  u"Ouédraogo Issa"_s};

// For i = 3 the row is "Traoré Awa 3", "+225 07 10000111" (10000000 + 3 × 37) and "CNI900003".
QList<Fiche> fiches()
{
    QList<Fiche> list;
    list.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i)
        list.append({i, noms[i % noms.size()] + u" %1"_s.arg(i), u"+225 07 %1"_s.arg(10000000 + i * 37),
                     u"CNI%1"_s.arg(900000 + i)});
    return list;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Each column pairs a header with the function that reads its text from a record.
    RecordTableModel<Fiche> model({
        {u"N°"_s, [](const Fiche &f) { return QString::number(f.id); }},
        {u"Nom"_s, [](const Fiche &f) { return f.nom; }},
        {u"Téléphone"_s, [](const Fiche &f) { return f.telephone; }},
        {u"Pièce"_s, [](const Fiche &f) { return f.piece; }},
    });
    // The load time covers making the records, filling the model, wrapping it in the proxy,
    // showing the view and one pass of the event loop.
    QElapsedTimer timer;
    timer.start();
    const QList<Fiche> rows = fiches();
    model.setRecords(rows);
    RecordFilterProxy proxy;
    proxy.setSourceModel(&model);
    RecordTableView view;
    view.setModel(&proxy);
    view.resize(1200, 800);
    view.show();
    QCoreApplication::processEvents();
    std::printf("load 10000 rows into the view: %.1f ms\n", timer.nsecsElapsed() / 1e6);

    const QString typed = u"traoré 1"_s;
    double total = 0;
    double worst = 0;
    // Typing is simulated by setting each prefix of the 8-character query in turn, with no key
    // events. repaint then paints synchronously.
    for (int n = 1; n <= typed.size(); ++n) {
        timer.restart();
        proxy.setSearch(typed.left(n));
        view.repaint();
        const double ms = timer.nsecsElapsed() / 1e6;
        total += ms;
        worst = std::max(worst, ms);
    }
    const double perKey = total / typed.size();

    // The lowered haystacks are built outside the timing. Joining the fields with a newline means
    // a needle without one can never match across two fields. The id is not searched.
    QStringList bare;
    for (const Fiche &f : rows)
        bare.append((f.nom + u'\n' + f.telephone + u'\n' + f.piece).toLower());
    timer.restart();
    for (int n = 1; n <= typed.size(); ++n) {
        const QString needle = typed.left(n).toLower();
        // volatile keeps the counting loop from being optimised away.
        volatile int kept = 0;
        for (const QString &s : std::as_const(bare))
            kept = kept + (s.contains(needle) ? 1 : 0);
    }
    const double barePerKey = timer.nsecsElapsed() / 1e6 / typed.size();
    // The ratio is printed as 0 when the bare time rounds to zero, so the division is never by
    // zero.
    std::printf("per keystroke, filter and repaint: %.2f ms on average, %.2f ms at worst (bare list search: "
                "%.2f ms, ratio of the means %.1f; aim under 16 ms, the worst included)\n",
                perKey, worst, barePerKey, barePerKey > 0 ? perKey / barePerKey : 0.0);
    return 0;
}
