// The restaurant's fixed data in the settings, in three sub-tabs: its tables, its waiters and its
// numbered-tables option. It holds no service: the settings screen hands it the lists and the
// operations that change them, and hands the lists over again after each change the server took.
#pragma once

#include "models/restaurant_param.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class OptionsSubTab;
class QTabBar;
class ServeursSubTab;
class SousOnglets;
class TablesSubTab;

class ConfigRestoTab : public QWidget
{
    Q_OBJECT

public:
    struct Operations
    {
        std::function<QCoro::Task<bool>(TableParam)> onSaveTable;
        std::function<QCoro::Task<bool>(int)> onDeleteTable;
        std::function<QCoro::Task<bool>(ServeurRestaurant)> onSaveServeur;
        std::function<QCoro::Task<bool>(int)> onDeleteServeur;
        // Saves the hotel's numbered-tables option.
        std::function<QCoro::Task<bool>(bool)> onSaveOptions;
    };

    // tablesNumerotees: the option as the hotel's configuration holds it.
    ConfigRestoTab(Operations operations, bool tablesNumerotees, QWidget *parent = nullptr);

    // The lists as the settings screen holds them now; searches and the sub-tab stay.
    void setDonnees(const QList<TableParam> &tables, const QList<ServeurRestaurant> &serveurs);

    QTabBar *barre() const;
    TablesSubTab *tables() const { return _tables; }
    ServeursSubTab *serveurs() const { return _serveurs; }
    OptionsSubTab *options() const { return _options; }

private:
    SousOnglets *_onglets;
    TablesSubTab *_tables;
    ServeursSubTab *_serveurs;
    OptionsSubTab *_options;
};
