// An outlined text field: floating label, leading icon, optional trailing button, error text below.
#include "widgets/text_field.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int labelRoom = 8; // above the outline, for the upper half of the floating label
constexpr int textPixelSize = 16;
constexpr int floatingPixelSize = 12;
constexpr int iconSize = 18;
constexpr int controlHeight = 28; // the text line and the trailing button
} // namespace

class OutlinedBox : public QWidget
{
public:
    OutlinedBox(TextField *field)
        : QWidget(field)
        , _field(field)
    {}

protected:
    void paintEvent(QPaintEvent *) override { _field->paintBox(this); }

private:
    TextField *_field;
};

TextField::Colors TextField::themeColors(bool dark)
{
    if (dark)
        return {QColor(0xFF2C3E50), QColor(0xFF2E6DA4), QColor(0xFF1C2B3A),
                QColor(0xFFECF0F5), QColor(0xFF8FA3B1), QColor(0xFFE74C3C)};
    return {QColor(0xFFDDE3EC), QColor(0xFF1A3A5C), QColor(Qt::white),
            QColor(0xFF1C2B3A), QColor(0xFF6B7C93), QColor(0xFFE74C3C)};
}

TextField::TextField(const QString &label, QWidget *parent)
    : QWidget(parent)
    , _label(label)
    , _box(new OutlinedBox(this))
    , _edit(new QLineEdit(_box))
    , _errorLabel(new QLabel(this))
    , _colors(themeColors(false))
{
    _edit->setFrame(false);
    _edit->setMinimumHeight(controlHeight);
    _edit->setAccessibleName(label);
    _edit->installEventFilter(this);
    _box->setFocusProxy(_edit);
    setFocusProxy(_edit);
    _box->setCursor(Qt::IBeamCursor);

    auto *row = new QHBoxLayout(_box);
    row->setSpacing(12);
    row->addWidget(_edit, 1);

    _errorLabel->setWordWrap(true);
    _errorLabel->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(_box);
    column->addWidget(_errorLabel);

    setInnerMargins(16, 14);
    connect(_edit, &QLineEdit::textChanged, _box, qOverload<>(&QWidget::update));
    applyColors();
}

QString TextField::text() const
{
    return _edit->text();
}

void TextField::setText(const QString &text)
{
    _edit->setText(text);
}

void TextField::setLeadingIcon(char16_t glyph)
{
    _leadingGlyph = glyph;
    if (!_leading) {
        _leading = new QLabel(_box);
        _leading->setFixedSize(iconSize, iconSize);
        static_cast<QHBoxLayout *>(_box->layout())->insertWidget(0, _leading);
        updateMargins();
    }
    updateLeadingIcon();
}

QToolButton *TextField::addTrailingButton(char16_t glyph, const QString &toolTip)
{
    if (!_trailing) {
        _trailing = new QToolButton(_box);
        _trailing->setAutoRaise(true);
        _trailing->setFocusPolicy(Qt::NoFocus);
        _trailing->setCursor(Qt::PointingHandCursor);
        _trailing->setIconSize(QSize(iconSize, iconSize));
        _trailing->setFixedSize(controlHeight, controlHeight);
        _box->layout()->addWidget(_trailing);
        updateMargins();
        applyTrailingStyle();
    }
    _trailing->setToolTip(toolTip);
    setTrailingIcon(glyph);
    return _trailing;
}

void TextField::setTrailingIcon(char16_t glyph)
{
    _trailingGlyph = glyph;
    if (_trailing)
        _trailing->setIcon(MaterialIcons::icon(_trailingGlyph, _colors.muted));
}

void TextField::setTextHidden(bool hidden)
{
    _edit->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setError(const QString &message)
{
    _errorLabel->setText(message);
    _errorLabel->setVisible(!message.isEmpty());
    _box->update();
}

QString TextField::error() const
{
    return _errorLabel->isVisibleTo(this) ? _errorLabel->text() : QString();
}

void TextField::setColors(const Colors &colors)
{
    _colors = colors;
    _ownColors = true;
    applyColors();
}

void TextField::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Fields left with the theme's colours follow a change of theme.
    if (event->type() == QEvent::PaletteChange && !_ownColors) {
        const Colors theme = themeColors(AppTheme::current().darkMode);
        if (theme.fill != _colors.fill) {
            _colors = theme;
            applyColors();
        }
    }
}

void TextField::setInnerMargins(int horizontal, int vertical)
{
    _marginAcross = horizontal;
    _marginDown = vertical;
    updateMargins();
}

void TextField::updateMargins()
{
    // The text line is as tall as the trailing button, so the field keeps one height with or without it.
    const int down = qMax(0, _marginDown - (controlHeight - 22) / 2);
    _box->layout()->setContentsMargins(_leading ? 14 : _marginAcross, labelRoom + down,
                                       _trailing ? 8 : _marginAcross, down);
}

void TextField::setCornerRadius(int radius)
{
    _radius = radius;
    _box->update();
}

void TextField::applyColors()
{
    QFont font = _edit->font();
    font.setPixelSize(textPixelSize);
    _edit->setFont(font);
    _edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0;"
                                        " color: %1; selection-background-color: %2; }")
                             .arg(_colors.text.name(), _colors.focusBorder.name()));
    updateLeadingIcon();
    if (_trailing) {
        _trailing->setIcon(MaterialIcons::icon(_trailingGlyph, _colors.muted));
        applyTrailingStyle();
    }
    QFont small = font;
    small.setPixelSize(floatingPixelSize);
    _errorLabel->setFont(small);
    _errorLabel->setContentsMargins(12, 0, 12, 0);
    _errorLabel->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(_colors.error.name()));
    _box->update();
}

void TextField::updateLeadingIcon()
{
    if (!_leading)
        return;
    // Drawn again only when it changes: fields get their glyph and their colours one after the other.
    const LeadingIcon drawn{_leadingGlyph, _colors.muted.rgba(), devicePixelRatioF()};
    if (drawn == _leadingDrawn)
        return;
    _leadingDrawn = drawn;
    _leading->setPixmap(
        MaterialIcons::pixmap(_leadingGlyph, _colors.muted, iconSize, drawn.devicePixelRatio));
}

void TextField::applyTrailingStyle()
{
    _trailing->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent;"
                       " padding: 4px; border-radius: 14px; }"
                       "QToolButton:hover { background: %1; }")
            .arg(QColor(_colors.muted.red(), _colors.muted.green(), _colors.muted.blue(), 36)
                     .name(QColor::HexArgb)));
}

bool TextField::floating() const
{
    return _edit->hasFocus() || !_edit->text().isEmpty();
}

QColor TextField::outlineColor() const
{
    if (!error().isEmpty())
        return _colors.error;
    return _edit->hasFocus() ? _colors.focusBorder : _colors.border;
}

void TextField::paintBox(QWidget *box)
{
    QPainter painter(box);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = _edit->hasFocus();
    const qreal width = focused ? 2.0 : 1.0;
    const QRectF outline =
        QRectF(box->rect()).adjusted(width / 2, labelRoom + width / 2, -width / 2, -width / 2);

    QPainterPath shape;
    shape.addRoundedRect(outline, _radius, _radius);
    painter.fillPath(shape, _colors.fill);

    QFont labelFont = _edit->font();
    const QColor labelColor = !error().isEmpty() ? _colors.error
                              : focused          ? _colors.focusBorder
                                                 : _colors.muted;
    const int textLeft = _edit->geometry().left();
    if (floating()) {
        labelFont.setPixelSize(floatingPixelSize);
        const QFontMetrics metrics(labelFont);
        const int labelLeft = _leading ? _leading->geometry().left() + 2 : textLeft;
        const QRectF labelRect(labelLeft - 4, 0, metrics.horizontalAdvance(_label) + 8, 2 * labelRoom);
        // The outline stops on both sides of the floating label.
        painter.save();
        QPainterPath cut;
        cut.addRect(QRectF(box->rect()).adjusted(-2, -2, 2, 2));
        QPainterPath gap;
        gap.addRect(labelRect);
        painter.setClipPath(cut.subtracted(gap));
        painter.setPen(QPen(outlineColor(), width));
        painter.drawPath(shape);
        painter.restore();
        // On the field's own fill, so that it reads alike over a page of any colour.
        QPainterPath chip;
        chip.addRoundedRect(labelRect.adjusted(0, 1, 0, -1), 4, 4);
        painter.fillPath(chip, _colors.fill);
        painter.setFont(labelFont);
        painter.setPen(labelColor);
        painter.drawText(labelRect, Qt::AlignCenter, _label);
    } else {
        painter.setPen(QPen(outlineColor(), width));
        painter.drawPath(shape);
        labelFont.setPixelSize(textPixelSize);
        painter.setFont(labelFont);
        painter.setPen(labelColor);
        painter.drawText(_edit->geometry(), Qt::AlignVCenter | Qt::AlignLeft, _label);
    }
}

bool TextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        _box->update();
    return QWidget::eventFilter(watched, event);
}
