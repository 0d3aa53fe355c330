// The "Client" part of the walk-in check-in.
#include "screens/hebergements/walk_in/walk_in_client.h"

#include "base/formatters.h"
#include "base/json_body.h"
#include "widgets/app_theme.h"
#include "widgets/form_rows.h"
#include "widgets/material_icons.h"
#include "widgets/record_table_model.h"
#include "widgets/search_field.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
constexpr int maxCorrespondances = 3;

enum PageClient
{
    Chargement,
    Recherche,
    Selectionne,
    Nouveau
};
} // namespace

WalkInClient::WalkInClient(QWidget *parent)
    : QWidget(parent)
{
    auto *externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *colonne = FormRows::section(u"Client"_s, this);
    externe->addWidget(colonne->parentWidget());
    QWidget *section = colonne->parentWidget();
    _pile = new QStackedWidget(section);
    colonne->addWidget(_pile);

    _pile->addWidget(new QLabel(u"Chargement des clients…"_s, _pile));

    auto *recherche = new QWidget(_pile);
    auto *r = new QVBoxLayout(recherche);
    r->setContentsMargins(0, 0, 0, 0);
    _recherche = new SearchField(u"Chercher par nom ou téléphone…"_s,
                                 u"Chercher un client par nom ou téléphone"_s, recherche);
    _recherche->setObjectName(u"rechercheClient"_s);
    connect(_recherche, &QLineEdit::textChanged, this, &WalkInClient::setRecherche);
    r->addWidget(_recherche);
    _correspondances =
        new RecordTableModel<Client>({{u"Client"_s,
                                       [](const Client &c) {
                                           QStringList parts{c.nomComplet()};
                                           for (const QString &t : {c.telephone, c.nationalite})
                                               if (!t.isEmpty())
                                                   parts.append(t);
                                           return parts.join(u"  •  "_s);
                                       }}},
                                     this);
    _liste = new QListView(recherche);
    _liste->setObjectName(u"correspondances"_s);
    _liste->setAccessibleName(u"Clients trouvés"_s);
    _liste->setModel(_correspondances);
    _liste->setMaximumHeight(3 * 30 + 6);
    connect(_liste, &QListView::clicked, this,
            [this](const QModelIndex &index) { selectionner(_correspondances->record(index)); });
    connect(_liste, &QListView::activated, this,
            [this](const QModelIndex &index) { selectionner(_correspondances->record(index)); });
    r->addWidget(_liste);
    _aucun = new QLabel(u"Aucun client trouvé."_s, recherche);
    AppTheme::setTextStyle(_aucun, AppTheme::TextStyle::Caption);
    r->addWidget(_aucun);
    auto *creer = new QPushButton(MaterialIcons::icon(MaterialIcons::personAdd, AppTheme::current().primary),
                                  u"Créer un nouveau client"_s, recherche);
    creer->setObjectName(u"creerClient"_s);
    creer->setAccessibleName(u"Créer un nouveau client"_s);
    AppTheme::setButtonKind(creer, AppTheme::ButtonKind::Outlined);
    connect(creer, &QPushButton::clicked, this, [this] { setModeNouveau(true); });
    r->addWidget(creer);
    _pile->addWidget(recherche);

    auto *choisi = new QFrame(_pile);
    AppTheme::makeCard(choisi);
    auto *c = new QHBoxLayout(choisi);
    _initiales = new QLabel(choisi);
    AppTheme::setTextStyle(_initiales, AppTheme::TextStyle::CardTitle);
    _initiales->setFixedWidth(40);
    _initiales->setAlignment(Qt::AlignCenter);
    c->addWidget(_initiales);
    auto *noms = new QVBoxLayout;
    _nomClient = new QLabel(choisi);
    _nomClient->setObjectName(u"clientChoisi"_s);
    AppTheme::setTextStyle(_nomClient, AppTheme::TextStyle::CardTitle);
    _detail = new QLabel(choisi);
    AppTheme::setTextStyle(_detail, AppTheme::TextStyle::Caption);
    noms->addWidget(_nomClient);
    noms->addWidget(_detail);
    c->addLayout(noms, 1);
    auto *changer = new QToolButton(choisi);
    changer->setObjectName(u"changerClient"_s);
    changer->setIcon(MaterialIcons::icon(MaterialIcons::close, AppTheme::current().mutedText));
    changer->setToolTip(u"Changer de client"_s);
    changer->setAccessibleName(u"Changer de client"_s);
    connect(changer, &QToolButton::clicked, this, &WalkInClient::deselectionner);
    c->addWidget(changer);
    _pile->addWidget(choisi);

    auto *nouveau = new QWidget(_pile);
    auto *n = new QVBoxLayout(nouveau);
    n->setContentsMargins(0, 0, 0, 0);
    auto *existant =
        new QPushButton(MaterialIcons::icon(MaterialIcons::arrowBack, AppTheme::current().primary),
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
    _telephone = new TextField(u"Téléphone"_s, u"telephone"_s, {}, nouveau);
    _telephone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _nationalite = new TextField(u"Nationalité"_s, u"nationalite"_s, {}, nouveau);
    n->addLayout(FormRows::cote(_telephone, _nationalite));
    _typePiece = new QComboBox(nouveau);
    _typePiece->setObjectName(u"typePiece"_s);
    _typePiece->setAccessibleName(u"Type de pièce"_s);
    _typePiece->addItem(u"—"_s, QString());
    for (const QString &code : Client::typesPiece())
        _typePiece->addItem(Client::labelTypePiece(code), code);
    _numeroPiece = new TextField(u"N° pièce"_s, u"numeroPiece"_s, {}, nouveau);
    n->addLayout(FormRows::cote(FormRows::captioned(u"Type de pièce"_s, _typePiece, nouveau), _numeroPiece));
    _pile->addWidget(nouveau);
    _afficher();
}

WalkInClient::~WalkInClient() = default;

void WalkInClient::setClients(QList<Client> clients)
{
    _clients = std::move(clients);
    _chargement = false;
    _afficher();
}

QList<Client> WalkInClient::filtres() const
{
    const QString q = _recherche->text().toLower();
    QList<Client> trouves;
    if (q.isEmpty())
        return trouves;
    for (const Client &c : _clients) {
        if (c.nomComplet().toLower().contains(q) || c.telephone.contains(q))
            trouves.append(c);
        if (trouves.size() == maxCorrespondances)
            break;
    }
    return trouves;
}

void WalkInClient::setRecherche(const QString &texte)
{
    if (_recherche->text() != texte)
        _recherche->setText(texte);
    _afficher();
}

void WalkInClient::selectionner(const Client &client)
{
    _client = client;
    _modeNouveau = false;
    _recherche->clear();
    _afficher();
}

void WalkInClient::deselectionner()
{
    _client.reset();
    _recherche->clear();
    _afficher();
}

void WalkInClient::setModeNouveau(bool nouveau)
{
    _modeNouveau = nouveau;
    if (nouveau)
        _recherche->clear();
    _afficher();
}

bool WalkInClient::verifier()
{
    if (_modeNouveau && _nom->text().trimmed().isEmpty()) {
        _nom->setError(u"Requis"_s);
        return false;
    }
    return true;
}

void WalkInClient::ajouterA(JsonBody &corps) const
{
    if (_client)
        corps.add(u"client_id", _client->id);
    if (_modeNouveau) {
        corps.add(u"nom", _nom->text().trimmed())
            .add(u"prenom", _prenom->text().trimmed())
            .add(u"telephone", _telephone->text().trimmed())
            .add(u"nationalite", _nationalite->text().trimmed())
            .add(u"type_piece", _typePiece->currentData().toString())
            .add(u"numero_piece", _numeroPiece->text().trimmed());
    }
}

void WalkInClient::_afficher()
{
    if (_client) {
        _initiales->setText(_client->initiales());
        _nomClient->setText(_client->nomComplet());
        QStringList detail;
        for (const QString &t : {_client->telephone, _client->nationalite})
            if (!t.isEmpty())
                detail.append(t);
        _detail->setText(detail.join(u"  •  "_s));
        _detail->setVisible(!detail.isEmpty());
        _pile->setCurrentIndex(Selectionne);
    } else if (_modeNouveau) {
        _pile->setCurrentIndex(Nouveau);
    } else if (_chargement) {
        _pile->setCurrentIndex(Chargement);
    } else {
        const QList<Client> trouves = filtres();
        _correspondances->setRecords(trouves);
        _liste->setVisible(!trouves.isEmpty());
        _aucun->setVisible(trouves.isEmpty() && !_recherche->text().isEmpty());
        _pile->setCurrentIndex(Recherche);
    }
}
