// Books a conference room and shows the price the booking comes to.
#include "screens/hebergements/salles/reservation_salle_dialog.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "services/api_client.h"
#include "services/relecture.h"
#include "widgets/app_theme.h"
#include "widgets/date_heure_field.h"
#include "widgets/filter_chips.h"
#include "widgets/form_rows.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/modes_paiement.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

#include <cmath>

using namespace Qt::StringLiterals;

ReservationSalleDialog::ReservationSalleDialog(QList<SalleConference> salles, Reserver onReserver,
                                               Reserver onVerifier, QWidget *parent)
    : FormDialog(u"Réserver une salle de conférence"_s, MaterialIcons::check, u"Confirmer la réservation"_s,
                 parent)
    , _salles(std::move(salles))
    , _onReserver(std::move(onReserver))
    , _onVerifier(std::move(onVerifier))
    , _debut(Clock::now().addSecs(3600))
    , _fin(Clock::now().addSecs(3 * 3600))
{
    setObjectName(u"reservationSalleDialog"_s);
    setWhileBusy(WhileBusy::Locked); // money: stays until the step's outcome is known
    setAccent(AppTheme::teal());
    setMaximumWidth(460);
    setMinimumWidth(380);

    _salle = new QComboBox(this);
    _salle->setObjectName(u"salle"_s);
    _salle->setAccessibleName(u"Salle"_s);
    _salle->setPlaceholderText(u"Choisir une salle"_s);
    for (const SalleConference &s : std::as_const(_salles))
        _salle->addItem(s.code + u" — "_s + s.nom + u" ("_s + QString::number(s.capacite) + u" pers.)"_s,
                        s.id);
    _salle->setCurrentIndex(-1);
    _salleErreur = FormRows::message(u"salleErreur"_s, this);
    body()->addWidget(FormRows::label(u"Salle *"_s, this));
    body()->addWidget(_salle);
    body()->addWidget(_salleErreur);

    _client = new TextField(u"Client / Entreprise *"_s, this);
    _client->setObjectName(u"client"_s);
    _client->lineEdit()->setAccessibleName(u"Client / Entreprise"_s);
    _client->setRequired();
    body()->addWidget(_client);
    _tel = new TextField(u"Téléphone (facultatif)"_s, this);
    _tel->setObjectName(u"telephone"_s);
    _tel->setLeadingIcon(MaterialIcons::phone);
    _tel->lineEdit()->setAccessibleName(u"Téléphone"_s);
    _tel->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    body()->addWidget(_tel);

    auto *typeLigne = new QGridLayout;
    _type = new QComboBox(this);
    _type->setObjectName(u"typeLocation"_s);
    _type->setAccessibleName(u"Type de location"_s);
    for (const QString &type : ReservationSalle::typesLocation())
        _type->addItem(ReservationSalle::labelTypeLocation(type), type);
    _nbPers = new QLineEdit(u"10"_s, this);
    _nbPers->setObjectName(u"nbPersonnes"_s);
    _nbPers->setAccessibleName(u"Nombre de personnes"_s);
    _nbPers->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), _nbPers));
    typeLigne->addWidget(FormRows::label(u"Type de location *"_s, this), 0, 0);
    typeLigne->addWidget(FormRows::label(u"Nb pers."_s, this), 0, 1);
    typeLigne->addWidget(_type, 1, 0);
    typeLigne->addWidget(_nbPers, 1, 1);
    typeLigne->setColumnStretch(0, 3);
    typeLigne->setColumnStretch(1, 2);
    body()->addLayout(typeLigne);

    // Each end picked as a day from today to a year on, then its hour and minute.
    const auto champDate = [this](const QString &nom, const QString &accessible, const QDateTime &moment) {
        auto *champ = new DateHeureField(accessible, this);
        champ->setObjectName(nom);
        champ->setRange(Clock::now().date(), Clock::now().addDays(365).date());
        champ->setMoment(moment);
        return champ;
    };
    _debutEdit = champDate(u"debut"_s, u"Début"_s, _debut);
    _finEdit = champDate(u"fin"_s, u"Fin"_s, _fin);
    auto *periode = new QGridLayout;
    periode->addWidget(FormRows::label(u"Début *"_s, this), 0, 0);
    periode->addWidget(_debutEdit, 1, 0);
    periode->addWidget(FormRows::label(u"Fin *"_s, this), 0, 1);
    periode->addWidget(_finEdit, 1, 1);
    body()->addLayout(periode);

    _estimation = new QFrame(this);
    _estimation->setObjectName(u"estimation"_s);
    AppTheme::setTint(_estimation, AppTheme::teal(), 0.07);
    auto *estimationLigne = new QHBoxLayout(_estimation);
    estimationLigne->addWidget(new IconLabel(MaterialIcons::localOffer, AppTheme::teal(), 18, _estimation));
    auto *estimationTexte = new QLabel(u"Montant estimé : "_s, _estimation);
    AppTheme::setInk(estimationTexte, AppTheme::teal());
    estimationLigne->addWidget(estimationTexte);
    _estimationMontant = new QLabel(_estimation);
    _estimationMontant->setObjectName(u"montantEstime"_s);
    AppTheme::setTextStyle(_estimationMontant, AppTheme::TextStyle::Strong);
    AppTheme::setInk(_estimationMontant, AppTheme::teal());
    estimationLigne->addWidget(_estimationMontant, 1);
    body()->addWidget(_estimation);

    _notes = new QPlainTextEdit(this);
    _notes->setObjectName(u"notes"_s);
    _notes->setPlaceholderText(u"Notes / demandes spéciales (facultatif)"_s);
    _notes->setAccessibleName(u"Notes / demandes spéciales"_s);
    _notes->setTabChangesFocus(true);
    _notes->setFixedHeight(_notes->fontMetrics().lineSpacing() * 2 + 16);
    body()->addWidget(_notes);

    body()->addWidget(_construireCaution());

    connect(_salle, &QComboBox::currentIndexChanged, this, [this] {
        _salleErreur->hide();
        _majEstimation();
    });
    connect(_type, &QComboBox::currentIndexChanged, this, &ReservationSalleDialog::_majEstimation);
    connect(_debutEdit, &DateHeureField::picked, this, &ReservationSalleDialog::setDebut);
    connect(_finEdit, &DateHeureField::picked, this, &ReservationSalleDialog::setFin);
    connect(_client->lineEdit(), &QLineEdit::textEdited, this, [this] { _client->setError(QString()); });
    // The client decides whether a booking of theirs waits to be checked.
    connect(_client->lineEdit(), &QLineEdit::textChanged, this, &ReservationSalleDialog::_majAction);
    addCheck([this] { return FormRows::requireChoice(_salleSelectionnee() != nullptr, _salleErreur); });
    connect(this, &FormDialog::submitted, this, &ReservationSalleDialog::_soumettre);
    _majEstimation();
    _majCaution();
}

QWidget *ReservationSalleDialog::_construireCaution()
{
    _caution = new QFrame(this);
    _caution->setObjectName(u"caution"_s);
    AppTheme::makeCard(_caution);
    auto *colonne = new QVBoxLayout(_caution);
    _cautionPercue = new QCheckBox(u"Caution perçue"_s, _caution);
    _cautionPercue->setObjectName(u"cautionPercue"_s);
    _cautionPercue->setAccessibleName(u"Caution perçue"_s);
    colonne->addWidget(_cautionPercue);
    auto *sousTitre = new QLabel(u"Optionnel — déduite du solde au check-out"_s, _caution);
    AppTheme::setTextStyle(sousTitre, AppTheme::TextStyle::Caption);
    colonne->addWidget(sousTitre);

    _cautionDetail = new QWidget(_caution);
    auto *detail = new QVBoxLayout(_cautionDetail);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->addWidget(FormRows::label(u"Montant de la caution"_s, _cautionDetail));
    _cautionMontant = new MoneyField(u"Montant de la caution"_s, _cautionDetail);
    _cautionMontant->setObjectName(u"cautionMontant"_s);
    detail->addWidget(_cautionMontant);
    _cautionMode = new FilterChips(ModesPaiement::puces({u"especes", u"mobile_money", u"carte"}),
                                   _cautionDetail, FilterChips::Layout::Wrap);
    _cautionMode->setObjectName(u"cautionMode"_s);
    _cautionMode->setCurrent(u"especes"_s);
    detail->addWidget(_cautionMode);
    colonne->addWidget(_cautionDetail);

    // Switching the deposit off forgets the amount; the mode chosen stays for the next time.
    connect(_cautionPercue, &QCheckBox::toggled, this, [this](bool percue) {
        if (!percue)
            _cautionMontant->setText(QString());
        _majCaution();
    });
    connect(_cautionMontant, &MoneyField::edited, this, &ReservationSalleDialog::_majCaution);
    return _caution;
}

double ReservationSalleDialog::tarifPour(const SalleConference &salle, const QString &typeLocation,
                                         const QDateTime &debut, const QDateTime &fin)
{
    if (typeLocation == u"demi_journee")
        return salle.tarifDemiJournee;
    if (typeLocation == u"journee")
        return salle.tarifJournee;
    const qint64 minutes = debut.secsTo(fin) / 60; // truncated toward zero
    return std::round(double(minutes) / 60.0 * salle.tarifHeure);
}

void ReservationSalleDialog::setDebut(const QDateTime &debut)
{
    _debut = debut;
    _debutEdit->setMoment(debut);
    _majEstimation();
}

void ReservationSalleDialog::setFin(const QDateTime &fin)
{
    _fin = fin;
    _finEdit->setMoment(fin);
    _majEstimation();
}

// The hall of a booking as the desk reads it: the name the server gives, else that of the hall offered.
QString ReservationSalleDialog::_nomSalle(const ReservationSalle &r) const
{
    if (!r.salleNom.isEmpty())
        return r.salleNom;
    for (const SalleConference &s : _salles)
        if (s.id == r.salleId)
            return s.nom;
    return u"Salle n° %1"_s.arg(r.salleId);
}

const SalleConference *ReservationSalleDialog::_salleSelectionnee() const
{
    if (_salle->currentIndex() < 0)
        return nullptr;
    const int id = _salle->currentData().toInt();
    for (const SalleConference &s : _salles)
        if (s.id == id)
            return &s;
    return nullptr;
}

double ReservationSalleDialog::tarifCalcule() const
{
    const SalleConference *salle = _salleSelectionnee();
    return salle ? tarifPour(*salle, _type->currentData().toString(), _debut, _fin) : 0.0;
}

void ReservationSalleDialog::_majEstimation()
{
    _estimation->setVisible(_salleSelectionnee() != nullptr);
    _estimationMontant->setText(Formatters::montant(tarifCalcule()));
}

void ReservationSalleDialog::_majCaution()
{
    const bool percue = _cautionPercue->isChecked();
    _cautionDetail->setVisible(percue);
    const QColor vert = AppTheme::positive();
    // Without a deposit the box takes the plain surface: the tint at nothing.
    AppTheme::setTint(_caution, vert, percue ? 0.05 : 0.0);
    if (percue)
        AppTheme::setInk(_cautionPercue, vert);
    else
        AppTheme::setInk(_cautionPercue, &AppTheme::text);
    setSubmitAllowed(!percue || _cautionMontant->isAcceptable());
}

ReservationSalle ReservationSalleDialog::nouvelle() const
{
    const SalleConference *salle = _salleSelectionnee();
    const auto facultatif = [](const QString &texte) -> std::optional<QString> {
        const QString t = texte.trimmed();
        return t.isEmpty() ? std::nullopt : std::optional(t);
    };
    bool lu = false;
    const int nbPersonnes = _nbPers->text().toInt(&lu);
    const bool percue = _cautionPercue->isChecked();
    ReservationSalle r;
    r.salleId = salle ? salle->id : 0;
    r.salleNom = salle ? salle->nom : QString();
    r.clientNom = _client->text().trimmed();
    r.clientTelephone = facultatif(_tel->text());
    r.debut = _debut;
    r.fin = _fin;
    r.typeLocation = _type->currentData().toString();
    r.tarif = tarifCalcule();
    r.nbPersonnes = lu ? nbPersonnes : 1;
    r.statut = u"confirmee"_s;
    r.notes = facultatif(_notes->toPlainText());
    r.cautionMontant = percue ? _cautionMontant->value().value_or(0.0) : 0.0;
    r.cautionMode = percue ? _cautionMode->current() : QString();
    return r;
}

void ReservationSalleDialog::setEnAttente(EnAttente enAttente)
{
    _enAttente = std::move(enAttente);
    _majAction();
}

void ReservationSalleDialog::setMontrees(QList<ReservationSalle> montrees, Relire relire)
{
    _montrees = std::move(montrees);
    _relireClient = std::move(relire);
}

bool ReservationSalleDialog::aVerifier() const
{
    return isToVerify() || _precedenteEnAttente();
}

bool ReservationSalleDialog::_precedenteEnAttente() const
{
    return !isToVerify() && _enAttente && _enAttente(nouvelle());
}

void ReservationSalleDialog::_majAction()
{
    // This dialog's own booking left unknown is said by the form itself (locked as sent); an earlier one of
    // the client, another dialog's, turns the action into its check while the form stays free.
    if (isToVerify() || isBusy())
        return;
    const bool verifier = _precedenteEnAttente();
    _verificationAffichee = verifier;
    const QString texte = verifier ? u"Vérifier"_s : u"Confirmer la réservation"_s;
    submitButton()->setLabel(verifier ? MaterialIcons::refresh : MaterialIcons::check, texte);
    submitButton()->setAccessibleName(texte);
}

void ReservationSalleDialog::_soumettre()
{
    // A press on "Vérifier" checks, even when a read made since settled what it was for: it never books.
    if (!isToVerify() && (_precedenteEnAttente() || _verificationAffichee)) {
        // A booking of this client left unknown is looked for; nothing is sent, whatever hall or period
        // is chosen now.
        submit(_onVerifier(nouvelle(), _montrees), [this](Api::Creation issue) { _issue(issue, true); });
        return;
    }
    if (_aRelire) {
        // An earlier booking of the client was found in place of this one, and the client's bookings could
        // not be read since: they are read now, and said, before anything is sent.
        _relire(QString());
        return;
    }
    if (_fin < _debut) {
        showFailure(u"L'heure de fin doit être après le début"_s);
        return;
    }
    // Locked while its outcome is out or unknown: the check looks for the booking as it was sent.
    const ReservationSalle reservation = nouvelle();
    const QList<ReservationSalle> montrees = _montrees;
    submitOnce<Api::Creation>([this, reservation, montrees] { return _onReserver(reservation, montrees); },
                              [this, reservation, montrees] { return _onVerifier(reservation, montrees); },
                              [this](Api::Creation issue) { _issue(issue, false); });
}

void ReservationSalleDialog::_relire(const QString &dit)
{
    if (!_relireClient)
        return;
    const ReservationSalle r = nouvelle();
    submit(_relireClient(r), [this, dit, r](std::optional<QList<ReservationSalle>> lues) {
        _aRelire = !lues;
        std::optional<QString> lu;
        if (lues) {
            // The next booking is planned on the client's bookings as they are now said.
            _montrees = *lues;
            QStringList surCettePeriode;
            for (const ReservationSalle &m : std::as_const(_montrees))
                if (m.estActive() && m.debut < r.fin && r.debut < m.fin)
                    surCettePeriode.append(
                        u"%1, le %2 de %3 à %4"_s.arg(_nomSalle(m), Formatters::dateNum(m.debut),
                                                      Formatters::heure(m.debut), Formatters::heure(m.fin)));
            lu = surCettePeriode.isEmpty() ? u"Aucune réservation de ce client sur cette période."_s
                                           : u"Sur cette période, %1 a déjà : %2."_s.arg(
                                                 r.clientNom, surCettePeriode.join(u" ; "_s));
        }
        showWarning(Relecture::texte(dit, lu, u"réservations"_s));
    });
}

void ReservationSalleDialog::_issue(const Api::Creation &issue, bool precedente)
{
    if (issue.issue.done()) {
        accept();
        return;
    }
    _majAction();
    if (issue.issue.notDone() && issue.issue.message.isEmpty()) {
        // Settled meanwhile (by another dialog, or a list read again): nothing is left to check.
        showWarning(Relecture::regleeEntreTemps);
        return;
    }
    if (issue.issue.earlierRecorded) {
        // The server holds an earlier booking of this client, not this one: neither a failure nor this
        // booking's success. What it recorded is said with the client's bookings read again; this one, as
        // entered and planned on them, goes at the next press.
        showWarning(issue.issue.message);
        _relire(issue.issue.message);
        return;
    }
    if (precedente && issue.issue.notDone()) {
        // The client's earlier attempt, another dialog's, is not on the server: this booking may go.
        MessageBar::show(this,
                         u"La réservation précédente de ce client n'a pas été enregistrée : vous pouvez "
                         u"confirmer celle-ci."_s,
                         MessageBar::Warning);
        return;
    }
    if (precedente && issue.issue.unknown()) {
        showFailure(u"Une réservation précédente de ce client attend encore son résultat. "_s +
                    issue.issue.message);
        return;
    }
    showFailure(issue.issue.message.isEmpty() ? u"Erreur lors de la réservation — vérifiez la connexion"_s
                                              : issue.issue.message);
}
