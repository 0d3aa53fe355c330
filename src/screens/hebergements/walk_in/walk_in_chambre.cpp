// The "Chambre & Dates" part of the walk-in check-in.
#include "screens/hebergements/walk_in/walk_in_chambre.h"

#include "base/json_fields.h"

#include "base/clock.h"
#include "base/json_body.h"
#include "documents/montant_sejour.h"
#include "services/sejours_service.h"
#include "services/write_once.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/date_field.h"
#include "widgets/form_rows.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"
#include "widgets/notice_box.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// Arrival and departure accept days from 2020-01-01 to 2099-01-01.
const QDate premierJour(2020, 1, 1);
const QDate dernierJour(2099, 1, 1);

// These values are the indexes of _pile's pages, so they must follow the order in which the
// constructor adds them.
enum PageChambres
{
    SansDates,
    ChambresEnChargement,
    AucuneChambre,
    Liste,
    EchecChambres
};

// A tinted box with a text: the room area's information and warning.
QLabel *encadreChambres(const QString &texte, const QColor &couleur, QWidget *parent)
{
    auto *label = new QLabel(texte, parent);
    label->setWordWrap(true);
    label->setMargin(10);
    label->setAutoFillBackground(true);
    AppTheme::setTint(label, couleur, 0.1);
    AppTheme::setInk(label, couleur);
    return label;
}

// A free room's id, read like every id (a number or its text), 0 when it does not read.
int idChambre(const QJsonObject &chambre)
{
    // JsonFields::whole with default 0 means a missing or unreadable id counts as 0, which
    // _afficherChambres filters out.
    return JsonFields::whole(chambre, "id"_L1, 0);
}
} // namespace

WalkInChambre::WalkInChambre(SejoursService &service, QWidget *parent)
    : QWidget(parent)
    , _service(service)
{
    auto *externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *colonne = FormRows::section(u"Chambre & Dates"_s, this);
    QWidget *section = colonne->parentWidget();
    externe->addWidget(section);
    _arrivee = new DateField(u"Date d'arrivée *"_s, premierJour, dernierJour, section);
    _arrivee->setObjectName(u"arrivee"_s);
    _depart = new DateField(u"Date de départ"_s, premierJour, dernierJour, section);
    _depart->setObjectName(u"depart"_s);
    colonne->addLayout(FormRows::cote(_arrivee, _depart));
    // Picking either date reloads the free rooms, since they depend on both dates.
    connect(_arrivee, &DateField::picked, this, &WalkInChambre::_chargerChambresDisponibles);
    connect(_depart, &DateField::picked, this, &WalkInChambre::_chargerChambresDisponibles);

    _pile = new QStackedWidget(section);
    _pile->addWidget(encadreChambres(u"Sélectionnez d'abord les dates pour voir les chambres disponibles"_s,
                                     AppTheme::current().mutedText, _pile));
    _pile->addWidget(new QLabel(u"Recherche des chambres libres…"_s, _pile));
    _pile->addWidget(
        encadreChambres(u"Aucune chambre disponible pour ces dates."_s, AppTheme::pending(), _pile));
    auto *choix = new QWidget(_pile);
    auto *c = new QVBoxLayout(choix);
    c->setContentsMargins(0, 0, 0, 0);
    _chambre = new QComboBox(choix);
    _chambre->setObjectName(u"chambre"_s);
    _chambre->setAccessibleName(u"Chambre *"_s);
    _chambre->setPlaceholderText(u"Sélectionner…"_s);
    connect(_chambre, &QComboBox::activated, this,
            [this](int index) { choisirChambre(_chambre->itemData(index).toInt()); });
    c->addWidget(_chambre);
    _erreurChambre = FormRows::message(u"erreurChambre"_s, choix);
    c->addWidget(_erreurChambre);
    _pile->addWidget(choix);
    // The retry reloads with the dates shown at the time of the click.
    _echecChambres = NoticeBox::readFailure(
        u"Impossible de lire les chambres disponibles"_s, u"reessayerChambres"_s,
        [this] { _chargerChambresDisponibles(); }, _pile);
    _echecChambres->setObjectName(u"echecChambres"_s);
    _pile->addWidget(_echecChambres);
    colonne->addWidget(_pile);

    _montant = new MoneyField(u"Montant total (FCFA)"_s, section);
    _montant->setObjectName(u"montant"_s);
    colonne->addWidget(_montant);

    auto *personnes = new QHBoxLayout;
    personnes->addWidget(new QLabel(u"Nb personnes :"_s, section));
    _moins = new QToolButton(section);
    _moins->setObjectName(u"moins"_s);
    _moins->setText(u"−"_s);
    _moins->setAccessibleName(u"Une personne de moins"_s);
    _nb = new QLabel(section);
    _nb->setObjectName(u"nbPersonnes"_s);
    auto *plus = new QToolButton(section);
    plus->setObjectName(u"plus"_s);
    plus->setIcon(MaterialIcons::icon(MaterialIcons::add, AppTheme::current().text));
    plus->setAccessibleName(u"Une personne de plus"_s);
    connect(_moins, &QToolButton::clicked, this, [this] { _setNbPersonnes(_nbPersonnes - 1); });
    connect(plus, &QToolButton::clicked, this, [this] { _setNbPersonnes(_nbPersonnes + 1); });
    personnes->addWidget(_moins);
    personnes->addWidget(_nb);
    personnes->addWidget(plus);
    personnes->addStretch(1);
    colonne->addLayout(personnes);
    _setNbPersonnes(1);

    // Arrival starts at today while departure is empty, so the first page shown asks for the
    // dates.
    _arrivee->setDate(Clock::now().date());
    _afficherChambres();
}

void WalkInChambre::setArrivee(const QDate &date)
{
    _arrivee->setDate(date);
    // The rooms are reloaded even when the date did not change.
    _chargerChambresDisponibles();
}

void WalkInChambre::setDepart(const QDate &date)
{
    _depart->setDate(date);
    _chargerChambresDisponibles();
}

std::optional<QDate> WalkInChambre::arrivee() const
{
    return _arrivee->date();
}

std::optional<QDate> WalkInChambre::depart() const
{
    return _depart->date();
}

void WalkInChambre::_chargerChambresDisponibles()
{
    // Nothing is loaded until a departure is given; the current list and choice are left as they
    // are.
    if (!_depart->date())
        return;
    // Whatever was asked before no longer counts: only the answer for these dates may fill the list.
    const int ticket = ++_ticket;
    // The room, its number, the amount and the list are cleared before any request, so a room
    // chosen for the old dates can never be sent with the new ones.
    _chambreId.reset();
    _chambreNumero.clear();
    _montant->setText({});
    _chambres = {};
    // A departure before arrival sends no request; the error set on the field makes
    // _afficherChambres show the first page.
    if (*_depart->date() < *_arrivee->date()) {
        _depart->setError(u"La date de départ précède la date d'arrivée"_s);
        _chargement = false;
        _afficherChambres();
        return;
    }
    _depart->setError({});
    // The previous failure is dropped so a retry shows the loading page rather than the old error.
    _echec.reset();
    _chargement = true;
    _afficherChambres();
    QCoro::Task<Api::Checked<QJsonArray>> lecture =
        Api::checkedReadOrError<QJsonArray>([this, a = *_arrivee->date(), d = *_depart->date()] {
            return _service.getChambresDisponibles(JsonBody::date(a), JsonBody::date(d));
        });
    Async::when(this, std::move(lecture), [this, ticket](Api::Checked<QJsonArray> chambres) {
        if (ticket != _ticket)
            return;
        // A failure keeps its message for the failure page; a success replaces the list.
        if (chambres.failed())
            _echec = chambres.error;
        else
            _chambres = std::move(*chambres.value);
        _chargement = false;
        _afficherChambres();
    });
}

void WalkInChambre::_afficherChambres()
{
    _erreurChambre->hide();
    // The first page also covers a departure that carries an error.
    if (!_depart->date() || !_depart->error().isEmpty()) {
        _pile->setCurrentIndex(SansDates);
        return;
    }
    if (_chargement) {
        _pile->setCurrentIndex(ChambresEnChargement);
        return;
    }
    if (_echec) {
        _echecChambres->setText(*_echec);
        _pile->setCurrentIndex(EchecChambres);
        return;
    }
    if (_chambres.isEmpty()) {
        _pile->setCurrentIndex(AucuneChambre);
        return;
    }
    // The list is rebuilt from scratch; item text is like "Ch. 12  —  Double", or just "Ch. 12"
    // without a type, and the data is the room id.
    _chambre->clear();
    for (const QJsonValue &v : std::as_const(_chambres)) {
        const QJsonObject o = v.toObject();
        // A room without a readable id cannot be checked in to: it is not offered.
        if (idChambre(o) <= 0)
            continue;
        const QString type = o.value(u"type").toString();
        _chambre->addItem(u"Ch. "_s + JsonFields::textForm(o, "numero"_L1) +
                              (type.isEmpty() ? QString() : u"  —  "_s + type),
                          idChambre(o));
    }
    // No room is preselected, which matches _chambreId being reset by the load.
    _chambre->setCurrentIndex(-1);
    _pile->setCurrentIndex(Liste);
}

void WalkInChambre::choisirChambre(int id)
{
    // The id is kept even if no listed room has it; the number then stays empty and findData below
    // gives -1.
    _chambreId = id;
    _chambreNumero.clear();
    for (const QJsonValue &v : std::as_const(_chambres))
        if (idChambre(v.toObject()) == id)
            _chambreNumero = JsonFields::textForm(v.toObject(), "numero"_L1);
    _chambre->setCurrentIndex(_chambre->findData(id));
    _erreurChambre->hide();
    _calculerMontant();
}

void WalkInChambre::_calculerMontant()
{
    // Without a chosen room no amount is computed.
    if (!_chambreId)
        return;
    for (const QJsonValue &v : std::as_const(_chambres)) {
        const QJsonObject o = v.toObject();
        if (idChambre(o) != *_chambreId)
            continue;
        // The amount comes from the room's tarif_base and the dates; when MontantSejour::walkIn
        // gives no value, the amount field is left as it is.
        if (const auto montant = MontantSejour::walkIn(JsonFields::decimal(o, "tarif_base"_L1),
                                                       *_arrivee->date(), _depart->date()))
            _montant->setValue(*montant);
        return;
    }
}

void WalkInChambre::_setNbPersonnes(int n)
{
    // The count never goes below 1, and the minus button is disabled at 1.
    _nbPersonnes = std::max(1, n);
    _nb->setText(QString::number(_nbPersonnes));
    _nb->setAccessibleName(QString::number(_nbPersonnes) + u" personne(s)"_s);
    _moins->setEnabled(_nbPersonnes > 1);
}

bool WalkInChambre::verifier()
{
    bool valide = true;
    if (!_arrivee->date()) {
        _arrivee->setError(TextField::requiredMessage());
        valide = false;
    }
    if (_depart->date() && _arrivee->date() && *_depart->date() < *_arrivee->date()) {
        _depart->setError(u"La date de départ précède la date d'arrivée"_s);
        valide = false;
    }
    // A room is required only when the list page is showing; on the other pages this check passes
    // and ajouterA sends room id 0.
    if (_pile->currentIndex() == Liste && !FormRows::requireChoice(_chambreId.has_value(), _erreurChambre))
        valide = false;
    // An amount that does not read ("150 000 F") is refused rather than sent as nothing.
    if (!_montant->isAcceptable())
        valide = false;
    return valide;
}

void WalkInChambre::ajouterA(JsonBody &corps) const
{
    // Missing values are sent as 0, an empty number text, or the text of an invalid QDate; an
    // empty amount is sent as 0.
    corps.add(u"chambre_id", _chambreId.value_or(0))
        .add(u"chambre_numero", _chambreNumero)
        .add(u"date_arrivee", JsonBody::date(_arrivee->date().value_or(QDate())))
        .add(u"date_depart", JsonBody::date(_depart->date().value_or(QDate())))
        .add(u"nb_personnes", _nbPersonnes)
        .add(u"montant_total", _montant->value().value_or(0));
}

void WalkInChambre::appliquer(WalkIn &walkIn) const
{
    // Fills the walk-in with the same values and defaults that ajouterA sends.
    walkIn.chambreNumero = _chambreNumero;
    walkIn.arrivee = _arrivee->date().value_or(QDate());
    walkIn.depart = _depart->date().value_or(QDate());
    walkIn.montant = _montant->value().value_or(0);
}
