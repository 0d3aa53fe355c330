// The marks of a form taken in steps.
#include "widgets/step_indicator.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QPainter>

using namespace Qt::StringLiterals;

StepIndicator::StepIndicator(QStringList titles, const QColor &accent, QWidget *parent)
    : QWidget(parent)
    , _titles(std::move(titles))
    , _accent(accent)
{
    setFixedHeight(52);
    // Runs setStep rather than relying on _step's default, so that the accessible name is set from
    // the first title before any step change.
    setStep(1);
}

void StepIndicator::setStep(int step)
{
    _step = step;
    // QStringList::value gives an empty title for a step outside 1..size, so a step of 0 reads
    // "Étape 0 : " with nothing after it.
    setAccessibleName(u"Étape %1 : %2"_s.arg(step).arg(_titles.value(step - 1)));
    update();
}

void StepIndicator::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = AppTheme::current();
    const QColor accent = AppTheme::readable(_accent);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int n = int(_titles.size());
    // Each step gets an equal slice of the width, with its circle centred in it: 600 pixels and 3
    // titles give slices of 200 and centres at 100, 300 and 500. qMax keeps an empty list from
    // dividing by zero.
    const qreal pas = width() / qreal(qMax(1, n));
    QColor gris = theme.mutedText;
    gris.setAlphaF(0.2);
    QFont numero = font();
    numero.setBold(true);
    for (int i = 0; i < n; ++i) {
        const int etape = i + 1;
        const bool passee = etape < _step;
        const bool courante = etape == _step;
        // At y 16, a circle of radius 14 spans 2 to 30, which leaves 32 to 50 for the title inside
        // the fixed height of 52.
        const QPointF centre(pas * i + pas / 2, 16);
        if (i < n - 1) {
            p.setPen(QPen(passee ? accent : gris, 2));
            // The joining line starts 18 pixels right of this centre and ends 18 pixels left of
            // the next one, so it stops 4 pixels short of each circle's edge. It takes the accent
            // once the step it leaves is passed.
            p.drawLine(QPointF(centre.x() + 18, centre.y()), QPointF(centre.x() + pas - 18, centre.y()));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(passee || courante ? accent : gris);
        p.drawEllipse(centre, 14, 14);
        const QRectF cercle(centre.x() - 14, centre.y() - 14, 28, 28);
        if (passee) {
            // Inset by 6 on each side, the 28-pixel circle gives a 16-pixel square, the size the
            // check pixmap is asked for.
            p.drawPixmap(cercle.adjusted(6, 6, -6, -6).toRect(),
                         MaterialIcons::pixmap(MaterialIcons::check, Qt::white, 16, devicePixelRatioF()));
        } else {
            p.setFont(numero);
            p.setPen(courante ? QColor(Qt::white) : theme.mutedText);
            p.drawText(cercle, Qt::AlignCenter, QString::number(etape));
        }
        p.setFont(AppTheme::font(courante ? AppTheme::TextStyle::SmallStrong : AppTheme::TextStyle::Small));
        p.setPen(courante ? accent : theme.mutedText);
        p.drawText(QRectF(pas * i, 32, pas, 18), Qt::AlignCenter, _titles[i]);
    }
}
