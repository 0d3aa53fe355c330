// One figure of a header.
#include "widgets/kpi_figure.h"

#include "widgets/app_theme.h"

#include <QBoxLayout>
#include <QLabel>

KpiFigure::KpiFigure(const QString &label, QWidget *parent)
    : QWidget(parent)
    , _label(new QLabel(label, this))
    , _value(new QLabel(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(_label);
    column->addWidget(_value);
    _value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setLabelColor(AppTheme::current().mutedText);
    setAccessibleName(label);
}

void KpiFigure::setValue(const QString &value, const QColor &color, bool emphasised)
{
    _valueColor = color;
    _value->setText(value);
    QFont f = font();
    if (emphasised) {
        f.setPointSizeF(f.pointSizeF() * 1.35);
        f.setBold(true);
    } else {
        f.setWeight(QFont::DemiBold);
        f.setPointSizeF(f.pointSizeF() * 1.1);
    }
    _value->setFont(f);
    QPalette palette = _value->palette();
    palette.setColor(QPalette::WindowText, color);
    _value->setPalette(palette);
    setAccessibleDescription(value);
}

void KpiFigure::setLabelColor(const QColor &color)
{
    QPalette palette = _label->palette();
    palette.setColor(QPalette::WindowText, color);
    _label->setPalette(palette);
}

QString KpiFigure::value() const
{
    return _value->text();
}
