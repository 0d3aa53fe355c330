// Checks in a guest who comes without a reservation: a known client or a new identity, the dates, a free
// room, the amount and persons, and the trip data of the police record, sent in one request and recorded
// once (SejoursService::walkInCheckinUneFois): a check-in whose reply was lost is looked for among the
// stays, and while that cannot be read the dialog offers to check again, never to check in again; so does a
// dialog opened again for the same guest, typed or picked, whatever the room and dates. The check-in is
// planned on the guest's stays as the desk was shown them (the stays list under the dialog): an earlier
// check-in of the guest found recorded, not this one, is said as the server holds it, the guest's stays
// are read again and those over the nights chosen are shown, and this one, planned on them, goes at the
// next press; while they cannot be read, the next press reads them again and sends nothing.
#pragma once

#include "models/client.h"
#include "models/sejour.h"
#include "widgets/form_dialog.h"

#include <QDate>
#include <QJsonArray>

#include <functional>
#include <optional>

class JsonBody;
class NoticeBox;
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
    // montres: the stays as the list under the dialog shows them.
    WalkInDialog(SejoursService &service, std::function<void()> onSaved, QWidget *parent = nullptr,
                 QList<Sejour> montres = {});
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
    // The guest's stays read again after an earlier check-in was found in place of this one: shown, and
    // what the next press is planned on. dit: what the dialog said of the earlier check-in.
    void _relireSejours(const QString &dit);
    // Shows the guest's stays over the nights chosen, as read again; false when there are none.
    bool _afficherSejours();

    SejoursService &_service;
    std::function<void()> _onSaved;
    bool _aVerifier = false; // this dialog's check-in has an outcome still unknown: the form stays as sent
    // The stays as the desk was shown them: the list's under the dialog, then the guest's read again.
    QList<Sejour> _montres;
    // An earlier check-in of the guest was found, and the guest's stays could not be read again since: the
    // next press reads them, and sends nothing.
    bool _aRelire = false;
    // The submit action shows "Vérifier": its press checks, whatever was settled since it was shown.
    bool _verificationAffichee = false;
    // The guest whose stays were read again, and what they hold over the nights chosen.
    QString _relusPour;

    QWidget *_contenu;
    WalkInClient *_clientPart;
    WalkInChambre *_chambrePart;
    SectionVoyage *_voyage;
    NoticeBox *_sejoursClient;
};
