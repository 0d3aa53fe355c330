// One yes/no choice that a whole row answers: a check box, its title, and under it a line that says what
// the choice means in its present state. A click anywhere on the row ticks or unticks it, as the box
// itself does, and the row is tinted in its accent while ticked. Use it for the choices of a settings
// card whose meaning the user must read before ticking (a price that already includes a tax); a
// feature switched on or off takes a SwitchRow, a plain option of a form a QCheckBox.
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class QCheckBox;
class QLabel;

class CheckRow : public QFrame
{
    Q_OBJECT

public:
    // The box is named objectName (and, for screen readers, by the title); accent tints the ticked row.
    CheckRow(const QString &title, const QString &objectName, const QColor &accent,
             QWidget *parent = nullptr);

    QCheckBox *box() const { return _box; }
    bool isChecked() const;
    // Ticks or unticks the row as the program decides: clicked is not emitted.
    void setChecked(bool checked);
    // The line under the title while the row is ticked, and while it is not.
    void setExplanations(const QString &ticked, const QString &unticked);
    QString explanation() const;

Q_SIGNALS:
    // The user ticked or unticked the row, on the box or anywhere else on it.
    void clicked(bool checked);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _majEtat();

    QCheckBox *_box;
    QLabel *_explanation;
    QColor _accent;
    QString _ticked;
    QString _unticked;
};
