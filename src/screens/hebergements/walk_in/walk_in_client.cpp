// The "Client" part of the walk-in check-in.
#include "screens/hebergements/walk_in/walk_in_client.h"

#include "base/formatters.h"
#include "base/json_body.h"
#include "screens/hebergements/clients/choix_client.h"
#include "widgets/app_theme.h"
#include "widgets/form_rows.h"
#include "widgets/material_icons.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {
constexpr int maxCorrespondances = 3;

// The values are the indexes of the pages in _pile, so their order must match the order of the
// addWidget calls in the constructor: the loading label is 0, the search page 1 and the new
// client's form 2.
enum PageClient
{
    Chargement,
    Recherche,
    Nouveau
};
} // namespace

// Builds the three pages of _pile and ends with _afficher, so the first page shown matches the
// starting state: _chargement is true, so the loading label shows.
WalkInClient::WalkInClient(QWidget *parent)
    : QWidget(parent)
{
    auto *externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    // FormRows::section hands back the section's column; the titled box that holds it is its
    // parent widget, and that box is what goes into the outer layout.
    QVBoxLayout *colonne = FormRows::section(u"Client"_s, this);
    externe->addWidget(colonne->parentWidget());
    QWidget *section = colonne->parentWidget();
    _pile = new QStackedWidget(section);
    colonne->addWidget(_pile);

    _pile->addWidget(new QLabel(u"Chargement des clients…"_s, _pile));

    auto *recherche = new QWidget(_pile);
    auto *r = new QVBoxLayout(recherche);
    r->setContentsMargins(0, 0, 0, 0);
    _choix = new ChoixClient(u"Chercher par nom ou téléphone…"_s,
                             u"Chercher un client par nom ou téléphone"_s, recherche);
    _choix->setLimite(maxCorrespondances);
    _choix->setDroite(ChoixClient::Droite::Nationalite);
    // Picking a client, here or through selectionner, ends new-client mode, so _afficher goes back
    // to the search page with the client's card.
    connect(_choix, &ChoixClient::choisi, this, [this] {
        _modeNouveau = false;
        _afficher();
    });
    // A client removed makes _afficher run again, so "Créer un nouveau client" can show again.
    connect(_choix, &ChoixClient::retire, this, &WalkInClient::_afficher);
    // Relayed as it is: the dialog reads the clients again on it.
    connect(_choix, &ChoixClient::reessayer, this, &WalkInClient::reessayer);
    r->addWidget(_choix);
    _creer = new QPushButton(MaterialIcons::icon(MaterialIcons::personAdd, &AppTheme::primary),
                             u"Créer un nouveau client"_s, recherche);
    _creer->setObjectName(u"creerClient"_s);
    _creer->setAccessibleName(u"Créer un nouveau client"_s);
    AppTheme::setButtonKind(_creer, AppTheme::ButtonKind::Outlined);
    connect(_creer, &QPushButton::clicked, this, [this] { setModeNouveau(true); });
    r->addWidget(_creer);
    _pile->addWidget(recherche);

    auto *nouveau = new QWidget(_pile);
    auto *n = new QVBoxLayout(nouveau);
    n->setContentsMargins(0, 0, 0, 0);
    auto *existant = new QPushButton(MaterialIcons::icon(MaterialIcons::arrowBack, &AppTheme::primary),
                                     u"Chercher un existant"_s, nouveau);
    existant->setObjectName(u"chercherExistant"_s);
    existant->setAccessibleName(u"Chercher un existant"_s);
    AppTheme::setButtonKind(existant, AppTheme::ButtonKind::Text);
    connect(existant, &QPushButton::clicked, this, [this] { setModeNouveau(false); });
    n->addWidget(existant, 0, Qt::AlignLeft);
    _nom = new TextField(u"Nom *"_s, u"nom"_s, {}, nouveau);
    _prenom = new TextField(u"Prénom"_s, u"prenom"_s, {}, nouveau);
    n->addLayout(FormRows::cote(_nom, _prenom));
    _nom->setWrittenForm(&Formatters::nomFamille);
    _prenom->setWrittenForm(&Formatters::prenom);
    _nom->clearErrorOnEdit();
    // Name edits emit change because the dialog works out from the typed names whether a check-in
    // of this guest is still to be checked.
    connect(_nom->lineEdit(), &QLineEdit::textChanged, this, &WalkInClient::change);
    connect(_prenom->lineEdit(), &QLineEdit::textChanged, this, &WalkInClient::change);
    _telephone = new TextField(u"Téléphone"_s, u"telephone"_s, {}, nouveau);
    _telephone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _nationalite = new TextField(u"Nationalité"_s, u"nationalite"_s, {}, nouveau);
    n->addLayout(FormRows::cote(_telephone, _nationalite));
    _typePiece = new QComboBox(nouveau);
    _typePiece->setObjectName(u"typePiece"_s);
    _typePiece->setAccessibleName(u"Type de pièce"_s);
    // The first entry carries empty data: with "—" chosen, ajouterA sends an empty type_piece.
    _typePiece->addItem(u"—"_s, QString());
    for (const QString &code : Client::typesPiece())
        _typePiece->addItem(Client::labelTypePiece(code), code);
    _numeroPiece = new TextField(u"N° pièce"_s, u"numeroPiece"_s, {}, nouveau);
    n->addLayout(FormRows::cote(FormRows::captioned(u"Type de pièce"_s, _typePiece, nouveau), _numeroPiece));
    _pile->addWidget(nouveau);
    _afficher();
}

WalkInClient::~WalkInClient() = default;

// The clients go to the picker before _chargement is cleared, so the search page shows with the
// list already in it.
void WalkInClient::setClients(QList<Client> clients)
{
    _choix->setClients(std::move(clients));
    _chargement = false;
    _afficher();
}

void WalkInClient::charger()
{
    _chargement = true;
    _afficher();
}

// New-client mode is left as well: while the register could not be read, only the search page
// shows, and _afficher hides "Créer" because the picker is in failure.
void WalkInClient::echecLecture(const QString &erreur)
{
    _choix->echecLecture(erreur);
    _chargement = false;
    _modeNouveau = false;
    _afficher();
}

QList<Client> WalkInClient::filtres() const
{
    return _choix->suggestions();
}

void WalkInClient::setRecherche(const QString &texte)
{
    _choix->setRecherche(texte);
}

void WalkInClient::selectionner(const Client &client)
{
    _choix->choisir(client);
}

void WalkInClient::deselectionner()
{
    _choix->retirer();
}

std::optional<Client> WalkInClient::selectionne() const
{
    return _choix->client();
}

// Entering new-client mode empties the search text; leaving it keeps whatever the form held, and
// the display follows in both cases.
void WalkInClient::setModeNouveau(bool nouveau)
{
    _modeNouveau = nouveau;
    if (nouveau)
        _choix->setRecherche(QString());
    _afficher();
}

// Only a typed identity is checked; a picked client always passes.
bool WalkInClient::verifier()
{
    if (_modeNouveau && _nom->text().trimmed().isEmpty()) {
        _nom->setError(TextField::requiredMessage());
        return false;
    }
    return true;
}

// client_id goes in whenever the picker holds a client, and the typed identity only in new-client
// mode, each field trimmed, so a name typed with spaces around it is sent without them.
void WalkInClient::ajouterA(JsonBody &corps) const
{
    if (const auto &client = _choix->client())
        corps.add(u"client_id", client->id);
    if (_modeNouveau) {
        corps.add(u"nom", _nom->text().trimmed())
            .add(u"prenom", _prenom->text().trimmed())
            .add(u"telephone", _telephone->text().trimmed())
            .add(u"nationalite", _nationalite->text().trimmed())
            .add(u"type_piece", _typePiece->currentData().toString())
            .add(u"numero_piece", _numeroPiece->text().trimmed());
    }
}

// A picked client wins over new-client mode; with neither, walkIn is left as it came.
void WalkInClient::appliquer(WalkIn &walkIn) const
{
    if (const auto &client = _choix->client()) {
        walkIn.clientId = client->id;
        walkIn.nom = client->nom;
        walkIn.prenom = client->prenom;
    } else if (_modeNouveau) {
        walkIn.nom = _nom->text();
        walkIn.prenom = _prenom->text();
    }
}

// The page is chosen in this order: the new client's form in new-client mode with no client
// picked, even while loading; then the loading label; then the search page. For example, charger()
// called while the form is open keeps the form on screen.
void WalkInClient::_afficher()
{
    if (_modeNouveau && !_choix->client()) {
        _pile->setCurrentIndex(Nouveau);
    } else if (_chargement) {
        _pile->setCurrentIndex(Chargement);
    } else {
        // A client taken shows its card in the picker; a new one can be created only while none is.
        _creer->setVisible(!_choix->client() && !_choix->enEchec());
        _pile->setCurrentIndex(Recherche);
    }
    // As tall as the page it shows: the new client's form, the tallest, would leave a gap under a client
    // chosen.
    for (int i = 0; i < _pile->count(); ++i)
        _pile->widget(i)->setSizePolicy(QSizePolicy::Preferred, i == _pile->currentIndex()
                                                                    ? QSizePolicy::Preferred
                                                                    : QSizePolicy::Ignored);
    // The stack is asked to recompute its size after the policies change, so the parent layout
    // shrinks or grows to the page now shown.
    _pile->updateGeometry();
    // Emitted on every redisplay, so the dialog updates its action after any change of state; the
    // emit from the constructor comes before anything is connected.
    Q_EMIT change();
}
