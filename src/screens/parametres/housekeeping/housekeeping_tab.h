// The housekeeping settings in two sub-tabs: the staff to whom cleaning tasks go, and the laundry's
// articles with their tariffs. It holds no service: the settings screen hands it the lists and the
// operations, and hands the lists over again after each change the server took.
#pragma once

#include "models/article_pressing.h"
#include "models/personnel_hk.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class PersonnelHKTab;
class PressingTab;
class QTabBar;
class SousOnglets;

class HousekeepingTab : public QWidget
{
    Q_OBJECT

public:
    struct Operations
    {
        std::function<QCoro::Task<bool>(PersonnelHK)> onSavePersonnel;
        std::function<QCoro::Task<bool>(int)> onDeletePersonnel;
        std::function<QCoro::Task<bool>(ArticlePressing)> onSaveArticle;
        std::function<QCoro::Task<bool>(int)> onDeleteArticle;
        std::function<QCoro::Task<bool>()> onInitArticles;
    };

    explicit HousekeepingTab(Operations operations, QWidget *parent = nullptr);

    // The lists as the settings screen holds them now; searches and the sub-tab stay.
    void setDonnees(const QList<PersonnelHK> &personnel, const QList<ArticlePressing> &articles);

    QTabBar *barre() const;
    PersonnelHKTab *personnel() const { return _personnel; }
    PressingTab *pressing() const { return _pressing; }

private:
    SousOnglets *_onglets;
    PersonnelHKTab *_personnel;
    PressingTab *_pressing;
};
