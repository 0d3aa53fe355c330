// A row of filter chips (statuses, departments): one checkable chip per choice, the current one drawn in
// its colour, each with an optional count. It says which chip was pressed, even the current one; the
// screen then filters its list or reloads.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QWidget>
#include <optional>

class QButtonGroup;

class FilterChip : public QAbstractButton
{
    Q_OBJECT

public:
    FilterChip(const QString &text, const QColor &color, QWidget *parent = nullptr);

    void setCount(std::optional<int> count);
    // A dot of the chip's colour before its label (a status's chip among others).
    void setDotted(bool dotted);
    QColor color() const { return _color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label() const;

    QColor _color;
    std::optional<int> _count;
    bool _dotted = false;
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
    FilterChip *chip(const QString &code) const;

Q_SIGNALS:
    void chosen(const QString &code);

private:
    QList<Chip> _chips;
    QButtonGroup *_group;
};
