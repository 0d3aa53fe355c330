// One figure of a header.
#include "widgets/kpi_figure.h"

#include "widgets/app_theme.h"

#include <QBoxLayout>
#include <QEvent>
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
    setAccessibleName(label);
    // A style sheet applied again (a change of theme) gives the labels back the font and palette they had
    // when first polished: the figure's own are set anew each time.
    _label->installEventFilter(this);
    _value->installEventFilter(this);
    AppTheme::follow(this, [this] { _appliquer(); });
}

void KpiFigure::setValue(const QString &value, const QColor &color, bool emphasised)
{
    _valueColor = color;
    _emphasised = emphasised;
    _value->setText(value);
    _appliquer();
    setAccessibleDescription(value);
}

void KpiFigure::setLabelColor(const QColor &color)
{
    _labelColor = color;
    _appliquer();
}

QString KpiFigure::value() const
{
    return _value->text();
}

bool KpiFigure::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == _label || watched == _value) &&
        (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange))
        _appliquer();
    return QWidget::eventFilter(watched, event);
}

void KpiFigure::_appliquer()
{
    QFont f = font();
    const qreal echelle = _emphasised ? 1.35 : 1.1;
    // The theme's fonts are sized in pixels, a desktop's default in points.
    if (f.pixelSize() > 0)
        f.setPixelSize(qRound(f.pixelSize() * echelle));
    else
        f.setPointSizeF(f.pointSizeF() * echelle);
    f.setWeight(_emphasised ? QFont::Bold : QFont::DemiBold);
    if (_value->font() != f)
        _value->setFont(f);

    const auto encrer = [](QLabel *label, const QColor &color) {
        QPalette palette = label->palette();
        if (palette.color(QPalette::WindowText) == color)
            return;
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    };
    encrer(_label, _labelColor.isValid() ? _labelColor : AppTheme::current().mutedText);
    // A state's colour, kept across themes, drawn dark or light enough to read on the theme's page.
    if (_valueColor.isValid())
        encrer(_value, AppTheme::legible(_valueColor));
}
