// The four-step booking of a room.
#include "screens/hebergements/nouvelle_reservation/nouvelle_reservation_form.h"

#include "base/formatters.h"
#include "screens/hebergements/clients/choix_client.h"
#include "screens/hebergements/nouvelle_reservation/etape_chambre.h"
#include "screens/hebergements/nouvelle_reservation/etape_client.h"
#include "screens/hebergements/nouvelle_reservation/etape_dates.h"
#include "screens/hebergements/nouvelle_reservation/etape_recap.h"
#include "services/auth_service.h"
#include "services/relecture.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/bottom_sheet.h"
#include "widgets/busy_button.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/step_indicator.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QStringList titresEtapes{u"Dates"_s, u"Chambre"_s, u"Client"_s, u"Confirmation"_s};

QColor accentReservation()
{
    return AppTheme::departmentColor(u"hebergement");
}

// A step's page, scrolling when the sheet is short; the sheet's surface shows through it.
QScrollArea *defilante(QWidget *contenu, const QString &nom)
{
    auto *zone = new QScrollArea;
    zone->setAccessibleName(nom);
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zone->setFrameShape(QFrame::NoFrame);
    zone->setWidgetResizable(true);
    zone->setWidget(contenu);
    AppTheme::setGround(zone, AppTheme::Ground::None);
    AppTheme::setGround(zone->viewport(), AppTheme::Ground::None);
    AppTheme::setGround(contenu, AppTheme::Ground::None);
    return zone;
}
} // namespace

NouvelleReservationForm *NouvelleReservationForm::ouvrir(QWidget *parent, AuthService &auth,
                                                         std::function<void()> onSaved,
                                                         QList<Reservation> montrees)
{
    auto *form = new NouvelleReservationForm(auth, std::move(onSaved), nullptr, std::move(montrees));
    form->_sheet = BottomSheet::open(parent, form);
    return form;
}

NouvelleReservationForm::NouvelleReservationForm(AuthService &auth, std::function<void()> onSaved,
                                                 QWidget *parent, QList<Reservation> montrees)
    : QWidget(parent)
    , _auth(auth)
    , _onSaved(std::move(onSaved))
    , _reservations(auth)
    , _clientsService(auth)
    , _montrees(std::move(montrees))
{
    setObjectName(u"nouvelleReservationForm"_s);
    setAccessibleName(u"Nouvelle réservation"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 8, 16, 12);
    colonne->addWidget(_construireEntete());
    _indicateur = new StepIndicator(titresEtapes, accentReservation(), this);
    _indicateur->setObjectName(u"stepIndicator"_s);
    colonne->addWidget(_indicateur);

    _dates = new EtapeDates;
    _chambre = new EtapeChambre;
    _client = new EtapeClient;
    _recap = new EtapeRecap;
    _pages = new QStackedWidget(this);
    const QList<QWidget *> etapes{_dates, _chambre, _client, _recap};
    for (int i = 0; i < etapes.size(); ++i)
        _pages->addWidget(defilante(etapes[i], titresEtapes[i]));
    colonne->addWidget(_pages, 1);
    colonne->addWidget(_construireBoutons());

    // Other dates, other free rooms: the room and the list were for the old dates.
    connect(_dates, &EtapeDates::datesChangees, this, [this] {
        ++_demandeChambres;
        _chambre->oublier();
        _rafraichir();
    });
    connect(_chambre, &EtapeChambre::chambreChoisie, this, &NouvelleReservationForm::_rafraichir);
    connect(_chambre, &EtapeChambre::reessayer, this, &NouvelleReservationForm::_chargerChambresDisponibles);
    connect(_client->choix(), &ChoixClient::reessayer, this, &NouvelleReservationForm::_chargerClients);
    connect(_client, &EtapeClient::change, this, &NouvelleReservationForm::_rafraichir);
    connect(_recap, &EtapeRecap::change, this, &NouvelleReservationForm::_rafraichir);
    _rafraichir();
}

NouvelleReservationForm::~NouvelleReservationForm() = default;

QSize NouvelleReservationForm::sizeHint() const
{
    const QWidget *fenetre = parentWidget() ? parentWidget()->window() : nullptr;
    const int hauteur = fenetre ? fenetre->height() * 9 / 10 : 720;
    return {QWidget::sizeHint().width(), hauteur};
}

// ---- Frame ----

QWidget *NouvelleReservationForm::_construireEntete()
{
    auto *entete = new QWidget(this);
    auto *rangee = new QHBoxLayout(entete);
    rangee->setContentsMargins(0, 0, 0, 0);
    auto *textes = new QVBoxLayout;
    auto *titreSheet = new QLabel(u"Nouvelle réservation"_s, entete);
    AppTheme::setTextStyle(titreSheet, AppTheme::TextStyle::HeaderTitle);
    textes->addWidget(titreSheet);
    _etapeLabel = new QLabel(entete);
    _etapeLabel->setObjectName(u"etapeLabel"_s);
    AppTheme::setTextStyle(_etapeLabel, AppTheme::TextStyle::Caption);
    textes->addWidget(_etapeLabel);
    rangee->addLayout(textes, 1);
    auto *fermer = AppTheme::roundIconButton(MaterialIcons::close, &AppTheme::text, u"Fermer"_s, 36, entete);
    fermer->setObjectName(u"fermer"_s);
    connect(fermer, &QToolButton::clicked, this, &NouvelleReservationForm::_fermer);
    rangee->addWidget(fermer, 0, Qt::AlignTop);
    return entete;
}

QWidget *NouvelleReservationForm::_construireBoutons()
{
    auto *barre = new QWidget(this);
    auto *rangee = new QHBoxLayout(barre);
    rangee->setContentsMargins(0, 8, 0, 0);
    _precedentBtn = new QPushButton(u"Précédent"_s, barre);
    _precedentBtn->setObjectName(u"precedent"_s);
    _precedentBtn->setAccessibleName(u"Précédent"_s);
    AppTheme::setButtonKind(_precedentBtn, AppTheme::ButtonKind::Outlined);
    connect(_precedentBtn, &QPushButton::clicked, this, &NouvelleReservationForm::precedent);
    rangee->addWidget(_precedentBtn, 1);
    _suivantBtn = new BusyButton(0, u"Suivant"_s, QString(), barre);
    _suivantBtn->setObjectName(u"suivant"_s);
    _suivantBtn->setMinimumHeight(44);
    AppTheme::setButtonKind(_suivantBtn, AppTheme::ButtonKind::Filled);
    AppTheme::setAccent(_suivantBtn, accentReservation());
    connect(_suivantBtn, &QPushButton::clicked, this, &NouvelleReservationForm::continuer);
    rangee->addWidget(_suivantBtn, 2);
    // A failure is said above the buttons, never over "Vérifier".
    MessageBar::keepClear(barre);
    return barre;
}

bool NouvelleReservationForm::_ouvert() const
{
    return !_ferme && !(_sheet && _sheet->isDismissed());
}

void NouvelleReservationForm::_fermer()
{
    _ferme = true;
    if (_sheet)
        _sheet->dismiss();
    else
        close();
}

void NouvelleReservationForm::_rafraichir()
{
    _etapeLabel->setText(u"Étape %1 / 4"_s.arg(_etape));
    _indicateur->setStep(_etape);
    _pages->setCurrentIndex(_etape - 1);
    _precedentBtn->setVisible(_etape > 1);
    _precedentBtn->setEnabled(!_verrouille && !_enCours);
    _pages->setEnabled(!_verrouille);
    _verificationAffichee = _etape == 4 && aVerifier();
    const QString libelle = _etape < 4              ? u"Suivant"_s
                            : _verificationAffichee ? u"Vérifier"_s
                                                    : u"Confirmer la réservation"_s;
    _suivantBtn->setIdleText(libelle);
    _suivantBtn->setAccessibleName(libelle);
    if (_suivantBtn->isBusy() != _enCours)
        _suivantBtn->setBusy(_enCours);
    _suivantBtn->setEnabled(peutContinuer());
    if (_etape == 4)
        _recap->afficher(reservation(), chambreChoisie().value_or(Chambre{}));
}

// ---- Steps ----

std::optional<QDate> NouvelleReservationForm::dateArrivee() const
{
    return _dates->arrivee();
}

std::optional<QDate> NouvelleReservationForm::dateDepart() const
{
    return _dates->depart();
}

int NouvelleReservationForm::nbNuits() const
{
    return _dates->nbNuits();
}

const std::optional<QList<Chambre>> &NouvelleReservationForm::chambresDisponibles() const
{
    return _chambre->chambres();
}

const std::optional<Chambre> &NouvelleReservationForm::chambreChoisie() const
{
    return _chambre->choisie();
}

QList<Client> NouvelleReservationForm::clientsSuggeres() const
{
    return _client->choix()->suggestions();
}

std::optional<int> NouvelleReservationForm::clientId() const
{
    return _client->clientId();
}

NouvelleReservation NouvelleReservationForm::reservation() const
{
    NouvelleReservation r;
    r.hotelId = _auth.hotelId();
    r.arrivee = dateArrivee().value_or(QDate());
    r.depart = dateDepart().value_or(QDate());
    if (const auto &chambre = chambreChoisie()) {
        r.chambreId = chambre->id;
        r.chambreNumero = chambre->numero;
        r.tarifNuit = chambre->tarifBase.value_or(0.0);
    }
    _client->appliquer(r);
    _recap->appliquer(r);
    return r;
}

bool NouvelleReservationForm::peutContinuer() const
{
    switch (_etape) {
    case 1:
        return dateArrivee() && dateDepart() && nbNuits() >= 1;
    case 2:
        return chambreChoisie().has_value();
    case 3:
        return _client->complete();
    default:
        return !_enCours && (aVerifier() || _recap->acceptable());
    }
}

bool NouvelleReservationForm::aVerifier() const
{
    if (_verrouille)
        return true;
    // Another wizard's attempt for this guest (closed, then opened again) counts as well, whatever the room
    // and dates chosen now: it is found from the guest as soon as the guest is typed or picked.
    return _reservations.reservationEnAttente(reservation());
}

void NouvelleReservationForm::continuer()
{
    if (!peutContinuer())
        return;
    switch (_etape) {
    case 1:
        _etape = 2;
        _chargerChambresDisponibles();
        break;
    case 2:
        _etape = 3;
        _chargerClients();
        break;
    case 3:
        _etape = 4;
        break;
    default:
        _soumettre();
        return;
    }
    _rafraichir();
}

void NouvelleReservationForm::precedent()
{
    if (_etape > 1)
        --_etape;
    _rafraichir();
}

QCalendarWidget *NouvelleReservationForm::ouvrirCalendrier(bool arrivee)
{
    return _dates->ouvrirCalendrier(arrivee);
}

void NouvelleReservationForm::choisirDate(bool arrivee, QDate date)
{
    _dates->choisirDate(arrivee, date);
}

void NouvelleReservationForm::choisirChambre(const Chambre &chambre)
{
    _chambre->choisir(chambre);
}

void NouvelleReservationForm::selectionnerClient(const Client &client)
{
    _client->choix()->choisir(client);
}

void NouvelleReservationForm::deselectionnerClient()
{
    _client->choix()->retirer();
}

void NouvelleReservationForm::_chargerChambresDisponibles()
{
    const auto arrivee = dateArrivee();
    const auto depart = dateDepart();
    if (!arrivee || !depart)
        return;
    const int demande = ++_demandeChambres;
    _chambre->charger();
    QCoro::Task<Api::Checked<QList<Chambre>>> lecture = Api::checkedReadOrError<QList<Chambre>>(
        [this, a = *arrivee, d = *depart] { return _reservations.getChambresDisponibles(a, d); });
    Async::when(this, std::move(lecture), [this, demande](Api::Checked<QList<Chambre>> chambres) {
        // A reply for dates since changed, or overtaken by a newer read, is not this list.
        if (demande != _demandeChambres || !_ouvert())
            return;
        // A read that failed is no "no room free": a desk would turn the guest away.
        if (chambres.failed())
            _chambre->echec(chambres.error);
        else
            _chambre->setChambres(*chambres.value, nbNuits());
        _rafraichir();
    });
}

void NouvelleReservationForm::_chargerClients()
{
    if (_clientsCharges)
        return;
    QCoro::Task<Api::Checked<QList<Client>>> lecture =
        Api::checkedReadOrError<QList<Client>>([this] { return _clientsService.getClients(); });
    Async::when(this, std::move(lecture), [this](Api::Checked<QList<Client>> clients) {
        if (!_ouvert() || _clientsCharges)
            return;
        // A register that could not be read says so with "Réessayer"; the new guest can still be typed.
        if (clients.failed()) {
            _client->choix()->echecLecture(clients.error);
            return;
        }
        _client->setClients(std::move(*clients.value));
        _clientsCharges = true;
        _rafraichir();
    });
}

// ---- Save ----

void NouvelleReservationForm::_soumettre()
{
    // The booking carries a deposit: it goes once. While an attempt for this guest has no known outcome,
    // pressing checks that attempt and sends nothing.
    const NouvelleReservation envoyee = reservation();
    // A press on "Vérifier" checks, even when a read made since settled what it was for: it never books.
    const bool verification = _verificationAffichee || aVerifier();
    if (!verification && _aRelire) {
        // An earlier booking of the guest was found in place of this one, and the guest's bookings could
        // not be read since: they are read now, and said, before anything is sent.
        _relireReservations(QString());
        return;
    }
    _enCours = true;
    _rafraichir();
    QCoro::Task<Api::Creation> envoi = verification
                                           ? _reservations.verifierReservation(envoyee, _montrees)
                                           : _reservations.creerReservationUneFois(envoyee, _montrees);
    Async::when(this, std::move(envoi), [this, verification](Api::Creation issue) {
        if (_ouvert())
            _issue(issue, verification);
    });
}

void NouvelleReservationForm::_issue(const Api::Creation &issue, bool verification)
{
    _enCours = false;
    const bool precedente = verification && !_verrouille;
    if (issue.issue.done()) {
        if (issue.issue.reply)
            _reussi(issue.issue.reply->value(u"message").toString(u"Réservation créée avec succès"_s));
        else if (precedente)
            _reussi(u"Réservation de ce client pour ces dates déjà enregistrée"_s);
        else
            _reussi(u"Réservation enregistrée (confirmée après un délai du serveur)"_s);
        return;
    }
    // Locked as sent only for this wizard's own booking: checking another's leaves the steps free.
    _verrouille = issue.issue.unknown() && !precedente;
    _rafraichir();
    if (issue.issue.notDone() && issue.issue.message.isEmpty()) {
        // Settled meanwhile (by another wizard, or a list read again): nothing of this guest is left to
        // check, and a press on "Vérifier" sends nothing; the next press confirms.
        MessageBar::show(this, Relecture::regleeEntreTemps, MessageBar::Warning);
        return;
    }
    if (issue.issue.earlierRecorded) {
        // The server holds an earlier booking of this guest, not this one: neither a failure nor this
        // booking's success. What it recorded is said with the guest's bookings read again; this booking,
        // as entered and planned on them, goes at the next press.
        MessageBar::show(this, issue.issue.message, MessageBar::Warning, std::chrono::seconds(10));
        _relireReservations(issue.issue.message);
        return;
    }
    if (precedente && issue.issue.notDone()) {
        // The guest's earlier attempt, another wizard's, is not on the server: this booking may go.
        MessageBar::show(this,
                         u"La réservation précédente de ce client n'a pas été enregistrée : vous pouvez "
                         u"confirmer celle-ci."_s,
                         MessageBar::Warning);
        return;
    }
    const QString message = issue.issue.message.isEmpty() ? u"Erreur"_s : issue.issue.message;
    MessageBar::show(this,
                     precedente && issue.issue.unknown()
                         ? u"Une réservation précédente de ce client attend encore son résultat. "_s + message
                         : message,
                     MessageBar::Failure);
}

void NouvelleReservationForm::_relireReservations(const QString &dit)
{
    _enCours = true;
    _rafraichir();
    const NouvelleReservation r = reservation();
    Async::when(
        this, _reservations.lireReservationsDuClient(r),
        [this, dit, r](std::optional<QList<Reservation>> lues) {
            if (!_ouvert())
                return;
            _enCours = false;
            _aRelire = !lues;
            _rafraichir();
            std::optional<QString> lu;
            if (lues) {
                // The next booking is planned on the guest's bookings as they are now said.
                _montrees = *lues;
                QStringList surCesDates;
                for (const Reservation &m : std::as_const(_montrees))
                    if (m.statut != u"annulee" && m.dateArrivee.date() < r.depart &&
                        r.arrivee < m.dateDepart.date())
                        surCesDates.append(u"chambre %1, du %2 au %3"_s.arg(
                            m.chambreNumero.isEmpty() ? QString::number(m.chambreId) : m.chambreNumero,
                            Formatters::dateNum(m.dateArrivee.date()),
                            Formatters::dateNum(m.dateDepart.date())));
                lu = surCesDates.isEmpty()
                         ? u"Aucune réservation de ce client sur ces dates."_s
                         : u"Sur ces dates, %1 a déjà : %2."_s.arg(r.nomClient(), surCesDates.join(u" ; "_s));
            }
            MessageBar::show(this, Relecture::texte(dit, lu, u"réservations"_s), MessageBar::Warning,
                             std::chrono::seconds(10));
        });
}

void NouvelleReservationForm::_reussi(const QString &message)
{
    _enCours = false;
    _verrouille = false;
    _rafraichir();
    // The message goes to the window under the sheet, which stays when the sheet goes.
    QWidget *fenetre = _sheet && _sheet->parentWidget() ? _sheet->parentWidget() : window();
    const auto onSaved = _onSaved;
    _fermer();
    if (onSaved)
        onSaved();
    MessageBar::show(fenetre, message, MessageBar::Success);
}
