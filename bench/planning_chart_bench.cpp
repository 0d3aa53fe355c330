// The occupancy chart of a large hotel (300 rooms on 15 floors, 20 conference rooms, 3,000 reservations,
// 28 days): the time to lay out and paint one full frame offscreen, beside a bare QPainter drawing the
// same number of rectangles and texts, and the time to repaint after a scroll of one day column.
#include "screens/planning/chart/gantt_chart.h"
#include "widgets/app_theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
// 15 floors of 20 rooms make the 300 rooms. Each timed figure is the mean of 50 calls.
constexpr int nbEtages = 15;
constexpr int parEtage = 20;
constexpr int nbSalles = 20;
constexpr int nbReservations = 3000;
constexpr int nbJours = 28;
constexpr int repetitions = 50;
const QSize vue(1600, 1000);
// Column 0 of the chart window is this date, and the bare drawing's weekend shading counts from
// it.
const QDate lundi(2025, 3, 3);

struct Hotel
{
    QList<Chambre> chambres;
    QList<Reservation> reservations;
    QList<SalleConference> salles;
    QList<ReservationSalle> locations;
};

// The generator is seeded with 42, so each run builds the same hotel. Room ids are floor × 100 +
// index + 1, so floor 2, index 4 gives 205. Arrivals fall from 5 days before the window to 29 days
// after its start, so some bars are cut at either edge. Stays last 1 to 5 nights. Each conference
// room is booked every third day, on days 0, 3, … 27, which is 10 bookings per room.
Hotel hotel()
{
    const QStringList statuts{u"en_attente"_s, u"confirmee"_s, u"checked_in"_s, u"annulee"_s};
    QRandomGenerator hasard(42);
    Hotel h;
    for (int e = 0; e < nbEtages; ++e)
        for (int i = 0; i < parEtage; ++i) {
            Chambre c;
            c.id = e * 100 + i + 1;
            c.numero = QString::number(c.id);
            c.etage = e;
            h.chambres.append(c);
        }
    for (int i = 0; i < nbReservations; ++i) {
        Reservation r;
        r.id = i + 1;
        r.chambreId = h.chambres.at(i % h.chambres.size()).id;
        r.clientNom = u"CLIENT %1"_s.arg(i);
        r.clientPrenom = u"Prénom"_s;
        r.dateArrivee = QDateTime(lundi.addDays(int(hasard.bounded(-5, nbJours + 2))), QTime(14, 0));
        r.dateDepart = r.dateArrivee.addDays(int(hasard.bounded(1, 6)));
        r.statut = statuts.at(int(hasard.bounded(statuts.size())));
        r.cautionMontant = i % 3 == 0 ? 10000 : 0;
        h.reservations.append(r);
    }
    for (int s = 0; s < nbSalles; ++s) {
        SalleConference salle;
        salle.id = s + 1;
        salle.code = u"S%1"_s.arg(s + 1);
        salle.nom = u"Salle %1"_s.arg(s + 1);
        h.salles.append(salle);
        for (int j = 0; j < nbJours; j += 3) {
            ReservationSalle l;
            l.id = s * 100 + j + 1;
            l.salleId = salle.id;
            l.clientNom = u"ENTREPRISE %1"_s.arg(l.id);
            l.debut = QDateTime(lundi.addDays(j), QTime(9, 0));
            l.fin = QDateTime(lundi.addDays(j), QTime(17, 0));
            h.locations.append(l);
        }
    }
    return h;
}

struct BarreNue
{
    QRectF rect;
    QColor couleur;
    QString texte;
};

// The bars that fall in the first rows and columns on screen, placed once, outside the timing.
QList<BarreNue> barresVisibles(const Hotel &h, int lignes, int colonnes)
{
    QList<BarreNue> barres;
    for (const Reservation &r : h.reservations) {
        const int ligne = int(r.chambreId / 100 * parEtage + r.chambreId % 100 - 1);
        const auto cols = GanttChart::colonnes(lundi, r.dateArrivee, r.dateDepart, nbJours);
        if (ligne >= lignes || !cols || cols->first >= colonnes)
            continue;
        barres.append({QRectF(GanttChart::largeurLabels + cols->first * 58 + 2, 52 + ligne * 48 + 7,
                              (cols->second - cols->first) * 58 - 4, 34),
                       r.couleurStatut(), r.clientNom});
    }
    return barres;
}

// What one frame of the chart draws at the top-left of the grid, drawn by a bare QPainter: the header's
// date cells, the rows' labels and day cells with their lines, and the bars with their captions.
void peindreNu(QPainter &p, const Hotel &h, const QList<BarreNue> &barres, int lignes, int colonnes)
{
    p.fillRect(QRect(QPoint(0, 0), vue), Qt::white);
    for (int c = 0; c < colonnes; ++c) {
        const QRect cellule(GanttChart::largeurLabels + c * 58, 0, 58, 52);
        p.drawText(cellule.adjusted(0, 0, 0, -26), Qt::AlignCenter, u"Lun"_s);
        p.drawText(cellule.adjusted(0, 26, 0, 0), Qt::AlignCenter, QString::number(c + 1));
    }
    for (int l = 0; l < lignes; ++l) {
        const int y = 52 + l * 48;
        p.drawText(QRect(20, y + 6, 86, 18), Qt::AlignLeft, h.chambres.at(l).numero);
        p.drawText(QRect(20, y + 24, 86, 18), Qt::AlignLeft, u"Std"_s);
        for (int c = 0; c < colonnes; ++c) {
            const QRect cellule(GanttChart::largeurLabels + c * 58, y, 58, 48);
            if (c % 7 >= 5)
                p.fillRect(cellule, QColor(158, 158, 158, 8));
            p.drawLine(cellule.topRight(), cellule.bottomRight());
        }
        p.drawLine(0, y + 47, vue.width(), y + 47);
    }
    p.setRenderHint(QPainter::Antialiasing);
    for (const BarreNue &b : barres) {
        p.setPen(Qt::NoPen);
        p.setBrush(b.couleur);
        p.drawRoundedRect(b.rect, 5, 5);
        p.setPen(Qt::white);
        p.drawText(b.rect.adjusted(6, 0, -6, 0), Qt::AlignVCenter, b.texte);
    }
}

// Times the repetitions together and returns the mean per call in milliseconds.
template <typename F> double moyenneMs(F &&f)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < repetitions; ++i)
        f();
    return double(t.nsecsElapsed()) / 1e6 / repetitions;
}
} // namespace

int main(int argc, char **argv)
{
    // A platform chosen in the environment is kept. Otherwise the run goes offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppTheme::apply(false);
    const Hotel h = hotel();

    GanttChart chart;
    chart.resize(vue);
    chart.setFenetre(QDateTime(lundi, QTime(0, 0)), nbJours);
    // The image matches the viewport, so render draws exactly one visible frame into it.
    QImage image(chart.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const auto peindre = [&] { chart.viewport()->render(&image); };

    // Measures setDonnees alone, repeated 50 times over the same data.
    const double disposer =
        moyenneMs([&] { chart.setDonnees(h.chambres, h.reservations, h.salles, h.locations); });
    peindre(); // the first paint loads the fonts and the icon glyphs
    const double image1 = moyenneMs(peindre);
    // One full frame, with both layout and paint. This is the figure the ratio and the 16 ms aim
    // refer to.
    const double cadre = moyenneMs([&] {
        chart.setDonnees(h.chambres, h.reservations, h.salles, h.locations);
        peindre();
    });
    // The +1 counts the partly visible last column and row. The column count is capped at the 28
    // days of the window.
    const int colonnes =
        std::min(nbJours, (vue.width() - GanttChart::largeurLabels) / GanttChart::largeurJour + 1);
    const int lignes = (vue.height() - GanttChart::hauteurEntete) / GanttChart::hauteurLigne + 1;
    const QList<BarreNue> barres = barresVisibles(h, lignes, colonnes);
    QImage nue(vue, QImage::Format_ARGB32_Premultiplied);
    // A new QPainter is opened on each call, as a widget paint would open one.
    const double reference = moyenneMs([&] {
        QPainter p(&nue);
        peindreNu(p, h, barres, lignes, colonnes);
    });
    // Each step moves one day column and wraps modulo maximum + 1. Were the step 58 and the
    // maximum 200, the positions would run 58, 116, 174, then 232 % 201 = 31.
    int position = 0;
    const double defilement = moyenneMs([&] {
        position = (position + GanttChart::largeurJour) % (chart.horizontalScrollBar()->maximum() + 1);
        chart.horizontalScrollBar()->setValue(position);
        peindre();
    });

    std::printf("occupancy chart: %d rooms on %d floors, %d conference rooms, %d reservations, %d days, "
                "viewport %dx%d\n",
                int(h.chambres.size()), nbEtages, nbSalles, nbReservations, nbJours, vue.width(),
                vue.height());
    std::printf("  layout (rows and bars)          %8.3f ms\n", disposer);
    std::printf("  paint of the visible frame      %8.3f ms\n", image1);
    std::printf("  layout + paint, one full frame  %8.3f ms\n", cadre);
    std::printf("  bare QPainter, same shapes      %8.3f ms\n", reference);
    std::printf("  ratio chart / bare              %8.2f x (aim <= 2, frame < 16 ms)\n", cadre / reference);
    std::printf("  repaint after a one-day scroll  %8.3f ms\n", defilement);
    return 0;
}
