// Edits a stay of the police register.
#include "screens/hebergements/sejours/sejour_dialog.h"

#include "base/json_body.h"
#include "documents/fiche_police_service.h"
#include "models/client.h"
#include "screens/hebergements/sejours/section_voyage.h"
#include "services/sejours_service.h"
#include "widgets/app_theme.h"
#include "widgets/date_field.h"
#include "widgets/form_rows.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace {
// The date fields accept days from 2000-01-01 to 2099-01-01.
const QDate premierJourSejour(2000, 1, 1);
const QDate dernierJourSejour(2099, 1, 1);

// One read-only value of the guest's identity: icon, label and value ("—" when empty).
QWidget *infoLecture(char16_t icone, const QString &label, const QString &valeur, QWidget *parent)
{
    auto *boite = new QFrame(parent);
    AppTheme::setTint(boite, &AppTheme::text, 0.05);
    auto *ligne = new QHBoxLayout(boite);
    ligne->addWidget(new IconLabel(icone, AppTheme::clientColor(1), 18, boite));
    auto *textes = new QVBoxLayout;
    auto *titre = new QLabel(label, boite);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::Caption);
    auto *texte = new QLabel(valeur.isEmpty() ? u"—"_s : valeur, boite);
    // The object name "info_" plus the label picks out each value; the accessible name pairs the
    // label with the shown text, dash included.
    texte->setObjectName(u"info_"_s + label);
    texte->setAccessibleName(label + u" : "_s + texte->text());
    textes->addWidget(titre);
    textes->addWidget(texte);
    ligne->addLayout(textes, 1);
    return boite;
}
} // namespace

// A stored client id of 0 or less counts as no client, which makes sauvegarder refuse the stay
// until a reservation with a client is chosen.
SejourDialog::SejourDialog(Sejour sejour, QList<Reservation> reservations, SejoursService &service,
                           std::function<void()> onSaved, QWidget *parent)
    : FormDialog(u"Modifier le séjour"_s, MaterialIcons::check, u"Enregistrer"_s, parent)
    , _sejour(std::move(sejour))
    , _reservations(std::move(reservations))
    , _service(service)
    , _onSaved(std::move(onSaved))
    , _reservationId(_sejour.reservationId)
    , _clientId(_sejour.clientId > 0 ? std::optional<int>(_sejour.clientId) : std::nullopt)
{
    setObjectName(u"sejourDialog"_s);
    setAccent(AppTheme::current().navy);
    auto *contenu = new QWidget(this);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 0, 0, 0);
    // Each section builder creates the member widgets it returns. _sectionSejour must have run
    // before onReservationChanged, setEntree or setSortie are called, because they use _chambre,
    // _entree and _sortie.
    colonne->addWidget(_sectionReservation());
    colonne->addWidget(_sectionIdentite());
    colonne->addWidget(_sectionSejour());
    colonne->addWidget(_sectionVoyage());

    setScrollingBody(contenu, u"Modifier le séjour"_s);
    // _valider runs as an extra check of the form, on top of the required-field checks.
    addCheck([this] { return _valider(); });
    connect(this, &FormDialog::submitted, this, &SejourDialog::sauvegarder);
}

QWidget *SejourDialog::_sectionReservation()
{
    QVBoxLayout *colonne = FormRows::section(u"Réservation"_s, this);
    QWidget *section = colonne->parentWidget();
    // With no reservation, only the message is built: _reservation, _erreurReservation and
    // _sansClient stay null, and _valider and onReservationChanged test for that.
    if (_reservations.isEmpty()) {
        auto *info = new QLabel(
            u"Aucune réservation disponible. Créez d'abord une réservation dans l'onglet Réservations."_s,
            section);
        info->setObjectName(u"aucuneReservation"_s);
        info->setWordWrap(true);
        AppTheme::setInk(info, AppTheme::pending());
        colonne->addWidget(info);
        return section;
    }
    _reservation = new QComboBox(section);
    _reservation->setObjectName(u"reservation"_s);
    _reservation->setAccessibleName(u"Client (depuis réservation) *"_s);
    _reservation->setPlaceholderText(u"Sélectionner une réservation…"_s);
    // Each entry reads like "Name  —  Ch. 12  [status]", carries the reservation id as its data,
    // and is tinted with the status colour at 90 % opacity.
    for (const Reservation &r : std::as_const(_reservations)) {
        QString texte = r.clientNomComplet();
        if (!r.chambreNumero.isEmpty())
            texte += u"  —  Ch. "_s + r.chambreNumero;
        texte += u"  ["_s + r.statutLabel() + u']';
        _reservation->addItem(texte, r.id);
        QColor couleur = r.couleurStatut();
        couleur.setAlphaF(0.9f);
        _reservation->setItemData(_reservation->count() - 1, couleur, Qt::ForegroundRole);
    }
    // When the stay's reservation is not in the list, findData gives -1: the placeholder shows and
    // _valider asks for a choice.
    _reservation->setCurrentIndex(_reservationId ? _reservation->findData(*_reservationId) : -1);
    // activated fires only on a user choice, so setting the current index in code here or in
    // onReservationChanged does not call onReservationChanged again.
    connect(_reservation, &QComboBox::activated, this,
            [this](int index) { onReservationChanged(_reservation->itemData(index).toInt()); });
    colonne->addWidget(_reservation);
    _erreurReservation = FormRows::message(u"erreurReservation"_s, section);
    colonne->addWidget(_erreurReservation);
    _sansClient = new QLabel(
        u"Cette réservation n'a pas de fiche client. Complétez le dossier client d'abord."_s, section);
    _sansClient->setObjectName(u"sansClient"_s);
    _sansClient->setWordWrap(true);
    AppTheme::setInk(_sansClient, AppTheme::pending());
    // Stays hidden until onReservationChanged picks a reservation that gives no client.
    _sansClient->hide();
    colonne->addWidget(_sansClient);
    return section;
}

QWidget *SejourDialog::_sectionIdentite()
{
    QVBoxLayout *colonne = FormRows::section(u"Identité du visiteur (depuis fiche client)"_s, this);
    QWidget *section = colonne->parentWidget();
    auto *grille = new QGridLayout;
    // The stored document type is turned into its label only when present; an empty type shows the
    // dash.
    const QString type = _sejour.clientTypePiece.value_or(QString());
    grille->addWidget(infoLecture(MaterialIcons::calendarToday, u"Date de naissance"_s,
                                  _sejour.clientDateNaissance.value_or(QString()), section),
                      0, 0);
    grille->addWidget(infoLecture(MaterialIcons::business, u"Lieu de naissance"_s,
                                  _sejour.clientLieuNaissance.value_or(QString()), section),
                      0, 1);
    grille->addWidget(infoLecture(MaterialIcons::work, u"Profession"_s,
                                  _sejour.clientProfession.value_or(QString()), section),
                      1, 0);
    grille->addWidget(infoLecture(MaterialIcons::assignmentInd, u"Type de pièce"_s,
                                  type.isEmpty() ? QString() : Client::labelTypePiece(type), section),
                      1, 1);
    colonne->addLayout(grille);
    auto *note = new QLabel(u"Pour modifier ces informations, éditez la fiche client."_s, section);
    AppTheme::setTextStyle(note, AppTheme::TextStyle::Caption);
    QFont italique = note->font();
    italique.setItalic(true);
    note->setFont(italique);
    colonne->addWidget(note);
    return section;
}

QWidget *SejourDialog::_sectionSejour()
{
    QVBoxLayout *colonne = FormRows::section(u"Séjour"_s, this);
    QWidget *section = colonne->parentWidget();
    _entree = new DateField(u"Date d'entrée *"_s, premierJourSejour, dernierJourSejour, section);
    _entree->setObjectName(u"entree"_s);
    _entree->setDate(FichePoliceService::lireDate(_sejour.dateEntree));
    _entree->setRequired();
    _sortie = new DateField(u"Date de sortie"_s, premierJourSejour, dernierJourSejour, section);
    _sortie->setObjectName(u"sortie"_s);
    _sortie->setDate(FichePoliceService::lireDate(_sejour.dateSortie.value_or(QString())));
    colonne->addLayout(FormRows::cote(_entree, _sortie));
    // The departure error is about the order of the two dates, so picking either date clears it.
    connect(_entree, &DateField::picked, this, [this] { _sortie->setError({}); });
    connect(_sortie, &DateField::picked, this, [this] { _sortie->setError({}); });
    _chambre = new TextField(u"N° de chambre"_s, u"chambre"_s, _sejour.chambreNumero, section);
    // The stay's own permanent contact is used when present and non-empty, otherwise the client's
    // telephone, otherwise empty.
    const QString contact = _sejour.contactPermanent && !_sejour.contactPermanent->isEmpty()
                                ? *_sejour.contactPermanent
                                : _sejour.clientTelephone.value_or(QString());
    _contact = new TextField(u"Contact permanent (téléphone)"_s, u"contact"_s, contact, section);
    _contact->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    colonne->addLayout(FormRows::cote(_chambre, _contact));
    return section;
}

QWidget *SejourDialog::_sectionVoyage()
{
    QVBoxLayout *colonne = FormRows::section(u"Voyage"_s, this);
    _voyage = new SectionVoyage(colonne->parentWidget());
    _voyage->setSejour(_sejour);
    colonne->addWidget(_voyage);
    return colonne->parentWidget();
}

void SejourDialog::onReservationChanged(int id)
{
    // An id not in the list changes nothing. A match overwrites the room and both dates with the
    // reservation's, discarding what was typed.
    for (const Reservation &r : std::as_const(_reservations)) {
        if (r.id != id)
            continue;
        _reservationId = r.id;
        _clientId = r.clientId;
        _chambre->setText(r.chambreNumero);
        _entree->setDate(r.dateArrivee.date());
        _sortie->setDate(r.dateDepart.date());
        // These widgets are null when the reservation section was built without a list.
        if (_reservation)
            _reservation->setCurrentIndex(_reservation->findData(id));
        if (_erreurReservation)
            _erreurReservation->hide();
        // The warning shows whenever the chosen reservation leaves _clientId empty.
        if (_sansClient)
            _sansClient->setVisible(!_clientId);
        return;
    }
}

void SejourDialog::setEntree(const QDate &date)
{
    _entree->setDate(date);
}

void SejourDialog::setSortie(const QDate &date)
{
    _sortie->setDate(date);
}

Sejour SejourDialog::sejourSaisi() const
{
    // Built from scratch: only the id, client, reservation, room, trip, contact and dates are set;
    // the other fields keep Sejour's defaults.
    Sejour s;
    s.id = _sejour.id;
    s.clientId = _clientId.value_or(0);
    s.reservationId = _reservationId;
    s.chambreNumero = _chambre->text().trimmed();
    _voyage->appliquer(s);
    // The contact is set after appliquer, so this value is the one kept whatever appliquer wrote.
    s.contactPermanent = _contact->text().trimmed();
    // Without an entry date this stores an empty text rather than no value; the card shows either
    // as a dash.
    s.dateEntree = _entree->date() ? JsonBody::date(*_entree->date()) : QString();
    // With no departure date, dateSortie is left unset.
    if (_sortie->date())
        s.dateSortie = JsonBody::date(*_sortie->date());
    return s;
}

bool SejourDialog::_valider()
{
    bool valide = true;
    // The reservation check applies only when a list was offered.
    if (_reservation && !FormRows::requireChoice(_reservation->currentIndex() >= 0, _erreurReservation))
        valide = false;
    // Checked only when both dates are given; equal dates pass.
    if (_entree->date() && _sortie->date() && *_sortie->date() < *_entree->date()) {
        // A guest cannot leave before arriving: the register would hold a stay of negative length.
        _sortie->setError(u"La date de sortie précède la date d'entrée"_s);
        valide = false;
    }
    return valide;
}

void SejourDialog::sauvegarder()
{
    // Without a client no request is sent; the form stays open with a warning.
    if (!_clientId) {
        MessageBar::show(this, u"La réservation sélectionnée n'a pas de fiche client liée"_s,
                         MessageBar::Warning);
        return;
    }
    // On failure the dialog stays open with an error. On success it closes first, then runs the
    // onSaved callback if one was given.
    submit(_service.saveSejour(sejourSaisi()), [this](bool enregistre) {
        if (!enregistre) {
            showFailure(u"Erreur lors de la sauvegarde"_s);
            return;
        }
        accept();
        if (_onSaved)
            _onSaved();
    });
}
