// The lodging catalogues of the settings in three sub-tabs: room types, rooms and conference rooms,
// each with the count of its list. It holds no service: the settings screen hands it the operations.
#pragma once

#include "models/chambre_param.h"
#include "models/salle_conference.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class ChambresTab;
class QTabBar;
class SallesConferenceTab;
class SousOnglets;
class TypesChambresTab;

class HebergementTab : public QWidget
{
    Q_OBJECT

public:
    struct Operations
    {
        std::function<QCoro::Task<bool>(TypeChambre)> onSaveType;
        std::function<QCoro::Task<bool>(int)> onDeleteType;
        std::function<QCoro::Task<bool>()> onInitTypes;
        // True, or Api::ServerError carrying the server's text.
        std::function<QCoro::Task<bool>(ChambreParam)> onSaveChambre;
        std::function<QCoro::Task<bool>(int)> onDeleteChambre;
        std::function<QCoro::Task<bool>(SalleConference)> onSaveSalle;
        std::function<QCoro::Task<bool>(int)> onDeleteSalle;
    };

    explicit HebergementTab(Operations operations, QWidget *parent = nullptr);

    // The lists as the settings screen holds them now; searches, filters and the sub-tab stay.
    void setDonnees(const QList<TypeChambre> &types, const QList<ChambreParam> &chambres,
                    const QList<SalleConference> &salles);

    QTabBar *barre() const;
    TypesChambresTab *types() const { return _types; }
    ChambresTab *chambres() const { return _chambres; }
    SallesConferenceTab *salles() const { return _salles; }

private:
    SousOnglets *_onglets;
    TypesChambresTab *_types;
    ChambresTab *_chambres;
    SallesConferenceTab *_salles;
};
