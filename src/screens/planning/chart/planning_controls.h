// The planning's toolbar: move the window of days, choose its length, start a new reservation.
#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

class PlanningControls : public QWidget
{
    Q_OBJECT

public:
    explicit PlanningControls(QWidget *parent = nullptr);

    void setFenetre(const QDateTime &debut, int nbJours);

    std::function<void()> onPrecedent;
    std::function<void()> onSuivant;
    std::function<void()> onAujourdhui;
    std::function<void(int nbJours)> onVueChange;
    std::function<void()> onNouvelle;

    // "Mars 2025", or "Février – Mars 2025" when the window spans two months.
    static QString periodeLabel(const QDateTime &debut, int nbJours);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *_navBtn(char16_t glyphe, const QString &nom, const QString &objet);
    void _colorerVues();

    int _nbJours = 28;
    QLabel *_periode;
    QList<QPushButton *> _vues;
    QPushButton *_nouvelle;
};
