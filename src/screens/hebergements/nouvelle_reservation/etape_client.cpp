// Step 3 of the booking wizard: the guest.
#include "screens/hebergements/nouvelle_reservation/etape_client.h"

#include "base/formatters.h"
#include "screens/hebergements/clients/choix_client.h"
#include "widgets/app_theme.h"
#include "widgets/filter_chips.h"
#include "widgets/form_rows.h"
#include "widgets/material_icons.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

// Stacks the client picker, the identity fields, the people counter, the booking-source chips and
// the notes. Every edit ends in change, so the wizard can re-check complete().
EtapeClient::EtapeClient(QWidget *parent)
    : QWidget(parent)
    , _choix(new ChoixClient(u"Rechercher un client existant…"_s, u"Rechercher un client existant"_s, this))
{
    auto *colonne = new QVBoxLayout(this);
    auto *titre = new QLabel(u"Informations du client"_s, this);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::TitleMedium);
    colonne->addWidget(titre);

    _choix->setPremiersSansRecherche(true);
    // Picking an existing client copies its details into the fields. Removing the pick clears them
    // again.
    connect(_choix, &ChoixClient::choisi, this, &EtapeClient::prendre);
    connect(_choix, &ChoixClient::retire, this, &EtapeClient::lacher);
    colonne->addWidget(_choix);
    colonne->addWidget(AppTheme::divider(Qt::Horizontal, this));

    // Each field reports every text change as change, including changes made by prendre and
    // lacher.
    const auto champ = [this](const QString &nom, const QString &label) {
        auto *field = new TextField(label, nom, QString(), this);
        connect(field->lineEdit(), &QLineEdit::textChanged, this, &EtapeClient::change);
        return field;
    };
    _nom = champ(u"nom"_s, u"Nom *"_s);
    _prenom = champ(u"prenom"_s, u"Prénom"_s);
    _telephone = champ(u"telephone"_s, u"Téléphone"_s);
    _telephone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _nationalite = champ(u"nationalite"_s, u"Nationalité"_s);
    _piece = champ(u"piece"_s, u"N° pièce d'identité"_s);
    // Names are written the house way once the user leaves the field.
    _nom->setWrittenForm(&Formatters::nomFamille);
    _prenom->setWrittenForm(&Formatters::prenom);
    colonne->addLayout(FormRows::cote(_nom, _prenom));
    colonne->addWidget(_telephone);
    colonne->addLayout(FormRows::cote(_nationalite, _piece));

    auto *personnes = new QHBoxLayout;
    personnes->addWidget(FormRows::caption(u"Nombre de personnes"_s, this), 1);
    _moins = AppTheme::roundIconButton(MaterialIcons::remove, &AppTheme::text, u"Une personne de moins"_s, 32,
                                       this);
    _moins->setObjectName(u"moinsPersonnes"_s);
    connect(_moins, &QToolButton::clicked, this, [this] {
        // The count never drops below 1, and rafraichir also disables the minus button at 1. The
        // plus button has no upper limit.
        _nbPersonnes = std::max(1, _nbPersonnes - 1);
        rafraichir();
    });
    personnes->addWidget(_moins);
    _personnes = new QLabel(this);
    _personnes->setObjectName(u"nbPersonnes"_s);
    _personnes->setMinimumWidth(28);
    _personnes->setAlignment(Qt::AlignCenter);
    AppTheme::setTextStyle(_personnes, AppTheme::TextStyle::Strong);
    personnes->addWidget(_personnes);
    auto *plus =
        AppTheme::roundIconButton(MaterialIcons::add, &AppTheme::text, u"Une personne de plus"_s, 32, this);
    plus->setObjectName(u"plusPersonnes"_s);
    connect(plus, &QToolButton::clicked, this, [this] {
        ++_nbPersonnes;
        rafraichir();
    });
    personnes->addWidget(plus);
    colonne->addLayout(personnes);

    colonne->addWidget(FormRows::caption(u"Source de réservation"_s, this));
    QList<FilterChips::Chip> puces;
    // Each chip uses the raw source code as both its code and its label, in the order of
    // sources().
    for (const QString &s : sources())
        puces.append({s, s, AppTheme::departmentColor(u"hebergement")});
    _sources = new FilterChips(puces, this);
    _sources->setObjectName(u"sources"_s);
    // The chosen source is stored first. rafraichir then marks it in the chips and emits change.
    connect(_sources, &FilterChips::chosen, this, [this](const QString &code) {
        _source = code;
        rafraichir();
    });
    colonne->addWidget(_sources);

    colonne->addWidget(FormRows::caption(u"Notes / Demandes spéciales"_s, this));
    _notes = new QPlainTextEdit(this);
    _notes->setObjectName(u"notes"_s);
    _notes->setAccessibleName(u"Notes / Demandes spéciales"_s);
    _notes->setTabChangesFocus(true);
    // The notes box is sized for three lines of its font, plus 16 px for its frame and margins.
    _notes->setFixedHeight(QFontMetrics(_notes->font()).lineSpacing() * 3 + 16);
    colonne->addWidget(_notes);
    colonne->addStretch(1);
    rafraichir();
}

// A function-local static, built once on first use and shared by every step instance.
const QStringList &EtapeClient::sources()
{
    static const QStringList liste{u"direct"_s, u"telephone"_s, u"walk_in"_s, u"booking"_s, u"expedia"_s};
    return liste;
}

void EtapeClient::setClients(QList<Client> clients)
{
    _choix->setClients(std::move(clients));
}

std::optional<int> EtapeClient::clientId() const
{
    return _choix->client() ? std::optional(_choix->client()->id) : std::nullopt;
}

// Only the family name is required, and whitespace alone does not count.
bool EtapeClient::complete() const
{
    return !_nom->text().trimmed().isEmpty();
}

void EtapeClient::appliquer(NouvelleReservation &reservation) const
{
    // nomFiche and prenomFiche hold the names stored on the picked client's record. nom and prenom
    // hold what is typed, which can differ after edits. With no client picked, the record fields
    // in the reservation are left as they were.
    reservation.clientId = clientId();
    if (const auto &client = _choix->client()) {
        reservation.nomFiche = client->nom;
        reservation.prenomFiche = client->prenom;
    }
    reservation.nom = _nom->text();
    reservation.prenom = _prenom->text();
    reservation.telephone = _telephone->text();
    reservation.nationalite = _nationalite->text();
    reservation.piece = _piece->text();
    reservation.nbPersonnes = _nbPersonnes;
    reservation.source = _source;
    reservation.notes = _notes->toPlainText();
}

// setText emits textChanged only when the text really changes. The final emit makes sure change
// fires even when the picked client matches what was already typed.
void EtapeClient::prendre(const Client &client)
{
    _nom->setText(client.nom);
    _prenom->setText(client.prenom);
    _telephone->setText(client.telephone);
    _nationalite->setText(client.nationalite);
    _piece->setText(client.numeroPiece);
    Q_EMIT change();
}

void EtapeClient::lacher()
{
    // Only the five identity fields are cleared. The people count, source and notes are kept.
    for (TextField *f : {_nom, _prenom, _telephone, _nationalite, _piece})
        f->setText(QString());
    Q_EMIT change();
}

// Also runs from the constructor, to show the initial count of 1 and the current source.
void EtapeClient::rafraichir()
{
    _personnes->setText(QString::number(_nbPersonnes));
    _moins->setEnabled(_nbPersonnes > 1);
    _sources->setCurrent(_source);
    Q_EMIT change();
}
