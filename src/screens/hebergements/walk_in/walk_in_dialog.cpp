// Checks in a guest who comes without a reservation.
#include "screens/hebergements/walk_in/walk_in_dialog.h"

#include "base/formatters.h"
#include "base/json_body.h"
#include "models/sejour.h"
#include "screens/hebergements/sejours/section_voyage.h"
#include "screens/hebergements/walk_in/walk_in_chambre.h"
#include "screens/hebergements/walk_in/walk_in_client.h"
#include "services/relecture.h"
#include "services/sejours_service.h"
#include "services/write_once.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/form_rows.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/notice_box.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {
// A check-in that failed: a modal "Erreur" with the text as it came, and "OK"; the form under it keeps
// everything typed.
void direErreurWalkIn(QWidget *parent, const QString &texte)
{
    auto *boite = new QMessageBox(QMessageBox::Critical, u"Erreur"_s, texte, QMessageBox::NoButton, parent);
    boite->setObjectName(u"erreurWalkIn"_s);
    boite->setAttribute(Qt::WA_DeleteOnClose);
    boite->addButton(u"OK"_s, QMessageBox::AcceptRole)->setAccessibleName(u"OK"_s);
    boite->open();
}

// A stay as the desk reads it: "chambre 101, du 30/03/2026 au 01/04/2026", or "depuis le 30/03/2026"
// while the guest is in.
QString texteSejour(const Sejour &s)
{
    const auto jour = [](const QString &date) {
        const QDate d = QDate::fromString(date.left(10), Qt::ISODate);
        return d.isValid() ? Formatters::dateNum(d) : date;
    };
    QString texte = u"chambre "_s + s.chambreNumero;
    if (s.dateSortie && !s.dateSortie->isEmpty())
        return texte + u", du %1 au %2"_s.arg(jour(s.dateEntree), jour(*s.dateSortie));
    return texte + u", depuis le %1 (en cours)"_s.arg(jour(s.dateEntree));
}
} // namespace

WalkInDialog::WalkInDialog(SejoursService &service, std::function<void()> onSaved, QWidget *parent,
                           QList<Sejour> montres)
    : FormDialog(u"Nouveau séjour"_s, MaterialIcons::login, u"Enregistrer le séjour"_s, parent)
    , _service(service)
    , _onSaved(std::move(onSaved))
    , _montres(std::move(montres))
    , _contenu(new QWidget(this))
    , _clientPart(new WalkInClient(_contenu))
    , _chambrePart(new WalkInChambre(service, _contenu))
{
    setObjectName(u"walkInDialog"_s);
    // A check-in opens a stay that is billed: the dialog stays until its outcome is known, and tells it.
    setWhileBusy(WhileBusy::Locked);
    auto *colonne = new QVBoxLayout(_contenu);
    colonne->setContentsMargins(0, 0, 0, 0);
    auto *badge = new QLabel(u"WALK-IN"_s, _contenu);
    AppTheme::setTextStyle(badge, AppTheme::TextStyle::Label);
    colonne->addWidget(badge);
    colonne->addWidget(AppTheme::divider(Qt::Horizontal, _contenu));
    colonne->addWidget(_clientPart);
    // The guest's stays over the nights chosen, once read again after an earlier check-in was found.
    _sejoursClient = new NoticeBox(MaterialIcons::warningAmber, AppTheme::pending(), _contenu);
    _sejoursClient->setObjectName(u"sejoursClient"_s);
    _sejoursClient->hide();
    colonne->addWidget(_sejoursClient);
    colonne->addWidget(_chambrePart);
    colonne->addWidget(_sectionVoyage());

    setScrollingBody(_contenu, u"Nouveau séjour"_s);
    connect(this, &FormDialog::submitted, this, &WalkInDialog::_sauvegarder);
    connect(_clientPart, &WalkInClient::reessayer, this, &WalkInDialog::_chargerClients);
    // The guest decides whether a check-in of theirs waits to be checked.
    connect(_clientPart, &WalkInClient::change, this, &WalkInDialog::_majAction);
    _chargerClients();
}

// The register the search runs over; one that could not be read says so, never as an empty register.
void WalkInDialog::_chargerClients()
{
    _clientPart->charger();
    QCoro::Task<Api::Checked<QList<Client>>> lecture =
        Api::checkedReadOrError<QList<Client>>([this] { return _service.getClients(); });
    Async::when(this, std::move(lecture), [this](Api::Checked<QList<Client>> clients) {
        if (clients.failed())
            _clientPart->echecLecture(clients.error);
        else
            _clientPart->setClients(std::move(*clients.value));
    });
}

WalkInDialog::~WalkInDialog() = default;

QWidget *WalkInDialog::_sectionVoyage()
{
    QVBoxLayout *colonne = FormRows::section(u"Voyage"_s, _contenu);
    _voyage = new SectionVoyage(colonne->parentWidget());
    _voyage->setSejour(Sejour{});
    _voyage->setLegendeNotes(u"Autres informations"_s);
    colonne->addWidget(_voyage);
    return colonne->parentWidget();
}

bool WalkInDialog::clientsEnChargement() const
{
    return _clientPart->enChargement();
}

QList<Client> WalkInDialog::clientsFiltres() const
{
    return _clientPart->filtres();
}

void WalkInDialog::setRecherche(const QString &texte)
{
    _clientPart->setRecherche(texte);
}

void WalkInDialog::selectionnerClient(const Client &client)
{
    _clientPart->selectionner(client);
}

void WalkInDialog::deselectionnerClient()
{
    _clientPart->deselectionner();
}

void WalkInDialog::setModeNouveau(bool nouveau)
{
    _clientPart->setModeNouveau(nouveau);
}

std::optional<Client> WalkInDialog::clientSelectionne() const
{
    return _clientPart->selectionne();
}

void WalkInDialog::setArrivee(const QDate &date)
{
    _chambrePart->setArrivee(date);
}

void WalkInDialog::setDepart(const QDate &date)
{
    _chambrePart->setDepart(date);
}

bool WalkInDialog::chambresEnChargement() const
{
    return _chambrePart->chambresEnChargement();
}

const QJsonArray &WalkInDialog::chambres() const
{
    return _chambrePart->chambres();
}

void WalkInDialog::choisirChambre(int id)
{
    _chambrePart->choisirChambre(id);
}

int WalkInDialog::nbPersonnes() const
{
    return _chambrePart->nbPersonnes();
}

JsonBody WalkInDialog::corps() const
{
    JsonBody b;
    _clientPart->ajouterA(b);
    _chambrePart->ajouterA(b);
    Sejour voyage;
    _voyage->appliquer(voyage);
    b.add(u"motif_voyage", voyage.motifVoyage)
        .add(u"moyen_transport", voyage.moyenTransport)
        .add(u"origine", voyage.origine)
        .add(u"destination", voyage.destination)
        .add(u"plaque_immatriculation", voyage.plaqueImmatriculation)
        .add(u"notes", voyage.notes);
    return b;
}

WalkIn WalkInDialog::walkIn() const
{
    WalkIn w;
    _clientPart->appliquer(w);
    _chambrePart->appliquer(w);
    return w;
}

bool WalkInDialog::aVerifier() const
{
    if (_aVerifier)
        return true;
    // Another dialog's check-in of this guest (closed, then opened again) counts as well, whatever the room
    // and dates chosen now: it is found from the guest as soon as the guest is picked or typed.
    return _service.walkInEnAttente(walkIn());
}

void WalkInDialog::_majAction()
{
    const bool verifier = aVerifier();
    _verificationAffichee = verifier;
    // Locked as sent while this dialog's own check-in is unknown; an earlier one of the guest leaves the
    // form free, since what is entered now is not what was sent.
    _contenu->setEnabled(!_aVerifier);
    // What was read of another guest's stays says nothing of this one's.
    if (!_relusPour.isEmpty() && _relusPour != walkIn().cleClient()) {
        _relusPour.clear();
        _sejoursClient->hide();
    }
    submitButton()->setLabel(verifier ? MaterialIcons::refresh : MaterialIcons::login,
                             verifier ? u"Vérifier"_s : u"Enregistrer le séjour"_s);
    submitButton()->setAccessibleName(verifier ? u"Vérifier"_s : u"Enregistrer le séjour"_s);
}

void WalkInDialog::_sauvegarder()
{
    // A press on "Vérifier" checks, even when a read made since settled what it was for: it never checks in.
    if (aVerifier() || _verificationAffichee) {
        // The check-in left unknown for this guest is looked for; nothing is sent.
        const bool propre = _aVerifier;
        submit(_service.verifierWalkIn(walkIn(), _montres),
               [this, propre](Api::WriteOutcome issue) { _issue(issue, propre); });
        return;
    }
    if (_aRelire) {
        // An earlier check-in of the guest was found in place of this one, and the guest's stays could not
        // be read since: they are read now, and shown, before anything is sent.
        _relireSejours(QString());
        return;
    }
    if (!_clientPart->selectionne() && !_clientPart->modeNouveau()) {
        MessageBar::show(this, u"Sélectionnez un client ou créez-en un nouveau"_s, MessageBar::Warning);
        return;
    }
    const bool clientValide = _clientPart->verifier();
    if (!_chambrePart->verifier() || !clientValide)
        return;
    if (!_chambrePart->depart()) {
        MessageBar::show(this, u"Veuillez sélectionner la date de départ"_s, MessageBar::Warning);
        return;
    }
    if (!_chambrePart->chambreId()) {
        MessageBar::show(this, u"Veuillez sélectionner une chambre"_s, MessageBar::Warning);
        return;
    }
    // The attempt is the guest's, whatever the room and dates: one left unknown (this dialog's, or one
    // closed before) is checked before another is sent.
    submit(_service.walkInCheckinUneFois(corps(), walkIn(), _montres),
           [this](Api::WriteOutcome issue) { _issue(issue, true); });
}

void WalkInDialog::_relireSejours(const QString &dit)
{
    submit(_service.lireSejoursDuClient(walkIn()), [this, dit](std::optional<QList<Sejour>> sejours) {
        _aRelire = !sejours;
        std::optional<QString> lu;
        if (sejours) {
            // The next check-in is planned on the guest's stays as they are now shown.
            _montres = *sejours;
            _relusPour = walkIn().cleClient();
            lu = _afficherSejours() ? u"Ses séjours sur ces dates sont affichés dans le formulaire."_s
                                    : u"Aucun séjour de ce client sur ces dates."_s;
        }
        showWarning(Relecture::texte(dit, lu, u"séjours"_s));
    });
}

// The guest's stays over the nights chosen, as read again: the next press checks the guest in beside them.
bool WalkInDialog::_afficherSejours()
{
    const WalkIn w = walkIn();
    QStringList sejours;
    for (const Sejour &s : std::as_const(_montres))
        if (w.chevauche(s))
            sejours.append(texteSejour(s));
    _sejoursClient->setVisible(!sejours.isEmpty());
    if (sejours.isEmpty())
        return false;
    _sejoursClient->setTitle(
        (sejours.size() == 1 ? u"Séjour de %1 sur ces dates"_s : u"Séjours de %1 sur ces dates"_s)
            .arg(w.nomClient()));
    _sejoursClient->setText(sejours.join(u'\n') + u'.');
    return true;
}

// Done on the server's word or on the stay found among the stays; while this dialog's outcome is unknown
// the form is locked, so that the check looks for the check-in that was sent.
void WalkInDialog::_issue(const Api::WriteOutcome &issue, bool propre)
{
    if (issue.done()) {
        QWidget *dessous = parentWidget();
        accept();
        if (_onSaved)
            _onSaved();
        MessageBar::show(dessous, u"Séjour enregistré avec succès"_s, MessageBar::Success,
                         std::chrono::seconds(3));
        return;
    }
    _aVerifier = issue.unknown() && propre;
    _majAction();
    // Nothing left to check (settled meanwhile at another dialog, or by the stays read again): the form is
    // free again, and nothing was sent.
    if (issue.notDone() && issue.message.isEmpty()) {
        showWarning(Relecture::regleeEntreTemps);
        return;
    }
    if (issue.earlierRecorded) {
        // The server holds an earlier check-in of this guest, not this one: neither a failure nor this
        // check-in's success. What it recorded is said, the guest's stays are read again and shown; this
        // one, as entered and planned on them, goes at the next press.
        showWarning(issue.message);
        _relireSejours(issue.message);
        return;
    }
    if (!propre && issue.notDone()) {
        // The guest's earlier check-in, another dialog's, is not on the server: this one may go.
        MessageBar::show(this,
                         u"Le séjour précédent de ce client n'a pas été enregistré : vous pouvez enregistrer "
                         u"celui-ci."_s,
                         MessageBar::Warning);
        return;
    }
    if (!propre && issue.unknown()) {
        showFailure(u"Un séjour précédent de ce client attend encore son résultat. "_s + issue.message);
        return;
    }
    // A check-in that failed says so in a modal "Erreur"; one whose outcome is unknown stays said at the
    // foot of the form, beside its "Vérifier".
    if (issue.unknown())
        showFailure(issue.message);
    else
        direErreurWalkIn(this, issue.message);
}
