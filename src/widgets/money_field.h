// An amount typed the French way. "150000", "150 000" (plain or no-break spaces), "150000,50" and
// "150000.50" all read as the number; anything else, and a negative amount unless allowed, shows
// "Montant invalide" under the field and leaves the field unacceptable, so that its form refuses to
// act on it; so does an amount above the field's maximum, with the field's own message. Use it for every
// amount or quantity a user types.
#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

class MoneyField : public QWidget
{
    Q_OBJECT

public:
    // label names the field for screen readers (and is its placeholder unless another one is set).
    explicit MoneyField(const QString &label, QWidget *parent = nullptr);

    // The number written in text, or nothing when it is not one (empty text is not a number here).
    static std::optional<double> parse(QStringView text);

    void setAllowNegative(bool allow);
    // What an unreadable or refused amount shows under the field ("Montant invalide" unless set).
    void setInvalidMessage(const QString &message);
    // Amounts above maximum are refused with message under the field; nothing sets no bound.
    void setMaximum(std::optional<double> maximum, const QString &message = {});
    void setPlaceholder(const QString &placeholder);
    void setSuffix(const QString &suffix);
    // The amount shown, in plain digits (a whole amount without decimals).
    void setValue(double value);
    void setText(const QString &text);
    QString text() const;
    bool isEmpty() const;

    // Empty text, or text that reads as an allowed amount.
    bool isAcceptable() const;
    // The amount typed; 0 for empty text; nothing when the text is not acceptable.
    std::optional<double> value() const;
    // What is wrong with the text ("Montant invalide", the maximum's message), or an empty text.
    QString error() const;
    // A message of the form's under the field (an empty required amount); the next edit clears it.
    void showError(const QString &message);

    QLineEdit *lineEdit() const { return _edit; }

Q_SIGNALS:
    // The text changed (every keystroke).
    void edited();

private:
    void check();

    QLineEdit *_edit;
    QLabel *_suffix;
    QLabel *_error;
    bool _allowNegative = false;
    std::optional<double> _maximum;
    QString _maximumMessage;
    QString _invalidMessage;
};
