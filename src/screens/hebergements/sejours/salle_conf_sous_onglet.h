// The conference-room rentals that are over, newest first, with a search, and the invoice of a rental
// printed again.
#pragma once

#include "models/config_hotel.h"
#include "models/salle_conference.h"
#include "services/parametres_service.h"

#include <QWidget>

#include <functional>
#include <optional>

class CardListView;
class SearchField;
class RecordFilterProxy;
class TabPage;
template <typename Record> class RecordTableModel;

class SalleConfSousOnglet : public QWidget
{
    Q_OBJECT

public:
    // Asks how the invoice is settled: a mode code, or nothing when dismissed.
    using ChoixMode = std::function<std::optional<QString>(QWidget *parent)>;

    explicit SalleConfSousOnglet(AuthService &auth, QWidget *parent = nullptr);
    ~SalleConfSousOnglet() override;

    const QList<ReservationSalle> &locations() const;
    QList<ReservationSalle> filtrees() const;
    void setChoixMode(ChoixMode choix) { _choixMode = std::move(choix); }

    // "Demi-journée", "Journée" or "À l'heure".
    static QString labelType(const QString &typeLocation);
    // "facture_salle_" + client + "_" + room + ".pdf", every space made "_".
    static QString nomFichierFacture(const ReservationSalle &r);
    // The dialog "Mode de règlement": one of "especes", "carte", "mobile_money", "virement", or nothing.
    static std::optional<QString> demanderMode(QWidget *parent);

    void charger(bool silent = false);
    void imprimerFactureSalle(const ReservationSalle &reservation);

private:
    AuthService &_auth;
    ParametresService _parametres;
    std::optional<ConfigHotel> _config;
    RecordTableModel<ReservationSalle> *_model;
    RecordFilterProxy *_filtre;
    TabPage *_page;
    CardListView *_liste;
    SearchField *_recherche;
    ChoixMode _choixMode = &SalleConfSousOnglet::demanderMode;
};
