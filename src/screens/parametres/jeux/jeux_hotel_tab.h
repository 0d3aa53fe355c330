// The game room's equipment (billiards, table tennis, consoles, karaoke…) with its hourly tariffs: counted,
// searched by name or kind, a card per game, and their creation, edit and deletion. Only an active game
// can be booked.
#pragma once

#include "models/jeu_hotel.h"
#include "widgets/page_catalogue.h"
#include "widgets/record_table_model.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class JeuxHotelTab : public PageCatalogue
{
    Q_OBJECT

public:
    struct Operations
    {
        std::function<QCoro::Task<bool>(JeuHotel)> onSave;
        std::function<QCoro::Task<bool>(int)> onDelete;
    };

    explicit JeuxHotelTab(Operations operations, QWidget *parent = nullptr);

    void setJeux(const QList<JeuHotel> &jeux);
    const QList<JeuHotel> &jeux() const { return _model->records(); }
    QList<JeuHotel> filtres() const;

    void ouvrirFormulaire(const std::optional<JeuHotel> &jeu = std::nullopt);
    void confirmerSuppression(const JeuHotel &jeu);

private:
    void _majCompteurs();

    Operations _operations;
    RecordTableModel<JeuHotel> *_model;
};
