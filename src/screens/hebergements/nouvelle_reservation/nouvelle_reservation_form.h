// The four-step booking of a room: dates, a free room, the guest, then a recap with the estimated amount
// and an optional deposit. One request creates the reservation, and the client when the guest is new.
#pragma once

#include "base/literals.h"
#include "models/chambre.h"
#include "models/client.h"
#include "services/clients_service.h"
#include "services/reservations_service.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BottomSheet;
class BusyButton;
class CardListView;
class CautionSection;
class FilterChips;
class QAbstractButton;
class QCalendarWidget;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TextField;
template <typename Record> class RecordTableModel;

class NouvelleReservationForm : public QWidget
{
    Q_OBJECT

public:
    // Opens a new booking in a modal sheet over parent's window; onSaved runs once a booking is saved.
    static NouvelleReservationForm *ouvrir(QWidget *parent, AuthService &auth, std::function<void()> onSaved);

    NouvelleReservationForm(AuthService &auth, std::function<void()> onSaved, QWidget *parent = nullptr);
    ~NouvelleReservationForm() override;

    // The sources a booking can come from, in the order the chips show them.
    static const QStringList &sources();
    // "Sup.", "VIP", "Suite", else "Std".
    static QString typeCourt(const QString &type);
    // The first five clients for an empty search; else the first six whose lower-case full name, or
    // else telephone, contains the lower-case search.
    static QList<Client> filtrerClients(const QList<Client> &clients, const QString &recherche);

    int etape() const { return _etape; }
    int _nbNuits() const;
    double _montantEstime() const;
    bool _peutContinuer() const;
    void _continuer();
    void _precedent();

    // Opens the calendar for the arrival (true) or the departure (false).
    QCalendarWidget *_selectionnerDate(bool arrivee);
    // What a date chosen in that calendar does.
    void _dateChoisie(bool arrivee, QDate date);
    std::optional<QDate> dateArrivee() const { return _dateArrivee; }
    std::optional<QDate> dateDepart() const { return _dateDepart; }

    const std::optional<QList<Chambre>> &chambresDisponibles() const { return _chambresDisponibles; }
    const std::optional<Chambre> &chambreChoisie() const { return _chambreChoisie; }
    void _choisirChambre(const Chambre &chambre);

    QList<Client> _clientsFiltres() const;
    void _selectionnerClient(const Client &client);
    void _deselectionnerClient();
    std::optional<int> clientId() const { return _clientId; }

    // The request body of the booking as it stands.
    JsonBody _corps() const;

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *_construireEntete();
    QWidget *_construireDates();
    QWidget *_construireChambres();
    QWidget *_construireClient();
    QWidget *_construireRecap();
    QWidget *_construireBoutons();

    void _chargerChambresDisponibles();
    void _chargerClients();
    void _rechercher(const QString &texte);
    void _montrerSuggestions(bool ouvertes);
    void _soumettre();
    void _verifierApresSilence();
    bool _estLaReservation(const Reservation &r) const;
    void _reussi(const QString &message);
    void _fermer();
    // False once the user closed the form: late replies then change nothing and say nothing.
    bool _ouvert() const;
    void _rafraichir();
    void _rafraichirDates();
    void _rafraichirChambres();
    void _rafraichirClient();
    void _rafraichirRecap();

    AuthService &_auth;
    std::function<void()> _onSaved;
    ReservationsService _service2;
    ClientsService _clientsService;
    QPointer<BottomSheet> _sheet;

    int _etape = 1;
    std::optional<QDate> _dateArrivee;
    std::optional<QDate> _dateDepart;
    std::optional<QList<Chambre>> _chambresDisponibles;
    bool _chargementChambres = false;
    int _demandeChambres = 0; // the latest free-room read; older replies are dropped
    std::optional<Chambre> _chambreChoisie;
    int _nbPersonnes = 1;
    QString _source = u"direct"_s;
    std::optional<int> _clientId;
    QList<Client> _clients;
    bool _clientsCharges = false;
    QString _recherche;
    bool _afficherSuggestions = false;
    bool _enCours = false;
    bool _ferme = false;

    // Header and frame.
    QLabel *_etapeLabel = nullptr;
    QWidget *_indicateur = nullptr;
    QStackedWidget *_pages = nullptr;
    QPushButton *_precedentBtn = nullptr;
    BusyButton *_suivantBtn = nullptr;
    // Dates.
    QAbstractButton *_carteArrivee = nullptr;
    QAbstractButton *_carteDepart = nullptr;
    QLabel *_nuitsLabel = nullptr;
    // Rooms.
    QWidget *_chambresAttente = nullptr;
    QLabel *_chambresCompte = nullptr;
    QLabel *_chambresVide = nullptr;
    RecordTableModel<Chambre> *_chambresModel = nullptr;
    CardListView *_chambresListe = nullptr;
    // Client.
    QLineEdit *_rechercheCtrl = nullptr;
    QListView *_suggestions = nullptr;
    RecordTableModel<Client> *_suggestionsModel = nullptr;
    QWidget *_clientChoisi = nullptr;
    QLabel *_clientChoisiNom = nullptr;
    TextField *_nomCtrl = nullptr;
    TextField *_prenomCtrl = nullptr;
    TextField *_telCtrl = nullptr;
    TextField *_nationaliteCtrl = nullptr;
    TextField *_pieceCtrl = nullptr;
    QToolButton *_moins = nullptr;
    QLabel *_personnesLabel = nullptr;
    FilterChips *_sourcesChips = nullptr;
    QPlainTextEdit *_notesCtrl = nullptr;
    // Recap.
    QWidget *_recapSejour = nullptr;
    QWidget *_recapChambre = nullptr;
    QWidget *_recapClient = nullptr;
    QLabel *_montantLabel = nullptr;
    CautionSection *_caution = nullptr;
};
