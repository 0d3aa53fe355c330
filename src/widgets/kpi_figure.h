// One figure of a header: a small label over a value (an amount, a count), each in its colour. Use it for
// every row of figures above a list.
#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

class KpiFigure : public QWidget
{
    Q_OBJECT

public:
    explicit KpiFigure(const QString &label, QWidget *parent = nullptr);

    // color: a colour that means the same in both themes, drawn AppTheme::legible() on the page.
    // emphasised: larger and bold (a total); otherwise semi-bold.
    void setValue(const QString &value, const QColor &color, bool emphasised = false);
    void setLabelColor(const QColor &color);
    QString value() const;
    QColor valueColor() const { return _valueColor; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _appliquer();

    QLabel *_label;
    QLabel *_value;
    QColor _valueColor;
    QColor _labelColor;
    bool _emphasised = false;
};
