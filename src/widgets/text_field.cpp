// An outlined text field: floating label, leading icon, optional trailing button, error text below. Its
// colours are the theme's: the outline and the floating label of the focused field take its accent.
#include "widgets/text_field.h"

#include "widgets/app_theme.h"
#include "widgets/filtre_caracteres.h"
#include "widgets/material_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Height reserved above the outline: paintBox starts the rounded rectangle this far down, and the
// floating label's strip, 2 × labelRoom = 16 px tall, is centred on the outline's top edge.
constexpr int labelRoom = 8; // above the outline, for the upper half of the floating label
constexpr int fieldIconSize = 18;
constexpr int controlHeight = 28; // the text line and the trailing button
constexpr int radius = 10;
constexpr int marginAcross = 16; // between the outline and the text
constexpr int marginDown = 14;
} // namespace

// The inner widget that holds the line edit and its icons; all of its painting goes to
// TextField::paintBox, a private member it may call as a friend.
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

TextField::TextField(const QString &label, QWidget *parent)
    : QWidget(parent)
    , _label(label)
    , _box(new OutlinedBox(this))
    , _edit(new QLineEdit(_box))
    , _errorLabel(new QLabel(this))
{
    _edit->setFrame(false);
    _edit->setProperty("field", true);
    AppTheme::setTextStyle(_edit, AppTheme::TextStyle::FieldText);
    _edit->setMinimumHeight(controlHeight);
    _edit->setAccessibleName(label);
    // Focus changes of the line edit come back through eventFilter, which swaps the hint in or out
    // and repaints the outline.
    _edit->installEventFilter(this);
    // Clicking the box or focusing the field itself puts the caret in the line edit.
    _box->setFocusProxy(_edit);
    setFocusProxy(_edit);
    _box->setCursor(Qt::IBeamCursor);

    auto *row = new QHBoxLayout(_box);
    row->setSpacing(12);
    row->addWidget(_edit, 1);

    _errorLabel->setWordWrap(true);
    _errorLabel->setContentsMargins(12, 0, 12, 0);
    AppTheme::setTextStyle(_errorLabel, AppTheme::TextStyle::FieldLabel);
    _errorLabel->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(_box);
    column->addWidget(_errorLabel);

    updateMargins();
    // Whether the label floats depends on the text, so each change of text repaints the box,
    // including one made by setText.
    connect(_edit, &QLineEdit::textChanged, _box, qOverload<>(&QWidget::update));
    // applyColors runs again on each theme change, so icons, outline and error colour follow the
    // new theme.
    AppTheme::follow(this, [this] { applyColors(); });
}

QString TextField::text() const
{
    return _edit->text();
}

void TextField::setText(const QString &text)
{
    _edit->setText(text);
}

TextField::TextField(const QString &label, const QString &objectName, const QString &text, QWidget *parent)
    : TextField(label, parent)
{
    setObjectName(objectName);
    setText(text);
}

void TextField::setWrittenForm(QString (*form)(const QString &))
{
    // Return also finishes an edit, but the field is not left: a form confirmed from inside the field
    // takes what was typed.
    connect(_edit, &QLineEdit::editingFinished, this, [this, form] {
        if (!_edit->hasFocus() && !_edit->text().isEmpty())
            _edit->setText(form(_edit->text()));
    });
}

void TextField::clearErrorOnEdit()
{
    // textEdited is emitted only for the user's own typing, so a setText by the program leaves the
    // message.
    connect(_edit, &QLineEdit::textEdited, this, [this] { setError({}); });
}

void TextField::setLeadingIcon(char16_t glyph)
{
    _leadingGlyph = glyph;
    if (!_leading) {
        _leading = new QLabel(_box);
        _leading->setFixedSize(fieldIconSize, fieldIconSize);
        // Index 0 puts the icon before the line edit; the margins are updated once, when the icon
        // is created, since the left margin narrows from 16 to 14.
        static_cast<QHBoxLayout *>(_box->layout())->insertWidget(0, _leading);
        updateMargins();
    }
    updateLeadingIcon();
}

QToolButton *TextField::addTrailingButton(char16_t glyph, const QString &action)
{
    // A later call keeps the same button and changes only its action and glyph.
    if (!_trailing) {
        _trailing = new QToolButton(_box);
        _trailing->setFocusPolicy(Qt::NoFocus);
        AppTheme::makeRoundButton(_trailing, AppTheme::ButtonKind::Round, controlHeight);
        _trailing->setIconSize(QSize(fieldIconSize, fieldIconSize));
        _box->layout()->addWidget(_trailing);
        updateMargins();
    }
    setTrailingAction(action);
    setTrailingIcon(glyph);
    return _trailing;
}

void TextField::setTrailingAction(const QString &action)
{
    if (!_trailing)
        return;
    _trailing->setToolTip(action);
    _trailing->setAccessibleName(action);
}

void TextField::setTrailingIcon(char16_t glyph)
{
    _trailingGlyph = glyph;
    if (_trailing)
        _trailing->setIcon(MaterialIcons::icon(_trailingGlyph, AppTheme::current().mutedText));
}

void TextField::setTextHidden(bool hidden)
{
    _edit->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setRequired(Required rule)
{
    // Connected on the first call only, so a second setRequired does not add a second handler; it
    // clears only the "Requis" message, not a rule's or another caller's message.
    if (!_required)
        connect(_edit, &QLineEdit::textEdited, this, [this] {
            if (error() == requiredMessage())
                setError({});
        });
    _required = rule;
}

QString TextField::requiredMessage()
{
    return u"Requis"_s;
}

bool TextField::checkAll(const QList<TextField *> &fields)
{
    TextField *first = nullptr;
    for (TextField *field : fields)
        if (!field->check() && !first)
            first = field;
    if (first)
        first->setFocus(Qt::OtherFocusReason);
    return !first;
}

void TextField::setRule(Rule rule)
{
    _rule = std::move(rule);
}

void TextField::setWholeNumber(qint64 minimum, qint64 maximum, const QString &message)
{
    _edit->setValidator(new ChiffresSeulement(_edit));
    _edit->setInputMethodHints(Qt::ImhDigitsOnly);
    setRule([minimum, maximum, message](const QString &texte) {
        return texte.trimmed().isEmpty() || wholeNumber(texte, minimum, maximum) ? QString() : message;
    });
}

std::optional<qint64> TextField::wholeNumber(const QString &text, qint64 minimum, qint64 maximum)
{
    QString chiffres;
    // Example: " 0042 " skips its blanks, keeps "0042", loses its leading zeros to "42" and gives
    // 42 if 42 lies within the bounds.
    for (const QChar c : text) {
        if (ChiffresSeulement::blanc(c))
            continue;
        if (c < u'0' || c > u'9')
            return std::nullopt;
        chiffres.append(c);
    }
    // Zeros go before the length test, so "000" reads as 0 and leading zeros never count towards
    // the 15 digits.
    while (chiffres.size() > 1 && chiffres.startsWith(u'0'))
        chiffres.remove(0, 1);
    // Beyond 15 digits the number is not read exactly, and beyond 18 it no longer fits.
    if (chiffres.isEmpty() || chiffres.size() > 15)
        return std::nullopt;
    const qint64 n = chiffres.toLongLong();
    if (n < minimum || n > maximum)
        return std::nullopt;
    return n;
}

bool TextField::check()
{
    QString message;
    // With NotEmpty, a text of blanks alone counts as filled; with NotBlank it is trimmed first
    // and counts as empty.
    const bool blanksEmpty = !_required || *_required == Required::NotBlank;
    if (_required && (blanksEmpty ? text().trimmed() : text()).isEmpty())
        message = requiredMessage();
    else if (_rule)
        message = _rule(text());
    // A message the field's check did not set (the dialog's own check, a refusal by the server) stays.
    if (!message.isEmpty())
        setError(message);
    else if (!error().isEmpty() && error() == _checkMessage)
        setError({});
    _checkMessage = message;
    return message.isEmpty();
}

QToolButton *TextField::setPassword(Eye eye, const QString &what)
{
    _eye = eye;
    _what = what;
    QToolButton *button = addTrailingButton(MaterialIcons::visibility, u"Afficher "_s + what);
    button->setObjectName(u"passwordButton"_s);
    connect(button, &QToolButton::clicked, this, [this] { setRevealed(!_revealed); });
    // Forcing _revealed to true makes setRevealed(false) a change, so the icon and the "Afficher"
    // action are set and revealedChanged(false) is emitted once.
    _revealed = true;
    setRevealed(false);
    return button;
}

void TextField::setRevealed(bool revealed)
{
    const bool changed = revealed != _revealed;
    _revealed = revealed;
    setTextHidden(!revealed);
    if (_trailing && !_what.isEmpty()) {
        // Example: with OpenWhileHidden and the text hidden, open is true and the open eye shows;
        // with CrossedWhileHidden the two icons swap.
        const bool open = (_eye == Eye::OpenWhileHidden) != revealed;
        setTrailingIcon(open ? MaterialIcons::visibility : MaterialIcons::visibilityOff);
        setTrailingAction((revealed ? u"Masquer "_s : u"Afficher "_s) + _what);
    }
    if (changed)
        Q_EMIT revealedChanged(revealed);
}

void TextField::setError(const QString &message)
{
    _errorLabel->setText(message);
    _errorLabel->setVisible(!message.isEmpty());
    _box->update();
}

QString TextField::error() const
{
    // isVisibleTo(this) reads the label's own visibility, so the error counts even while the field
    // itself is hidden.
    return _errorLabel->isVisibleTo(this) ? _errorLabel->text() : QString();
}

void TextField::updateMargins()
{
    // The text line is as tall as the trailing button, so the field keeps one height with or without it.
    const int down = qMax(0, marginDown - (controlHeight - 22) / 2);
    // A leading icon narrows the left margin to 14 and a trailing button the right to 8.
    _box->layout()->setContentsMargins(_leading ? 14 : marginAcross, labelRoom + down,
                                       _trailing ? 8 : marginAcross, down);
}

void TextField::applyColors()
{
    updateLeadingIcon();
    setTrailingIcon(_trailingGlyph);
    QPalette palette = _errorLabel->palette();
    palette.setColor(QPalette::WindowText, AppTheme::current().failure);
    _errorLabel->setPalette(palette);
    _box->update();
}

void TextField::updateLeadingIcon()
{
    if (!_leading)
        return;
    // Drawn again only when it changes: fields get their glyph and their colours one after the other.
    const QColor muted = AppTheme::current().mutedText;
    // The key is glyph, colour and pixel ratio; a repeated call with the same three makes no new
    // pixmap.
    const LeadingIcon drawn{_leadingGlyph, muted.rgba(), devicePixelRatioF()};
    if (drawn == _leadingDrawn)
        return;
    _leadingDrawn = drawn;
    _leading->setPixmap(MaterialIcons::pixmap(_leadingGlyph, muted, fieldIconSize, drawn.devicePixelRatio));
}

bool TextField::floating() const
{
    // The label floats above the outline while the field has the focus or holds text; otherwise it
    // sits on the text line.
    return _edit->hasFocus() || !_edit->text().isEmpty();
}

namespace {
// The accent of the form that holds the field (FormDialog::setAccent), else the theme's.
QColor accentOf(const QWidget *field)
{
    // The nearest widget above the field that carries the property gives the accent, passed
    // through AppTheme::readable.
    for (const QWidget *w = field; w; w = w->parentWidget())
        if (const QVariant accent = w->property(TextField::formAccentProperty); accent.isValid())
            return AppTheme::readable(QColor::fromRgba(accent.toUInt()));
    return AppTheme::current().primary;
}
} // namespace

QColor TextField::outlineColor() const
{
    const AppTheme &theme = AppTheme::current();
    if (!error().isEmpty())
        return theme.failure;
    return _edit->hasFocus() ? accentOf(this) : theme.border;
}

QColor TextField::labelColor() const
{
    const AppTheme &theme = AppTheme::current();
    if (!error().isEmpty())
        return theme.failure;
    return _edit->hasFocus() ? accentOf(this) : theme.mutedText;
}

void TextField::paintBox(QWidget *box)
{
    QPainter painter(box);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = _edit->hasFocus();
    const qreal width = focused ? 2.0 : 1.0;
    // The outline is inset by half the pen width on every side so the 1 or 2 px stroke stays
    // inside the box; its top starts labelRoom down.
    const QRectF outline =
        QRectF(box->rect()).adjusted(width / 2, labelRoom + width / 2, -width / 2, -width / 2);

    const QColor fill = AppTheme::current().fill;
    QPainterPath shape;
    shape.addRoundedRect(outline, radius, radius);
    painter.fillPath(shape, fill);

    const QColor ink = labelColor();
    const int textLeft = _edit->geometry().left();
    if (floating()) {
        const QFont labelFont = AppTheme::font(AppTheme::TextStyle::FieldLabel);
        const QFontMetrics metrics(labelFont);
        const int labelLeft = _leading ? _leading->geometry().left() + 2 : textLeft;
        // The strip runs 4 px either side of the label's text and spans y 0 to 16, across the
        // outline's top edge at y = labelRoom.
        const QRectF labelRect(labelLeft - 4, 0, metrics.horizontalAdvance(_label) + 8, 2 * labelRoom);
        // The outline stops on both sides of the floating label.
        painter.save();
        QPainterPath cut;
        // The clip is 2 px larger than the box on each side, so only the label's strip is cut out
        // of the stroke.
        cut.addRect(QRectF(box->rect()).adjusted(-2, -2, 2, 2));
        QPainterPath gap;
        gap.addRect(labelRect);
        painter.setClipPath(cut.subtracted(gap));
        painter.setPen(QPen(outlineColor(), width));
        painter.drawPath(shape);
        painter.restore();
        // On the field's own fill, so that it reads alike over a page of any colour.
        QPainterPath chip;
        // The chip is 1 px shorter at each end than the strip and drawn after the outline,
        // covering the outline's fill behind the text.
        chip.addRoundedRect(labelRect.adjusted(0, 1, 0, -1), 4, 4);
        painter.fillPath(chip, fill);
        painter.setFont(labelFont);
        painter.setPen(ink);
        painter.drawText(labelRect, Qt::AlignCenter, _label);
    } else {
        painter.setPen(QPen(outlineColor(), width));
        painter.drawPath(shape);
        painter.setFont(AppTheme::font(AppTheme::TextStyle::FieldText));
        painter.setPen(ink);
        // Unfloated, the label is drawn in the line edit's own rectangle and font, where the text
        // itself would go.
        painter.drawText(_edit->geometry(), Qt::AlignVCenter | Qt::AlignLeft, _label);
    }
}

void TextField::setHint(const QString &hint)
{
    _hint = hint;
    // The hint shows only while the field has the focus; eventFilter keeps this rule on later
    // focus changes.
    _edit->setPlaceholderText(_edit->hasFocus() ? _hint : QString());
}

bool TextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        if (!_hint.isEmpty())
            _edit->setPlaceholderText(event->type() == QEvent::FocusIn ? _hint : QString());
        _box->update();
    }
    // The event is not consumed, so the line edit still gets its focus event.
    return QWidget::eventFilter(watched, event);
}
