// An amount typed the French way.
#include "widgets/money_field.h"

#include "documents/decimal.h"
#include "widgets/app_theme.h"
#include "widgets/filtre_caracteres.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

// The edit, the optional suffix and the error label are children of the field. The error line sits
// under the row that holds the edit and the suffix.
MoneyField::MoneyField(const QString &label, QWidget *parent)
    : QWidget(parent)
    , _edit(new QLineEdit(this))
    , _suffix(new QLabel(this))
    , _error(new QLabel(this))
    , _invalidMessage(u"Montant invalide"_s)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(_edit, 1);
    row->addWidget(_suffix);
    column->addLayout(row);
    column->addWidget(_error);

    _edit->setAccessibleName(label);
    _edit->setPlaceholderText(label);
    _edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _suffix->hide();
    _error->hide();
    _error->setObjectName(u"moneyFieldError"_s);
    QPalette errorPalette = _error->palette();
    errorPalette.setColor(QPalette::WindowText, AppTheme::negative());
    _error->setPalette(errorPalette);
    // Giving focus to the field gives it to the line edit.
    setFocusProxy(_edit);

    // Validation runs before edited() is emitted, so a handler reading error() or value() sees the
    // new text. It also replaces any message set by showError().
    connect(_edit, &QLineEdit::textChanged, this, [this] {
        check();
        Q_EMIT edited();
    });
    // The outline colours are computed against the theme's fill, so they are recomputed when the
    // theme changes.
    AppTheme::follow(this, [this] { applyOutline(); });
}

namespace {
// A double holds every number of 15 significant digits exactly.
constexpr qsizetype chiffresExacts = 15;
} // namespace

// Blanks are dropped first, so "150 000,50" is matched as "150000,50".
MoneyField::Reading MoneyField::read(QStringView text, bool wholeOnly)
{
    QString digits;
    digits.reserve(text.size());
    for (QChar c : text)
        if (!ChiffresSeulement::blanc(c))
            digits.append(c);
    // An optional minus, digits, then at most one mark followed by digits. So "12,", ",5", "+5",
    // "1.500.000" and empty text do not match and give a Reading with no value and no reason.
    static const QRegularExpression number(u"^(-?)(\\d+)(?:([.,])(\\d+))?$"_s);
    const QRegularExpressionMatch m = number.match(digits);
    if (!m.hasMatch())
        return {};
    const QString entier = m.captured(2);
    const QString marque = m.captured(3);
    const QString decimales = m.captured(4);
    // "1.500" is 1500 to one reader and 1.5 to another: neither is chosen for the user. The comma is the
    // French decimal mark, never a group.
    if (marque == u"." && decimales.size() == 3 && entier.size() <= 3 && entier.at(0) != u'0') {
        QString decimal = entier + u',' + decimales;
        while (decimal.endsWith(u'0'))
            decimal.chop(1);
        if (decimal.endsWith(u','))
            decimal.chop(1);
        return {std::nullopt, u"Lecture ambiguë : écrivez %1 ou %2"_s.arg(entier + decimales, decimal)};
    }
    // Checked after the ambiguity rule, so "1.500" in a whole-only field gets the ambiguity
    // message, not this one.
    if (wholeOnly && !marque.isEmpty())
        return {std::nullopt, u"Chiffres seulement, sans décimales"_s};
    QString significatifs = entier + decimales;
    // Leading zeros do not count toward the limit ("000123,45" counts 5 digits), while trailing
    // decimal zeros do. At least one digit is kept.
    while (significatifs.size() > 1 && significatifs.startsWith(u'0'))
        significatifs.remove(0, 1);
    if (significatifs.size() > chiffresExacts)
        return {std::nullopt, u"Nombre trop long pour être lu exactement"_s};
    bool ok = false;
    const double value =
        (m.captured(1) + entier + u'.' + (decimales.isEmpty() ? u"0"_s : decimales)).toDouble(&ok);
    return ok ? Reading{value, {}} : Reading{};
}

std::optional<double> MoneyField::parse(QStringView text)
{
    return read(text).value;
}

void MoneyField::setWholeOnly(bool wholeOnly)
{
    _wholeOnly = wholeOnly;
    // Passing nullptr removes the digits-only validator when the flag is turned off.
    _edit->setValidator(wholeOnly ? new ChiffresSeulement(_edit) : nullptr);
    if (wholeOnly)
        _edit->setInputMethodHints(Qt::ImhDigitsOnly);
    // Acceptance depends on these settings, so the error line is recomputed at once.
    check();
}

void MoneyField::setAllowNegative(bool allow)
{
    _allowNegative = allow;
    check();
}

void MoneyField::setInvalidMessage(const QString &message)
{
    _invalidMessage = message;
    check();
}

void MoneyField::setMaximum(std::optional<double> maximum, const QString &message)
{
    _maximum = maximum;
    _maximumMessage = message;
    check();
}

void MoneyField::setPlaceholder(const QString &placeholder)
{
    _edit->setPlaceholderText(placeholder);
}

void MoneyField::setSuffix(const QString &suffix)
{
    _suffix->setText(suffix);
    _suffix->setVisible(!suffix.isEmpty());
}

void MoneyField::setValue(double value)
{
    // A stored value no amount can hold (no number, or beyond what Decimal holds) is not written out as
    // digits that would be saved back: the field is left empty, to be typed.
    if (!Decimal::couvre(value)) {
        _edit->clear();
        return;
    }
    _edit->setText(QString::number(value, 'f', value == std::floor(value) ? 0 : 2));
}

void MoneyField::setText(const QString &text)
{
    _edit->setText(text);
}

QString MoneyField::text() const
{
    return _edit->text();
}

bool MoneyField::isEmpty() const
{
    return _edit->text().trimmed().isEmpty();
}

bool MoneyField::isAcceptable() const
{
    return value().has_value();
}

std::optional<double> MoneyField::value() const
{
    // Empty text reads as 0 and is acceptable. A required amount is reported by the form through
    // showError().
    if (isEmpty())
        return 0.0;
    const auto parsed = read(_edit->text(), _wholeOnly).value;
    // The sign and the maximum are checked here, not in read(). So parse() accepts "-5" while a
    // field that disallows negatives refuses it.
    if (!parsed || (*parsed < 0 && !_allowNegative) || (_maximum && *parsed > *_maximum))
        return std::nullopt;
    return parsed;
}

QString MoneyField::error() const
{
    // isVisibleTo(this) reports the error even while the field itself is hidden.
    return _error->isVisibleTo(this) ? _error->text() : QString();
}

void MoneyField::showError(const QString &message)
{
    _error->setText(message);
    _error->setVisible(!message.isEmpty());
    _edit->setAccessibleDescription(message);
}

void MoneyField::setOutline(const QColor &rest, const QColor &focus)
{
    // Unchanged colours do not restyle the edit.
    if (rest == _outlineRest && focus == _outlineFocus)
        return;
    _outlineRest = rest;
    _outlineFocus = focus;
    applyOutline();
}

void MoneyField::applyOutline()
{
    // Only the colour: the theme's sheet keeps the width, the radius and the padding.
    const QColor ground = AppTheme::current().fill;
    // Each colour is first adjusted to the theme, then pushed to the control contrast against the
    // field's fill.
    const auto visible = [&ground](const QColor &c) {
        return AppTheme::legibleOn(AppTheme::readable(c), ground, AppTheme::controlContrast).name();
    };
    QString sheet;
    if (_outlineRest.isValid())
        sheet += u"QLineEdit { border-color: %1; }"_s.arg(visible(_outlineRest));
    // The field's own sheet outranks the theme's whatever the selector: the focus is said again.
    if (_outlineFocus.isValid() || _outlineRest.isValid())
        sheet += u"QLineEdit:focus { border-color: %1; }"_s.arg(
            _outlineFocus.isValid() ? visible(_outlineFocus) : AppTheme::current().primary.name());
    // Skips re-setting an identical sheet, for example on a theme change that alters nothing.
    if (_edit->styleSheet() != sheet)
        _edit->setStyleSheet(sheet);
}

// An acceptable text, including empty text, clears the error line.
void MoneyField::check()
{
    QString message;
    if (!isAcceptable()) {
        const Reading lu = read(_edit->text(), _wholeOnly);
        const auto parsed = lu.value;
        // A number refused only for its sign is not "too large". With a maximum of 1000 and no
        // negatives allowed, "5000" takes the maximum's message (when one is set), while "-5000"
        // takes the invalid message.
        const bool tooLarge = parsed && _maximum && *parsed > *_maximum && (*parsed >= 0 || _allowNegative);
        if (tooLarge && !_maximumMessage.isEmpty())
            message = _maximumMessage;
        else
            message = lu.reason.isEmpty() ? _invalidMessage : lu.reason;
    }
    _error->setText(message);
    _error->setVisible(!message.isEmpty());
    _edit->setAccessibleDescription(message);
}
