// Creates a room or edits one.
#include "screens/parametres/hebergement/chambre_dialog.h"

#include "services/api_client.h"
#include "widgets/app_theme.h"
#include "widgets/champs_catalogue.h"
#include "widgets/compteur.h"
#include "widgets/form_rows.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

#include <array>
#include <climits>

using namespace Qt::StringLiterals;

namespace {
// Draws a 10 px filled disc inset by 1 px in a transparent 12×12 pixmap. This is the colour dot
// beside each type in the type combo.
QIcon pastille(const QColor &couleur)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(couleur);
    p.drawEllipse(1, 1, 10, 10);
    return QIcon(pixmap);
}

// A linear search by code that returns a pointer into types, valid only while that list is
// unchanged. It returns nullptr for an unknown or empty code.
const TypeChambre *typeDe(const QList<TypeChambre> &types, const QString &code)
{
    for (const TypeChambre &t : types)
        if (t.code == code)
            return &t;
    return nullptr;
}
} // namespace

// Worked cases: no room gives "libre", an empty status gives "libre", "operationnelle" gives
// "libre", and any other stored status is returned unchanged.
QString ChambreDialog::statutInitial(const std::optional<ChambreParam> &chambre)
{
    // An occupied or reserved room keeps its state through an edit of its number or tariff; only the
    // former name of an operational room is written the current way.
    if (!chambre || chambre->statut.isEmpty() || chambre->statut == u"operationnelle"_s)
        return u"libre"_s;
    return chambre->statut;
}

ChambreDialog::ChambreDialog(std::optional<ChambreParam> chambre, QList<TypeChambre> types, OnSave onSave,
                             QWidget *parent)
    : FormDialog(chambre ? u"Modifier la chambre"_s : u"Nouvelle chambre"_s, MaterialIcons::check,
                 chambre ? u"Enregistrer"_s : u"Créer"_s, parent)
    , _chambre(std::move(chambre))
    , _types(std::move(types))
    , _onSave(std::move(onSave))
{
    setObjectName(u"chambreDialog"_s);
    setMaximumWidth(460);
    setAccent(AppTheme::roomTypeColor(u"standard"));
    // An edit starts from the room's own type. A creation starts from the first type, or from an
    // empty code when there are no types, which leaves type as nullptr.
    const QString code = _chambre ? _chambre->type : (_types.isEmpty() ? QString() : _types.first().code);
    const TypeChambre *type = typeDe(_types, code);

    auto *ligne1 = new QHBoxLayout;
    _numero = new TextField(u"Numéro *"_s, u"numero"_s, _chambre ? _chambre->numero : QString(), this);
    _numero->setRequired();
    // The floor ranges from 0 to INT_MAX and starts at 1 for a new room.
    _etage = new Compteur(u"Étage"_s, QString(), _chambre ? _chambre->etage : 1, 0, INT_MAX, this);
    _etage->setObjectName(u"etage"_s);
    ligne1->addWidget(_numero, 1);
    ligne1->addWidget(_etage);
    body()->addLayout(ligne1);

    auto *ligne2 = new QHBoxLayout;
    auto *colonneType = new QVBoxLayout;
    auto *legendeType = new QLabel(u"Type *"_s, this);
    AppTheme::setTextStyle(legendeType, AppTheme::TextStyle::Caption);
    colonneType->addWidget(legendeType);
    _type = new QComboBox(this);
    _type->setObjectName(u"type"_s);
    _type->setAccessibleName(u"Type *"_s);
    for (const TypeChambre &t : std::as_const(_types))
        _type->addItem(pastille(AppTheme::roomTypeColor(t.code)), t.nom, t.code);
    // If the room's type code is not among the types, findData gives -1. The combo then has no
    // selection, and the type check added below rejects the save.
    _type->setCurrentIndex(_type->findData(code));
    // "Requis" shows under an unchosen type once a save is tried, and goes when a type is picked.
    _typeRequis = FormRows::message(u"typeRequis"_s, this);
    // activated fires only on a user choice, not on the setCurrentIndex above. Opening an existing
    // room therefore never overwrites its stored tariff and capacity.
    connect(_type, &QComboBox::activated, this, [this](int i) {
        FormRows::requireChoice(true, _typeRequis);
        _changerType(_type->itemData(i).toString());
    });
    colonneType->addWidget(_type);
    colonneType->addWidget(_typeRequis);
    ligne2->addLayout(colonneType, 1);
    // Capacity ranges from 1 to 20. It comes from the room when editing, else from the starting
    // type, else 2.
    _capacite = new Compteur(u"Capacité"_s, QString(),
                             _chambre ? _chambre->capacite : (type ? type->capacite : 2), 1, 20, this);
    _capacite->setObjectName(u"capacite"_s);
    ligne2->addWidget(_capacite);
    body()->addLayout(ligne2);

    auto *ligne3 = new QHBoxLayout;
    // tarif stays nullopt for a creation with no types, so the field starts empty.
    std::optional<double> tarif;
    if (_chambre)
        tarif = _chambre->tarifBase;
    else if (type)
        tarif = type->tarifBase;
    _tarif = ChampsCatalogue::entier(u"Tarif base (FCFA) *"_s, u"tarifBase"_s, tarif, this, ligne3);
    _statut = new QComboBox(this);
    _statut->setObjectName(u"statut"_s);
    _statut->setAccessibleName(u"Statut"_s);
    // The three states a user sets; a state the front desk set (occupied, say) is shown as itself.
    for (const auto &s : std::span(ChambreParam::statuts).first(3))
        _statut->addItem(s.label.toString(), s.code.toString());
    const QString statut = statutInitial(_chambre);
    // A status outside the three choices is inserted at the top so an edit keeps it. It uses the
    // known label only when StatutLibelle returns an entry with that same code; otherwise the raw
    // code is shown.
    if (_statut->findData(statut) < 0) {
        const auto &connu = StatutLibelle::de(ChambreParam::statuts, statut);
        _statut->insertItem(0, connu.code == statut ? connu.label.toString() : statut, statut);
    }
    _statut->setCurrentIndex(_statut->findData(statut));
    ligne3->addWidget(FormRows::captioned(u"Statut"_s, _statut, this));
    body()->addLayout(ligne3);

    _description = ChampsCatalogue::description(u"Description (facultatif)"_s,
                                                _chambre ? _chambre->description : QString(), this);
    body()->addWidget(_description);
    // These checks run on submit. The tariff must be filled in, and a type must be chosen; the
    // second check also shows "Requis" under the combo.
    addCheck([this] { return ChampsCatalogue::requis(_tarif); });
    addCheck([this] { return FormRows::requireChoice(_type->currentIndex() >= 0, _typeRequis); });
    connect(this, &FormDialog::submitted, this, &ChambreDialog::_sauvegarder);
}

void ChambreDialog::_changerType(const QString &code)
{
    // An unknown code leaves the tariff and capacity as they are. A known one replaces both with
    // the type's defaults.
    if (const TypeChambre *type = typeDe(_types, code)) {
        ChampsCatalogue::montrerEntier(_tarif, type->tarifBase);
        _capacite->setValeur(type->capacite);
    }
}

ChambreParam ChambreDialog::chambreSaisie() const
{
    ChambreParam c;
    // id 0 marks a new room; an edit keeps the stored id.
    c.id = _chambre ? _chambre->id : 0;
    c.numero = _numero->text().trimmed();
    c.etage = _etage->valeur();
    c.type = _type->currentData().toString();
    c.capacite = _capacite->valeur();
    // When editing, the stored tariff is passed to entierSaisi; the result falls back to 0.0 when
    // it gives no value.
    c.tarifBase =
        ChampsCatalogue::entierSaisi(_tarif, _chambre ? std::optional(_chambre->tarifBase) : std::nullopt)
            .value_or(0.0);
    c.statut = _statut->currentData().toString();
    c.description = _description->toPlainText().trimmed();
    return c;
}

// Turns the save into an error text. true gives nullopt (saved), false gives a generic connection
// message, and Api::ServerError gives the server's own message.
QCoro::Task<std::optional<QString>> ChambreDialog::_envoyer(ChambreParam chambre)
{
    try {
        const bool enregistre = co_await _onSave(std::move(chambre));
        if (enregistre)
            co_return std::nullopt;
        co_return u"Échec de la sauvegarde. Vérifiez votre connexion."_s;
    } catch (const Api::ServerError &error) {
        QString texte = error.message();
        // "Exception: " is 11 characters long, so "Exception: Numéro déjà utilisé" becomes "Numéro
        // déjà utilisé".
        if (texte.startsWith(u"Exception: "_s))
            texte.remove(0, 11);
        co_return texte;
    }
}

void ChambreDialog::_sauvegarder()
{
    // On an error the dialog stays open and shows the message; on success it is accepted and
    // closes.
    submit(_envoyer(chambreSaisie()), [this](std::optional<QString> erreur) {
        if (erreur)
            showFailure(*erreur);
        else
            accept();
    });
}
