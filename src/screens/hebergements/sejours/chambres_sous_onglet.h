// The stays of the hotel, the police register: one card per stay, filtered by entry date and by a
// search; the walk-in check-in, a stay's dialog, its invoice, its deletion, and the police forms of the
// stays ticked.
#pragma once

#include "models/reservation.h"
#include "models/sejour.h"
#include "services/facturation_service.h"
#include "services/parametres_service.h"
#include "services/reservations_service.h"
#include "services/sejours_service.h"

#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class CardListView;
class FiltreDate;
class QLabel;
class SearchField;
class QPushButton;
class RecordFilterProxy;
class TabPage;
template <typename Record> class RecordTableModel;

class ChambresSousOnglet : public QWidget
{
    Q_OBJECT

public:
    // Asks the user to confirm a deletion: title and text; true only for "Supprimer".
    using Confirmation = std::function<bool(QWidget *parent, const QString &titre, const QString &texte)>;

    explicit ChambresSousOnglet(AuthService &auth, QWidget *parent = nullptr);
    ~ChambresSousOnglet() override;

    void setConfirmation(Confirmation confirmer) { _confirmer = std::move(confirmer); }

    const QList<Sejour> &sejours() const;
    const QList<Reservation> &reservations() const { return _reservations; }
    // The stays shown, in the loaded order.
    QList<Sejour> filtres() const;
    const QSet<int> &selection() const { return _selection; }
    // Whether the session may create, edit, invoice or delete stays (Droit::GererSejours).
    bool peutAgir() const;

    void charger(bool silent = false);
    void setRecherche(const QString &texte);
    void setDates(std::optional<QDate> debut, std::optional<QDate> fin);
    void basculer(int sejourId);
    void viderSelection();
    void ouvrirFormulaire(const std::optional<Sejour> &sejour = std::nullopt);
    void supprimer(const Sejour &sejour);
    void imprimerFactureChambre(const Sejour &sejour);
    void imprimerSelection();

    // Whether a stay's entry date lies in the range (both bounds inclusive, either unset).
    static bool dansPeriode(const Sejour &sejour, std::optional<QDate> debut, std::optional<QDate> fin);
    // "1 séjour sélectionné", "2 séjours sélectionnés"; narrow: "2 sél.".
    static QString texteSelection(int n, bool large);
    // "facture_" + the client with "_" for each space + "_ch" + the room + ".pdf".
    static QString nomFichierFacture(const Sejour &sejour);
    // "Fiches de police — 2 séjours".
    static QString titreFiches(int n);
    static bool confirmer(QWidget *parent, const QString &titre, const QString &texte);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _majSelection();
    QCoro::Task<> _chargerFacture(Sejour sejour);

    AuthService &_auth;
    SejoursService _service;
    ReservationsService _reservationsService;
    FacturationService _facturationService;
    ParametresService _parametres;
    QList<Reservation> _reservations;
    QString _recherche;
    std::optional<QDate> _dateDebut;
    std::optional<QDate> _dateFin;
    QSet<int> _selection;
    bool _large = true;
    RecordTableModel<Sejour> *_model;
    RecordFilterProxy *_filtre;
    TabPage *_page;
    CardListView *_liste;
    SearchField *_champRecherche;
    QPushButton *_nouveau = nullptr;
    FiltreDate *_filtreDate;
    QWidget *_barreSelection;
    QLabel *_texteSelection;
    QPushButton *_effacer;
    QPushButton *_imprimer;
    Confirmation _confirmer = &ChambresSousOnglet::confirmer;
};
