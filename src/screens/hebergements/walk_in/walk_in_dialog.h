// Checks in a guest who comes without a reservation: a known client or a new identity, the dates, a free
// room, the amount and persons, and the trip data of the police record, sent in one request and recorded
// once (SejoursService::walkInCheckinUneFois): a check-in whose reply was lost is looked for among the
// stays, and while that cannot be read the dialog offers to check again, never to check in again; so does a
// dialog opened again for the same guest, typed or picked, whatever the room and dates. An earlier
// check-in of the guest found recorded, not this one, is said as the server holds it, and this one goes at
// the next press.
#pragma once

#include "models/client.h"
#include "models/sejour.h"
#include "widgets/form_dialog.h"

#include <QDate>
#include <QJsonArray>

#include <functional>
#include <optional>

class JsonBody;
class QComboBox;
class QPlainTextEdit;
class SejoursService;
class SectionVoyage;
class TextField;
class WalkInChambre;
class WalkInClient;
namespace Api {
struct WriteOutcome;
}

class WalkInDialog : public FormDialog
{
    Q_OBJECT

public:
    WalkInDialog(SejoursService &service, std::function<void()> onSaved, QWidget *parent = nullptr);
    ~WalkInDialog() override;

    WalkInClient *client() const { return _clientPart; }
    WalkInChambre *chambre() const { return _chambrePart; }

    // The client part's operations, as the form offers them.
    bool clientsEnChargement() const;
    QList<Client> clientsFiltres() const;
    void setRecherche(const QString &texte);
    void selectionnerClient(const Client &client);
    void deselectionnerClient();
    void setModeNouveau(bool nouveau);
    std::optional<Client> clientSelectionne() const;

    // The room part's.
    void setArrivee(const QDate &date);
    void setDepart(const QDate &date);
    bool chambresEnChargement() const;
    const QJsonArray &chambres() const;
    void choisirChambre(int id);
    int nbPersonnes() const;

    // The request as the form builds it.
    JsonBody corps() const;
    // What makes the check-in this one: the guest, the room, the dates and the amount.
    WalkIn walkIn() const;
    // A check-in of this guest has an outcome still unknown (this dialog's, or one closed since): the
    // submit action checks the stays instead of sending.
    bool aVerifier() const;

private:
    void _chargerClients();
    void _sauvegarder();
    QWidget *_sectionVoyage();
    // propre: the outcome of this dialog's own check-in (its check), not of an earlier one of the guest.
    void _issue(const Api::WriteOutcome &issue, bool propre);
    void _majAction();

    SejoursService &_service;
    std::function<void()> _onSaved;
    bool _aVerifier = false; // this dialog's check-in has an outcome still unknown: the form stays as sent

    QWidget *_contenu;
    WalkInClient *_clientPart;
    WalkInChambre *_chambrePart;
    SectionVoyage *_voyage;
};
