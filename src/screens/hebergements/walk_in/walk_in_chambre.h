// The "Chambre & Dates" part of the walk-in check-in: the arrival and departure dates, a room among those
// the server reports free for them, the amount and the number of persons. Rooms that could not be read
// are said with "Réessayer", never as no room free.
#pragma once

#include <QDate>
#include <QJsonArray>
#include <QWidget>

#include <optional>

class DateField;
class JsonBody;
class MoneyField;
class NoticeBox;
class QComboBox;
class QLabel;
class QStackedWidget;
class QToolButton;
class SejoursService;
struct WalkIn;

class WalkInChambre : public QWidget
{
    Q_OBJECT

public:
    WalkInChambre(SejoursService &service, QWidget *parent = nullptr);

    void setArrivee(const QDate &date);
    void setDepart(const QDate &date);
    std::optional<QDate> arrivee() const;
    std::optional<QDate> depart() const;
    bool chambresEnChargement() const { return _chargement; }
    const QJsonArray &chambres() const { return _chambres; }
    // Chooses the free room with that id.
    void choisirChambre(int id);
    std::optional<int> chambreId() const { return _chambreId; }
    QString chambreNumero() const { return _chambreNumero; }
    int nbPersonnes() const { return _nbPersonnes; }
    // The arrival given, no departure before it, a room chosen when rooms are offered, an amount that
    // reads; each fault says so under its field.
    bool verifier();
    // The room's, the dates', the persons' and the amount's part of the request.
    void ajouterA(JsonBody &corps) const;
    // The room, the dates and the amount of the check-in, as ajouterA sends them.
    void appliquer(WalkIn &walkIn) const;

private:
    void _chargerChambresDisponibles();
    void _afficherChambres();
    void _calculerMontant();
    void _setNbPersonnes(int n);

    SejoursService &_service;
    QJsonArray _chambres;
    bool _chargement = false;
    std::optional<QString> _echec; // the free rooms could not be read: why
    int _ticket = 0;
    std::optional<int> _chambreId;
    QString _chambreNumero;
    int _nbPersonnes = 1;

    DateField *_arrivee;
    DateField *_depart;
    QStackedWidget *_pile;
    QComboBox *_chambre;
    QLabel *_erreurChambre;
    NoticeBox *_echecChambres;
    MoneyField *_montant;
    QToolButton *_moins;
    QLabel *_nb;
};
