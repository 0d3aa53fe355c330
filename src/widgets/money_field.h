// An amount typed the French way, read one way only. Blanks group the digits ("150 000", plain or no-break
// spaces) and the decimal mark is a comma or a point ("150000,50", "150000.50"). A text that could be
// read two ways is refused, never guessed: one to three digits, a point, then exactly three digits
// ("1.500") may be grouping or a decimal, so the field asks for "1500" or "1,5" (the comma is the French
// decimal mark, never a group). So is a
// number of more than 15 digits, which a double no longer holds exactly. Anything else that is not a
// number, and a negative amount unless allowed, shows "Montant invalide" under the field (or the
// field's own message); so does an amount above the field's maximum, with the maximum's message. An
// unacceptable field makes its form refuse to act. Use it for every amount or quantity a user types;
// setWholeOnly() for the ones typed in digits only (a payment in francs, a count of units). Its frame is the
// theme's, unless setOutline() gives it colours that tell what its text means.
#pragma once

#include <QColor>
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
    // What parse() reads, or why it cannot: reason is the message for a text that is a number read two
    // ways, too long or (wholeOnly) with decimals; empty when the text is simply no number.
    struct Reading
    {
        std::optional<double> value;
        QString reason;
    };
    static Reading read(QStringView text, bool wholeOnly = false);

    void setAllowNegative(bool allow);
    // Digits only: a keystroke or a paste with any other character than a digit or a blank is refused
    // whole (a pasted "1500,50" is never read as 150050), and a decimal set by the program is refused
    // under the field.
    void setWholeOnly(bool wholeOnly);
    // What an unreadable or refused amount shows under the field ("Montant invalide" unless set).
    void setInvalidMessage(const QString &message);
    // Amounts above maximum are refused with message under the field; nothing sets no bound.
    void setMaximum(std::optional<double> maximum, const QString &message = {});
    void setPlaceholder(const QString &placeholder);
    void setSuffix(const QString &suffix);
    // The amount shown, in plain digits (a whole amount without decimals); nothing for a value that
    // Decimal::couvre refuses.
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
    // The frame in colours of the caller's, for a field whose frame tells what its amount means against
    // another figure (a till's count against the system's): rest while the field has no focus, focus while
    // it has. An invalid colour leaves the theme's (its neutral outline, its accent). Each is drawn as
    // visible on the field's ground in either theme.
    void setOutline(const QColor &rest, const QColor &focus = QColor());

    QLineEdit *lineEdit() const { return _edit; }

Q_SIGNALS:
    // The text changed (every keystroke).
    void edited();

private:
    void check();
    void applyOutline();

    QLineEdit *_edit;
    QLabel *_suffix;
    QLabel *_error;
    bool _allowNegative = false;
    bool _wholeOnly = false;
    std::optional<double> _maximum;
    QString _maximumMessage;
    QString _invalidMessage;
    QColor _outlineRest;
    QColor _outlineFocus;
};
