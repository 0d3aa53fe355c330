// The booking of one game.
#include "screens/loisirs/jeux/reservation_jeu_dialog.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "screens/loisirs/choix_chambre.h"
#include "services/loisirst_service.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/choice_button.h"
#include "widgets/material_icons.h"
#include "widgets/notice_box.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;
namespace Icon = MaterialIcons;

namespace {
// These are the two origin values. setOrigine and _peutValider treat any value other than the
// internal one as an outside client.
const QString origineInterneJeu = u"interne"_s;
const QString origineExterneJeu = u"externe"_s;

QString heureCourte(const QTime &t)
{
    return t.toString(u"HH:mm"_s);
}

QToolButton *boutonHeure(char16_t glyphe, const QString &action, QWidget *parent)
{
    auto *bouton = new QToolButton(parent);
    bouton->setIcon(Icon::icon(glyphe, AppTheme::current().accentText));
    bouton->setAccessibleName(action);
    bouton->setToolTip(action);
    AppTheme::makeRoundButton(bouton, AppTheme::ButtonKind::Round, 34);
    return bouton;
}
} // namespace

// The start time begins at the current hour and minute, with the seconds dropped. The list handed
// in is shown at once, and _relire replaces it with the server's list when the read returns.
ReservationJeuDialog::ReservationJeuDialog(EquipementLoisir equipement, QList<ReservationLoisir> reservations,
                                           std::function<QCoro::Task<QList<ChambreOccupee>>()> chambres,
                                           Actions actions, QWidget *parent)
    : FormDialog(equipement.nom, Icon::check, u"Confirmer la réservation"_s, parent)
    , _equipement(std::move(equipement))
    , _actions(std::move(actions))
    , _couleur(AppTheme::readable(_equipement.couleur()))
    , _heureDebut(Clock::now().time().hour(), Clock::now().time().minute())
{
    setObjectName(u"reservationJeuDialog"_s);
    setMinimumWidth(480);
    setAccent(_couleur);

    body()->addWidget(_creerEntete());
    // A game in use only gets a warning; it can still be booked for a later slot.
    if (!_equipement.disponible) {
        auto *occupe = new NoticeBox(Icon::warningAmber, AppTheme::pending(), this);
        occupe->setObjectName(u"jeuOccupe"_s);
        occupe->setText(
            u"Ce jeu est actuellement en cours d'utilisation.\nVous pouvez réserver une plage horaire "
            u"future."_s);
        body()->addWidget(occupe);
    }
    // The bookings of this game, so that a free slot can be chosen.
    _dejaReserve = new QLabel(this);
    _dejaReserve->setObjectName(u"dejaReserve"_s);
    _dejaReserve->setWordWrap(true);
    AppTheme::setTextStyle(_dejaReserve, AppTheme::TextStyle::Caption);
    body()->addWidget(_dejaReserve);
    body()->addWidget(_creerOrigines());
    body()->addWidget(_creerClient(std::move(chambres)));
    body()->addWidget(_creerHoraire());
    _recap = new NoticeBox(Icon::receipt, _couleur, this);
    _recap->setObjectName(u"recapitulatif"_s);
    _recap->setTitle(u"Récapitulatif"_s);
    body()->addWidget(_recap);

    connect(this, &FormDialog::submitted, this, &ReservationJeuDialog::_valider);
    // setOrigine must come after every widget exists, because it clears the other side's field and
    // its _maj writes the duration, the buttons and the recap.
    setOrigine(origineInterneJeu);
    _garderReservations(reservations);
    _relire();
}

void ReservationJeuDialog::_relire()
{
    // The read is bound to this dialog. A failed read (no value) leaves the shown bookings as they
    // were.
    Async::when(this, _actions.relire(), [this](Api::Checked<QList<ReservationLoisir>> lues) {
        if (lues.value)
            _garderReservations(*lues.value);
    });
}

void ReservationJeuDialog::_garderReservations(const QList<ReservationLoisir> &reservations)
{
    // Only this game's active bookings are kept, sorted by start. The stable sort keeps bookings
    // with the same start in the order they came in.
    _reservations.clear();
    for (const ReservationLoisir &r : reservations)
        if (r.equipementId == _equipement.id && r.estActive())
            _reservations.append(r);
    std::stable_sort(
        _reservations.begin(), _reservations.end(),
        [](const ReservationLoisir &a, const ReservationLoisir &b) { return a.debut < b.debut; });
    _majDejaReserve();
}

// The slots still to come or running, the server's and then this workstation's still being recorded.
void ReservationJeuDialog::_majDejaReserve()
{
    // Slots that end at or before now are left out; running and later ones are listed.
    const QDateTime maintenant = Clock::now();
    QStringList creneaux;
    const auto creneau = [](const ReservationLoisir &r) {
        // The text leaves its parenthesis open, so each caller either closes it or adds the
        // pending note before closing.
        return u"%1 – %2 (%3"_s.arg(heureCourte(r.debut.time()), heureCourte(r.fin.time()), r.clientNom);
    };
    for (const ReservationLoisir &r : std::as_const(_reservations))
        if (r.fin > maintenant)
            creneaux.append(creneau(r) + u')');
    // enSuspens is optional: an empty function counts as no pending booking.
    const QList<ReservationLoisir> enSuspens =
        _actions.enSuspens ? _actions.enSuspens() : QList<ReservationLoisir>();
    for (const ReservationLoisir &r : enSuspens) {
        // Read back, it is listed with the server's.
        const bool lue =
            std::any_of(_reservations.cbegin(), _reservations.cend(), [&r](const ReservationLoisir &l) {
                return heureCourte(l.debut.time()) == heureCourte(r.debut.time()) &&
                       l.debut.date() == r.debut.date() &&
                       Formatters::cleNom(l.clientNom) == Formatters::cleNom(r.clientNom);
            });
        if (r.equipementId == _equipement.id && !lue)
            creneaux.append(creneau(r) + u", en cours d'enregistrement…)"_s);
    }
    _dejaReserve->setText(u"Déjà réservé : "_s + creneaux.join(u", "_s));
    // The line is hidden when there is nothing to list, so no bare "Déjà réservé :" shows.
    _dejaReserve->setVisible(!creneaux.isEmpty());
    _ajuster();
}

// The bookings arrive, or the other side's fields show, once the dialog is open: it takes the height its
// wrapped lines need (the layout's minimum does not count them).
void ReservationJeuDialog::_ajuster()
{
    // Before the dialog is shown, its first show sizes it; afterwards, adjustSize has to be called
    // to follow the change.
    if (isVisible())
        adjustSize();
}

QWidget *ReservationJeuDialog::_creerEntete()
{
    auto *entete = new QWidget(this);
    auto *ligne = new QHBoxLayout(entete);
    ligne->setContentsMargins(0, 0, 0, 0);
    auto *icone = new QLabel(entete);
    icone->setPixmap(Icon::pixmap(_equipement.icone(), _couleur, 26, devicePixelRatioF()));
    auto *prix = new QLabel(Formatters::montant(_equipement.tarifHeure) + u" / heure"_s, entete);
    prix->setObjectName(u"prixHeure"_s);
    AppTheme::setInk(prix, _couleur);
    ligne->addWidget(icone);
    ligne->addWidget(prix, 1);
    return entete;
}

QWidget *ReservationJeuDialog::_creerOrigines()
{
    auto *origines = new QWidget(this);
    auto *ligne = new QHBoxLayout(origines);
    ligne->setContentsMargins(0, 0, 0, 0);
    _interne = new ChoiceButton(Icon::hotel, u"Résident hôtel"_s, AppTheme::current().primary,
                                ChoiceButton::Shape::Row, origines);
    _interne->setSubtitle(u"Client séjournant à l'hôtel"_s);
    _externe = new ChoiceButton(Icon::person, u"Client externe"_s, AppTheme::outsider(),
                                ChoiceButton::Shape::Row, origines);
    _externe->setSubtitle(u"Visiteur extérieur"_s);
    auto *groupe = new QButtonGroup(origines);
    for (ChoiceButton *bouton : {_interne, _externe}) {
        bouton->setMutedWhenOff(true);
        groupe->addButton(bouton);
        ligne->addWidget(bouton);
    }
    _interne->setObjectName(u"origine_interne"_s);
    _externe->setObjectName(u"origine_externe"_s);
    // The buttons react to clicked, not to toggled: setOrigine sets both check states itself,
    // which would otherwise call it again.
    connect(_interne, &QAbstractButton::clicked, this, [this] { setOrigine(origineInterneJeu); });
    connect(_externe, &QAbstractButton::clicked, this, [this] {
        setOrigine(origineExterneJeu);
        // Choosing an outside client moves the focus straight to the name field, the only thing
        // still to fill in.
        _nom->lineEdit()->setFocus();
    });
    return origines;
}

QWidget *ReservationJeuDialog::_creerClient(std::function<QCoro::Task<QList<ChambreOccupee>>()> chambres)
{
    auto *client = new QWidget(this);
    auto *colonne = new QVBoxLayout(client);
    colonne->setContentsMargins(0, 0, 0, 0);
    _chambre = new ChoixChambre(std::move(chambres), u"Sélectionner la chambre du client"_s,
                                u"Aucune chambre occupée actuellement.\nPassez en mode \"Client externe\"."_s,
                                client);
    connect(_chambre, &ChoixChambre::change, this, &ReservationJeuDialog::_maj);
    _nom = new TextField(u"Nom du client *"_s, u"nomClient"_s, QString(), client);
    // Left, the name takes its written form: trimmed, in capitals.
    _nom->setWrittenForm(&Formatters::nomFamille);
    connect(_nom->lineEdit(), &QLineEdit::textChanged, this, &ReservationJeuDialog::_maj);
    colonne->addWidget(_chambre);
    colonne->addWidget(_nom);
    return client;
}

QWidget *ReservationJeuDialog::_creerHoraire()
{
    auto *horaire = new QWidget(this);
    auto *colonne = new QVBoxLayout(horaire);
    colonne->setContentsMargins(0, 0, 0, 0);
    auto *debut = new QHBoxLayout;
    debut->addWidget(new QLabel(u"Heure de début : "_s, horaire));
    _debut = new QTimeEdit(_heureDebut, horaire);
    _debut->setObjectName(u"heureDebut"_s);
    _debut->setAccessibleName(u"Heure de début"_s);
    _debut->setDisplayFormat(u"HH:mm"_s);
    connect(_debut, &QTimeEdit::timeChanged, this, &ReservationJeuDialog::setHeureDebut);
    debut->addWidget(_debut);
    debut->addStretch(1);
    colonne->addLayout(debut);

    auto *duree = new QHBoxLayout;
    duree->addWidget(new QLabel(u"Durée de la session :"_s, horaire));
    duree->addStretch(1);
    _moins = boutonHeure(Icon::remove, u"Une heure de moins"_s, horaire);
    _moins->setObjectName(u"moins"_s);
    _plus = boutonHeure(Icon::add, u"Une heure de plus"_s, horaire);
    _plus->setObjectName(u"plus"_s);
    _duree = new QLabel(horaire);
    _duree->setObjectName(u"duree"_s);
    _duree->setAlignment(Qt::AlignCenter);
    _duree->setMinimumWidth(40);
    AppTheme::setTextStyle(_duree, AppTheme::TextStyle::Strong);
    connect(_moins, &QToolButton::clicked, this, [this] { setNbHeures(_nbHeures - 1); });
    connect(_plus, &QToolButton::clicked, this, [this] { setNbHeures(_nbHeures + 1); });
    duree->addWidget(_moins);
    duree->addWidget(_duree);
    duree->addWidget(_plus);
    colonne->addLayout(duree);
    return horaire;
}

void ReservationJeuDialog::setOrigine(const QString &origine)
{
    // The other side's choice is forgotten: a name typed for an outside client, a room for a guest.
    if (origine == origineInterneJeu)
        _nom->setText(QString());
    else
        _chambre->vider();
    _origine = origine;
    // Both buttons are set explicitly, so the shown choice matches _origine even when it was set
    // from code rather than by a click.
    _interne->setChecked(origine == origineInterneJeu);
    _externe->setChecked(origine != origineInterneJeu);
    _chambre->setVisible(origine == origineInterneJeu);
    _nom->setVisible(origine != origineInterneJeu);
    _maj();
    _ajuster();
}

void ReservationJeuDialog::setNbHeures(int heures)
{
    // The hours are kept within heuresMin and heuresMax. _maj also disables the button that would
    // cross a limit.
    _nbHeures = std::clamp(heures, heuresMin, heuresMax);
    _maj();
}

void ReservationJeuDialog::setHeureDebut(QTime heureCourte)
{
    // The seconds are dropped. The guard calls setTime only when the editor differs, since setTime
    // emits timeChanged, which comes back here.
    _heureDebut = QTime(heureCourte.hour(), heureCourte.minute());
    if (_debut->time() != _heureDebut)
        _debut->setTime(_heureDebut);
    _maj();
}

double ReservationJeuDialog::_tarif() const
{
    // The price is the hourly rate times the hours: for example, 2000 per hour for 3 hours gives
    // 6000.
    return _equipement.tarifHeure * _nbHeures;
}

QDateTime ReservationJeuDialog::_debutDt() const
{
    // The start always takes today's date with the chosen time, so a time earlier than now gives a
    // start in the past.
    return QDateTime(Clock::now().date(), _heureDebut);
}

bool ReservationJeuDialog::_peutValider() const
{
    if (_origine == origineInterneJeu)
        return _chambre->chambre().has_value();
    return !_nom->text().trimmed().isEmpty();
}

QString ReservationJeuDialog::recapHoraire() const
{
    // The end is the start plus the hours in seconds. QTime wraps past midnight, so 23:00 plus 2 h
    // shows 01:00, while _reservation's QDateTime moves on to the next day.
    return u"Début : %1  →  fin : %2"_s.arg(heureCourte(_heureDebut),
                                            heureCourte(_heureDebut.addSecs(_nbHeures * 3600)));
}

void ReservationJeuDialog::_maj()
{
    _duree->setText(u"%1 h"_s.arg(_nbHeures));
    _moins->setEnabled(_nbHeures > heuresMin);
    _plus->setEnabled(_nbHeures < heuresMax);
    // The recap is HTML. The schedule text is escaped, then the newline becomes <br>. The first
    // arg fills %1 and %2, and the next two fill %3 (the hours) and %4 (the total in bold).
    _recap->setText(u"%1\n%2 × %3 h = <b>%4</b>"_s
                        .arg(recapHoraire().toHtmlEscaped(), Formatters::montant(_equipement.tarifHeure))
                        .arg(_nbHeures)
                        .arg(Formatters::montant(_tarif()))
                        .replace(u'\n', u"<br>"_s));
    // Submitting needs a chosen room for a hotel guest, or a non-blank name for an outside client.
    setSubmitAllowed(_peutValider());
}

ReservationLoisir ReservationJeuDialog::_reservation() const
{
    const QDateTime debut = _debutDt();
    // The id comes from the current time in milliseconds and serves as the desk's own id until the
    // server gives one. The end is computed in qint64 seconds, and every new booking is
    // "confirme".
    ReservationLoisir r{.id = Clock::now().toMSecsSinceEpoch(),
                        .equipementId = _equipement.id,
                        .equipementNom = _equipement.nom,
                        .debut = debut,
                        .fin = debut.addSecs(qint64(_nbHeures) * 3600),
                        .tarif = _tarif(),
                        .statut = u"confirme"_s};
    if (_origine == origineInterneJeu) {
        // The room is dereferenced without a check: _valider builds the booking only after
        // _peutValider, which for a guest requires a chosen room.
        const ChambreOccupee c = *_chambre->chambre();
        r.reservationId = c.reservationId;
        r.clientNom = c.nomComplet();
        r.chambreNumero = c.chambreNumero;
    } else {
        r.clientNom = _nom->text().trimmed();
    }
    return r;
}

void ReservationJeuDialog::_valider()
{
    if (!_peutValider())
        return;
    // While the last booking's outcome is unknown the choices are locked: "Vérifier" looks for that one, on
    // the bookings shown when it was sent; a new press is planned on the bookings shown now.
    if (!isToVerify())
        _envoyee = Envoi{_reservation(), _reservations};
    // Copies of the booking and of the shown list are captured by the three functions, so sending,
    // checking and handling the outcome all work on the same booking.
    const ReservationLoisir reservation = _envoyee->reservation;
    const QList<ReservationLoisir> montrees = _envoyee->montrees;
    submitOnce<LoisirstService::Enregistrement>(
        [this, reservation, montrees] { return _actions.enregistrer(reservation, montrees); },
        [this, reservation, montrees] { return _actions.verifier(reservation, montrees); },
        [this, reservation](LoisirstService::Enregistrement fait) {
            // On a failure or an unknown outcome, the error is shown and the dialog stays open.
            // The list is redrawn with this booking as pending and read again from the server.
            if (!fait.issue.done()) {
                showNotDone(fait.issue);
                // What the server holds now (the booking of an earlier attempt, one that took the slot),
                // and meanwhile this one while its outcome is unknown.
                _majDejaReserve();
                _relire();
                return;
            }
            ReservationLoisir gardee = reservation;
            // The server's id and name are used when it returns them; otherwise the booking keeps
            // its local id and typed name. The second argument of enregistree says whether the id
            // came from the server.
            gardee.id = fait.id ? *fait.id : reservation.id;
            gardee.clientNom = fait.clientNom.value_or(gardee.clientNom);
            // The dialog is accepted before the signal is emitted, so whatever handles enregistree
            // finds it already closed.
            accept();
            Q_EMIT enregistree(gardee, fait.id.has_value());
        });
}
