// The chart's legend: the colour of each reservation status and the deposit mark, on one line that
// scrolls sideways when the window is narrow.
#include "screens/planning/chart/gantt_legende.h"

#include "models/reservation.h"
#include "widgets/app_theme.h"
#include "widgets/chart_colors.h"

#include <QPainter>

#include <array>

using namespace Qt::StringLiterals;

namespace {
// No entry for "no_show" nor for the conference colours.
constexpr std::array<QStringView, 5> statuts = {u"en_attente", u"confirmee", u"checked_in", u"checked_out",
                                                u"annulee"};
// Horizontal padding at both ends of the line. sizeHint and paintEvent must step through the same
// spacing constants, or the minimum width set in the constructor would not match what is painted
// and the last entry would be clipped.
constexpr int marge = 12;
constexpr int carre = 10;
constexpr int espace = 5;
constexpr int apres = 16;

// A blank reservation that carries only the status, so each entry's colour and label come from
// Reservation's own couleurStatut and statutLabel rather than from a second table here.
Reservation avecStatut(QStringView statut)
{
    Reservation r;
    r.statut = statut.toString();
    return r;
}

class Ligne : public QWidget
{
public:
    using QWidget::QWidget;

    // Adds up the same advances that paintEvent makes. For a status whose label measures 60 px,
    // the entry costs 10 + 5 + 60 + 16 = 91 px.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(AppTheme::font(AppTheme::TextStyle::Caption));
        int x = marge;
        for (QStringView s : statuts)
            x += carre + espace + fm.horizontalAdvance(avecStatut(s).statutLabel()) + apres;
        // The 11 is the diameter of the deposit dot drawn in paintEvent, and it must stay equal to
        // it.
        x += 11 + espace + fm.horizontalAdvance(u"Caution"_s) + marge;
        return {x, GanttLegende::hauteur};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ChartColors &c = ChartColors::current();
        QPainter p(this);
        p.fillRect(rect(), c.background);
        p.setPen(QPen(c.line, 1));
        p.drawLine(0, 0, width(), 0);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(AppTheme::font(AppTheme::TextStyle::Caption));
        const int milieu = height() / 2;
        int x = marge;
        // Moves x past the gap, the text and the trailing space, so the next square starts where
        // this entry ends.
        const auto texte = [&](const QString &t) {
            x += espace;
            p.setPen(c.mutedText);
            const int w = p.fontMetrics().horizontalAdvance(t);
            p.drawText(QRect(x, 0, w, height()), Qt::AlignVCenter, t);
            x += w + apres;
        };
        for (QStringView s : statuts) {
            const Reservation r = avecStatut(s);
            p.setPen(Qt::NoPen);
            p.setBrush(r.couleurStatut());
            p.drawRoundedRect(QRectF(x, milieu - carre / 2.0, carre, carre), 2, 2);
            x += carre;
            texte(r.statutLabel());
        }
        // The dot is outlined in the background colour, which sets it apart from the line drawn
        // behind it.
        p.setPen(QPen(c.background, 1.5));
        p.setBrush(AppTheme::positive());
        p.drawEllipse(QRectF(x, milieu - 5.5, 11, 11));
        x += 11;
        texte(u"Caution"_s);
    }
};
} // namespace

GanttLegende::GanttLegende(QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(u"ganttLegende"_s);
    setAccessibleName(u"Légende du planning"_s);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    setFixedHeight(hauteur);
    auto *ligne = new Ligne(this);
    // widgetResizable lets the line stretch across a wide area. Its minimum width makes a narrower
    // area scroll instead of squeezing the entries together.
    ligne->setMinimumWidth(ligne->sizeHint().width());
    setWidget(ligne);
}
