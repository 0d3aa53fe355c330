// One on/off choice of a settings card: an optional icon, a title over a line that says what the choice
// does, and the switch at the end of the row. Pressing anywhere on the row flips the switch; the switch
// is named by the title for screen readers.
#pragma once

#include <QColor>
#include <QWidget>

class IconLabel;
class Interrupteur;
class QLabel;

class SwitchRow : public QWidget
{
    Q_OBJECT

public:
    // couleur: the switch's track when on.
    SwitchRow(const QString &title, const QString &subtitle, bool checked, const QColor &couleur,
              QWidget *parent = nullptr);

    Interrupteur *interrupteur() const { return _interrupteur; }
    bool isChecked() const;
    void setSubtitle(const QString &subtitle);
    QString subtitle() const;
    // The icon before the title (the first call adds it): a state shown by its glyph and colour.
    void setIcon(char16_t glyph, const QColor &color);
    IconLabel *icon() const { return _icon; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    IconLabel *_icon = nullptr;
    QLabel *_subtitle;
    Interrupteur *_interrupteur;
};
