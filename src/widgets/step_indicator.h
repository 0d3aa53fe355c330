// The marks of a form taken in steps (the booking wizard): one numbered circle per step joined by short
// lines, the steps passed checked and the current one in bold, each with its title under it, in the
// form's accent. Use it above the pages of any form that goes step by step.
#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class StepIndicator : public QWidget
{
    Q_OBJECT

public:
    StepIndicator(QStringList titles, const QColor &accent, QWidget *parent = nullptr);

    // 1 for the first step.
    void setStep(int step);
    int step() const { return _step; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList _titles;
    QColor _accent;
    int _step = 1;
};
