// An amount typed the French way.
#include "widgets/money_field.h"

#include "widgets/app_theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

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
    setFocusProxy(_edit);

    connect(_edit, &QLineEdit::textChanged, this, [this] {
        check();
        Q_EMIT edited();
    });
}

std::optional<double> MoneyField::parse(QStringView text)
{
    QString digits;
    digits.reserve(text.size());
    for (QChar c : text) {
        if (c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == u'\t')
            continue;
        digits.append(c == u',' ? QChar(u'.') : c);
    }
    static const QRegularExpression number(u"^-?\\d+(\\.\\d+)?$"_s);
    if (!number.match(digits).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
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
    if (isEmpty())
        return 0.0;
    const auto parsed = parse(_edit->text());
    if (!parsed || (*parsed < 0 && !_allowNegative) || (_maximum && *parsed > *_maximum))
        return std::nullopt;
    return parsed;
}

QString MoneyField::error() const
{
    return _error->isVisibleTo(this) ? _error->text() : QString();
}

void MoneyField::showError(const QString &message)
{
    _error->setText(message);
    _error->setVisible(!message.isEmpty());
    _edit->setAccessibleDescription(message);
}

void MoneyField::check()
{
    QString message;
    if (!isAcceptable()) {
        const auto parsed = parse(_edit->text());
        const bool tooLarge = parsed && _maximum && *parsed > *_maximum && (*parsed >= 0 || _allowNegative);
        message = tooLarge && !_maximumMessage.isEmpty() ? _maximumMessage : _invalidMessage;
    }
    _error->setText(message);
    _error->setVisible(!message.isEmpty());
    _edit->setAccessibleDescription(message);
}
