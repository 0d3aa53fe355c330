// An outlined text field: floating label, leading icon, optional trailing button, error text below. Its
// colours are the theme's: the outline and the floating label of the focused field take its accent, or the
// accent of the form that holds it (a widget above it with the formAccentProperty, as FormDialog sets).
// Use it for every field of a form. A required field says so on itself (setRequired) and the form dialog
// checks it before it submits; a password field carries its own eye (setPassword).
#pragma once

#include "base/literals.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

class TextField : public QWidget
{
    Q_OBJECT

public:
    explicit TextField(const QString &label, QWidget *parent = nullptr);
    // A field of a form: named for tests and lookups, holding its first value.
    TextField(const QString &label, const QString &objectName, const QString &text,
              QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return _edit; }
    QString text() const;
    void setText(const QString &text);
    QString label() const { return _label; }
    // When the field is left, a text that is not empty takes its written form (a family name in capitals).
    // Tied to the field itself, so a window that loses the focus while it is being destroyed runs nothing.
    void setWrittenForm(QString (*form)(const QString &));
    // What the user types clears the message under the field; a text set by the program leaves it.
    void clearErrorOnEdit();

    // An example of what to type ("192.168.1.100"), shown in the empty field while it has the focus: the
    // label has floated above the field then, so the two never overlap.
    void setHint(const QString &hint);

    void setLeadingIcon(char16_t glyph);
    // A button at the end of the field (the password's eye); the field owns it. action names it for screen
    // readers and in its tooltip.
    QToolButton *addTrailingButton(char16_t glyph, const QString &action);
    // A new action for the trailing button (the eye's "Afficher" becomes "Masquer").
    void setTrailingAction(const QString &action);
    void setTrailingIcon(char16_t glyph);
    void setTextHidden(bool hidden);

    // Required: left empty, the field answers "Requis" under it when checked, and the form dialog that
    // holds it does not submit. The message goes as soon as the user types.
    enum class Required
    {
        NotBlank, // blanks alone are empty (a name)
        NotEmpty, // blanks are text like any other (a login as typed, a password)
    };
    void setRequired(Required rule = Required::NotBlank);
    bool isRequired() const { return _required.has_value(); }
    // A rule for a text that is there (too short, not matching another field): the message to show under
    // the field, or an empty text when the text passes. Checked after the requirement.
    using Rule = std::function<QString(const QString &text)>;
    void setRule(Rule rule);
    // A whole number typed in digits (a port, a count): digits only, a keystroke or a paste with another
    // character refused whole, blanks dropped when it is read; its text, when there is one, must read as
    // a number from minimum to maximum, else message is shown under the field when it is checked.
    void setWholeNumber(qint64 minimum, qint64 maximum, const QString &message);
    // The number text holds as setWholeNumber reads it, or nothing: no digits, other characters, more
    // digits than a double holds exactly, or outside minimum to maximum.
    static std::optional<qint64> wholeNumber(const QString &text, qint64 minimum, qint64 maximum);
    // Whether the field asks anything of its text (required or ruled).
    bool isChecked() const { return _required || _rule; }
    // Checks the field: "Requis" under a required field left empty, else the rule's message; a field that
    // passes loses the message its check put there (not one set otherwise). True when it may be sent.
    bool check();
    // Checks each field (all of them, so that every message shows at once); the first that fails takes
    // the focus. For a page that is not a form dialog (the sign-in), which checks its fields itself.
    static bool checkAll(const QList<TextField *> &fields);
    static QString requiredMessage();

    // Which eye the button shows while the text is hidden; the other shows while it is in clear.
    enum class Eye
    {
        OpenWhileHidden,    // the sign-in, the first administrator, the change of password
        CrossedWhileHidden, // the administrator's authorisation of a credit at check-out
    };
    // A password: the text hidden, with an eye button at the end ("passwordButton") that shows it in
    // clear ("Afficher " + what) and hides it again ("Masquer " + what).
    QToolButton *setPassword(Eye eye = Eye::OpenWhileHidden, const QString &what = u"le mot de passe"_s);
    bool isRevealed() const { return _revealed; }
    // Shows the text in clear or hides it; emits revealedChanged when it changes (a second field that
    // follows this one's eye connects it to its own setRevealed).
    void setRevealed(bool revealed);

    // The message under the field; an empty text clears it.
    void setError(const QString &message);
    QString error() const;

    // The colour of the label as it is painted now: the accent while the field has the focus.
    QColor labelColor() const;

    // The property (a QRgb) by which a form gives its fields its accent.
    static constexpr const char *formAccentProperty = "formAccentRgb";

Q_SIGNALS:
    void revealedChanged(bool revealed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class OutlinedBox;
    void paintBox(QWidget *box);
    void applyColors();
    void updateLeadingIcon();
    void updateMargins();
    bool floating() const;
    QColor outlineColor() const;

    QString _label;
    QWidget *_box;
    QLabel *_leading = nullptr;
    char16_t _leadingGlyph = 0;
    struct LeadingIcon
    {
        char16_t glyph = 0;
        QRgb color = 0;
        qreal devicePixelRatio = 0;
        bool operator==(const LeadingIcon &) const = default;
    };
    LeadingIcon _leadingDrawn;
    QLineEdit *_edit;
    QToolButton *_trailing = nullptr;
    char16_t _trailingGlyph = 0;
    QLabel *_errorLabel;
    std::optional<Required> _required;
    Rule _rule;
    QString _checkMessage; // what check() last put under the field
    QString _hint;
    bool _revealed = true;
    Eye _eye = Eye::OpenWhileHidden;
    QString _what;
};
