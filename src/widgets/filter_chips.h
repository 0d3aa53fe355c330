// A row of chips that choose one of a few codes (statuses, departments, payment modes): one checkable chip
// per choice, each with its colour, and optionally an icon or a dot of its colour before its label and a
// count after it. It says which chip was pressed, even the current one; the screen then filters its list,
// reloads or takes the choice. Use it for every such choice as chips, so that they all look alike:
// the current chip on a light tint of its colour, in a border of its colour, its label bold in that
// colour; the others on no ground, in a thin neutral border, their label plain; the change eases in.
// A count shows in a small box after the label, in the chip's colour while the chip is current, neutral
// otherwise; a list whose chips read "Label (n)" sets CountLook::InLabel.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QVariantAnimation;

class FilterChip : public QAbstractButton
{
    Q_OBJECT

public:
    FilterChip(const QString &text, const QColor &color, QWidget *parent = nullptr);

    enum class CountLook
    {
        Box,     // in a small box after the label
        InLabel, // "Label (n)"
    };

    void setCount(std::optional<int> count);
    void setCountLook(CountLook look);
    // A dot of the chip's colour before its label (a status's chip among others).
    void setDotted(bool dotted);
    // A glyph of the Material icons before the label (0 for none), grey, in the chip's colour while
    // current.
    void setGlyph(char16_t glyph);
    QColor color() const { return _color; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label() const;
    // What stands before the label (an icon, a dot, nothing) and the count box after it, in pixels.
    int leadWidth() const;
    int boxWidth(const QFont &font) const;

    QColor _color;
    std::optional<int> _count;
    CountLook _look = CountLook::Box;
    bool _dotted = false;
    char16_t _glyph = 0;
    qreal _on = 0; // 0 plain, 1 current, in between while it eases
    QVariantAnimation *_ease;
};

class FilterChips : public QWidget
{
    Q_OBJECT

public:
    struct Chip
    {
        QString code;
        QString label;
        QColor color;
        char16_t glyph = 0; // an icon before the label, none when 0
    };

    enum class Layout
    {
        Row,  // one line
        Wrap, // further lines when the width runs out
    };

    explicit FilterChips(QList<Chip> chips, QWidget *parent = nullptr, Layout layout = Layout::Row);

    QString current() const;
    void setCurrent(const QString &code);
    void setCount(const QString &code, std::optional<int> count);
    // How every chip shows its count (CountLook::Box unless set).
    void setCountLook(FilterChip::CountLook look);
    FilterChip *chip(const QString &code) const;

Q_SIGNALS:
    void chosen(const QString &code);

private:
    QList<Chip> _chips;
    QButtonGroup *_group;
};
