// Checks in a guest who comes without a reservation: a known client or a new identity, the dates, a free
// room, the amount and persons, and the trip data of the police record, sent in one request.
#pragma once

#include "models/client.h"
#include "widgets/form_dialog.h"

#include <QDate>
#include <QJsonArray>

#include <functional>
#include <optional>

class DateField;
class JsonBody;
class MoneyField;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class SejoursService;
class TextField;
struct Sejour;
template <typename Record> class RecordTableModel;

class WalkInDialog : public FormDialog
{
    Q_OBJECT

public:
    WalkInDialog(SejoursService &service, std::function<void()> onSaved, QWidget *parent = nullptr);
    ~WalkInDialog() override;

    bool clientsEnChargement() const { return _chargementClients; }
    // The first three loaded clients whose full name (any case) or telephone holds the query.
    QList<Client> _clientsFiltres() const;
    void setRecherche(const QString &texte);
    void _selectionnerClient(const Client &client);
    void _deselectionnerClient();
    void setModeNouveau(bool nouveau);
    std::optional<Client> clientSelectionne() const { return _client; }

    void setArrivee(const QDate &date);
    void setDepart(const QDate &date);
    bool chambresEnChargement() const { return _chargementChambres; }
    const QJsonArray &chambres() const { return _chambres; }
    // Chooses the free room with that id.
    void choisirChambre(int id);
    int nbPersonnes() const { return _nbPersonnes; }

    // The request as the form builds it.
    JsonBody corps() const;
    void _sauvegarder();

    static int nuits(const QDate &arrivee, const std::optional<QDate> &depart);

private:
    QWidget *_sectionClient();
    QWidget *_sectionChambre();
    QWidget *_sectionVoyage();
    void _afficherClient();
    void _chargerChambresDisponibles();
    void _afficherChambres();
    void _calculerMontant();
    void _setNbPersonnes(int n);
    bool _valider();
    // Whether the stays now hold the check-in an earlier attempt may have recorded.
    bool _dejaEnregistre(const QList<Sejour> &sejours) const;
    QCoro::Task<std::optional<QString>> _envoyer(JsonBody corps, bool verifier);

    SejoursService &_service;
    std::function<void()> _onSaved;
    QList<Client> _clients;
    bool _chargementClients = true;
    std::optional<Client> _client;
    bool _modeNouveau = false;
    QJsonArray _chambres;
    bool _chargementChambres = false;
    int _ticketChambres = 0;
    std::optional<int> _chambreId;
    QString _chambreNumero;
    int _nbPersonnes = 1;
    // An attempt failed, perhaps after the server recorded it: the next one looks at the stays first.
    bool _tentativeEchouee = false;

    QStackedWidget *_pileClient;
    QLabel *_chargementLabel;
    QLineEdit *_recherche;
    RecordTableModel<Client> *_correspondances;
    QListView *_listeCorrespondances;
    QLabel *_aucunClient;
    QLabel *_initiales;
    QLabel *_nomClient;
    QLabel *_detailClient;
    TextField *_nom;
    TextField *_prenom;
    TextField *_telephone;
    TextField *_nationalite;
    QComboBox *_typePiece;
    TextField *_numeroPiece;
    DateField *_arrivee;
    DateField *_depart;
    QStackedWidget *_pileChambres;
    QComboBox *_chambre;
    QLabel *_erreurChambre;
    MoneyField *_montant;
    QToolButton *_moins;
    QLabel *_nb;
    QComboBox *_motif;
    QComboBox *_transport;
    TextField *_provenance;
    TextField *_destination;
    TextField *_plaque;
    QPlainTextEdit *_notes;
};
