// An outlined text field: floating label, leading icon, optional trailing button, error text below.
#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

class TextField : public QWidget
{
    Q_OBJECT

public:
    struct Colors
    {
        QColor border;
        QColor focusBorder;
        QColor fill;
        QColor text;
        QColor muted; // resting label and icons
        QColor error;
    };
    // The field colours of the light or the dark theme; a field keeps following the application's theme
    // until it is given colours of its own.
    static Colors themeColors(bool dark);

    explicit TextField(const QString &label, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return _edit; }
    QString text() const;
    void setText(const QString &text);
    QString label() const { return _label; }

    void setLeadingIcon(char16_t glyph);
    // A button at the end of the field (the password's eye); the field owns it.
    QToolButton *addTrailingButton(char16_t glyph, const QString &toolTip);
    void setTrailingIcon(char16_t glyph);
    void setTextHidden(bool hidden);

    // The message under the field; an empty text clears it.
    void setError(const QString &message);
    QString error() const;

    void setColors(const Colors &colors);
    const Colors &colors() const { return _colors; }
    // Room between the outline and the text: across, down.
    void setInnerMargins(int horizontal, int vertical);
    void setCornerRadius(int radius);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class OutlinedBox;
    void paintBox(QWidget *box);
    void applyColors();
    void updateLeadingIcon();
    void applyTrailingStyle();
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
    Colors _colors;
    int _radius = 10;
    bool _ownColors = false;
    int _marginAcross = 16;
    int _marginDown = 14;
};
