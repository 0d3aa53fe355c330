// Checks in a guest who comes without a reservation.
#include "screens/hebergements/walk_in/walk_in_dialog.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "base/json_body.h"
#include "base/json_fields.h"
#include "models/sejour.h"
#include "screens/hebergements/sejours/formulaire_sejour.h"
#include "services/sejours_service.h"
#include "widgets/app_theme.h"
#include "widgets/date_field.h"
#include "widgets/form_rows.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/money_field.h"
#include "widgets/record_table_model.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace FormulaireSejour;

namespace {
constexpr int maxCorrespondances = 3;
const QDate premierJour(2020, 1, 1);
const QDate dernierJour(2099, 1, 1);

enum PageClient
{
    Chargement,
    Recherche,
    Selectionne,
    Nouveau
};
enum PageChambres
{
    SansDates,
    ChambresEnChargement,
    AucuneChambre,
    Liste
};

// A tinted box with an icon and a text: the room area's information and warning.
QLabel *encadre(const QString &texte, const QColor &couleur, QWidget *parent)
{
    auto *label = new QLabel(texte, parent);
    label->setWordWrap(true);
    label->setMargin(10);
    label->setAutoFillBackground(true);
    AppTheme::follow(label, [label, couleur] {
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, AppTheme::tint(couleur, 0.1));
        pal.setColor(QPalette::WindowText, couleur);
        label->setPalette(pal);
    });
    return label;
}

// A refused check-in: a modal "Erreur" with the service's text as it came, and "OK"; the form under it
// keeps everything typed.
void direErreurWalkIn(QWidget *parent, const QString &texte)
{
    auto *boite = new QMessageBox(QMessageBox::Critical, u"Erreur"_s, texte, QMessageBox::NoButton, parent);
    boite->setObjectName(u"erreurWalkIn"_s);
    boite->setAttribute(Qt::WA_DeleteOnClose);
    boite->addButton(u"OK"_s, QMessageBox::AcceptRole)->setAccessibleName(u"OK"_s);
    boite->open();
}

// A free room's id, read like every id (a number or its text), 0 when it does not read.
int idChambre(const QJsonObject &chambre)
{
    return JsonFields::whole(chambre, "id"_L1, 0);
}
} // namespace

WalkInDialog::WalkInDialog(SejoursService &service, std::function<void()> onSaved, QWidget *parent)
    : FormDialog(u"Nouveau séjour"_s, MaterialIcons::login, u"Enregistrer le séjour"_s, parent)
    , _service(service)
    , _onSaved(std::move(onSaved))
{
    setObjectName(u"walkInDialog"_s);
    auto *contenu = new QWidget(this);
    contenu->setMaximumWidth(560);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 0, 0, 0);
    auto *badge = new QLabel(u"WALK-IN"_s, contenu);
    AppTheme::setTextStyle(badge, AppTheme::TextStyle::Label);
    colonne->addWidget(badge);
    colonne->addWidget(AppTheme::divider(Qt::Horizontal, contenu));
    colonne->addWidget(_sectionClient());
    colonne->addWidget(_sectionChambre());
    colonne->addWidget(_sectionVoyage());

    defiler(this, contenu, u"Nouveau séjour"_s, parent);
    connect(this, &FormDialog::submitted, this, &WalkInDialog::_sauvegarder);

    _arrivee->setDate(Clock::now().date());
    Async::when(this, _service.getClients(), [this](QList<Client> clients) {
        _clients = std::move(clients);
        _chargementClients = false;
        _afficherClient();
    });
    _afficherClient();
    _afficherChambres();
}

WalkInDialog::~WalkInDialog() = default;

QWidget *WalkInDialog::_sectionClient()
{
    QVBoxLayout *colonne = FormulaireSejour::section(u"Client"_s, this);
    QWidget *section = colonne->parentWidget();
    _pileClient = new QStackedWidget(section);
    colonne->addWidget(_pileClient);

    _chargementLabel = new QLabel(u"Chargement des clients…"_s, _pileClient);
    _pileClient->addWidget(_chargementLabel);

    auto *recherche = new QWidget(_pileClient);
    auto *r = new QVBoxLayout(recherche);
    r->setContentsMargins(0, 0, 0, 0);
    _recherche = champRecherche(u"Chercher par nom ou téléphone…"_s, u"rechercheClient"_s,
                                u"Chercher un client par nom ou téléphone"_s, recherche);
    connect(_recherche, &QLineEdit::textChanged, this, &WalkInDialog::setRecherche);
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
    _listeCorrespondances = new QListView(recherche);
    _listeCorrespondances->setObjectName(u"correspondances"_s);
    _listeCorrespondances->setAccessibleName(u"Clients trouvés"_s);
    _listeCorrespondances->setModel(_correspondances);
    _listeCorrespondances->setMaximumHeight(3 * 30 + 6);
    connect(_listeCorrespondances, &QListView::clicked, this,
            [this](const QModelIndex &index) { _selectionnerClient(_correspondances->record(index)); });
    connect(_listeCorrespondances, &QListView::activated, this,
            [this](const QModelIndex &index) { _selectionnerClient(_correspondances->record(index)); });
    r->addWidget(_listeCorrespondances);
    _aucunClient = new QLabel(u"Aucun client trouvé."_s, recherche);
    AppTheme::setTextStyle(_aucunClient, AppTheme::TextStyle::Caption);
    r->addWidget(_aucunClient);
    auto *creer = new QPushButton(MaterialIcons::icon(MaterialIcons::personAdd, AppTheme::current().primary),
                                  u"Créer un nouveau client"_s, recherche);
    creer->setObjectName(u"creerClient"_s);
    creer->setAccessibleName(u"Créer un nouveau client"_s);
    AppTheme::setButtonKind(creer, AppTheme::ButtonKind::Outlined);
    connect(creer, &QPushButton::clicked, this, [this] { setModeNouveau(true); });
    r->addWidget(creer);
    _pileClient->addWidget(recherche);

    auto *choisi = new QFrame(_pileClient);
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
    _detailClient = new QLabel(choisi);
    AppTheme::setTextStyle(_detailClient, AppTheme::TextStyle::Caption);
    noms->addWidget(_nomClient);
    noms->addWidget(_detailClient);
    c->addLayout(noms, 1);
    auto *changer = new QToolButton(choisi);
    changer->setObjectName(u"changerClient"_s);
    changer->setIcon(MaterialIcons::icon(MaterialIcons::close, AppTheme::current().mutedText));
    changer->setToolTip(u"Changer de client"_s);
    changer->setAccessibleName(u"Changer de client"_s);
    connect(changer, &QToolButton::clicked, this, &WalkInDialog::_deselectionnerClient);
    c->addWidget(changer);
    _pileClient->addWidget(choisi);

    auto *nouveau = new QWidget(_pileClient);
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
    n->addLayout(FormRows::cote(libelle(u"Type de pièce"_s, _typePiece, nouveau), _numeroPiece));
    _pileClient->addWidget(nouveau);
    return section;
}

QWidget *WalkInDialog::_sectionChambre()
{
    QVBoxLayout *colonne = FormulaireSejour::section(u"Chambre & Dates"_s, this);
    QWidget *section = colonne->parentWidget();
    _arrivee = new DateField(u"Date d'arrivée *"_s, premierJour, dernierJour, section);
    _arrivee->setObjectName(u"arrivee"_s);
    _depart = new DateField(u"Date de départ"_s, premierJour, dernierJour, section);
    _depart->setObjectName(u"depart"_s);
    colonne->addLayout(FormRows::cote(_arrivee, _depart));
    connect(_arrivee, &DateField::picked, this, &WalkInDialog::_chargerChambresDisponibles);
    connect(_depart, &DateField::picked, this, &WalkInDialog::_chargerChambresDisponibles);

    _pileChambres = new QStackedWidget(section);
    _pileChambres->addWidget(encadre(u"Sélectionnez d'abord les dates pour voir les chambres disponibles"_s,
                                     AppTheme::current().mutedText, _pileChambres));
    _pileChambres->addWidget(new QLabel(u"Recherche des chambres libres…"_s, _pileChambres));
    _pileChambres->addWidget(
        encadre(u"Aucune chambre disponible pour ces dates."_s, AppTheme::pending(), _pileChambres));
    auto *choix = new QWidget(_pileChambres);
    auto *c = new QVBoxLayout(choix);
    c->setContentsMargins(0, 0, 0, 0);
    _chambre = new QComboBox(choix);
    _chambre->setObjectName(u"chambre"_s);
    _chambre->setAccessibleName(u"Chambre *"_s);
    _chambre->setPlaceholderText(u"Sélectionner…"_s);
    connect(_chambre, &QComboBox::activated, this,
            [this](int index) { choisirChambre(_chambre->itemData(index).toInt()); });
    c->addWidget(_chambre);
    _erreurChambre = new QLabel(choix);
    QPalette rouge = _erreurChambre->palette();
    rouge.setColor(QPalette::WindowText, AppTheme::negative());
    _erreurChambre->setPalette(rouge);
    _erreurChambre->hide();
    c->addWidget(_erreurChambre);
    _pileChambres->addWidget(choix);
    colonne->addWidget(_pileChambres);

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
    return section;
}

QWidget *WalkInDialog::_sectionVoyage()
{
    QVBoxLayout *colonne = FormulaireSejour::section(u"Voyage"_s, this);
    QWidget *section = colonne->parentWidget();
    _motif = listeCodes(u"Motif"_s, Sejour::motifs(), &Sejour::labelMotif, u"autre"_s, section);
    _motif->setObjectName(u"motif"_s);
    _transport =
        listeCodes(u"Transport"_s, Sejour::transports(), &Sejour::labelTransport, u"autre"_s, section);
    _transport->setObjectName(u"transport"_s);
    colonne->addLayout(
        FormRows::cote(libelle(u"Motif"_s, _motif, section), libelle(u"Transport"_s, _transport, section)));
    _provenance = new TextField(u"Provenance"_s, u"provenance"_s, {}, section);
    _destination = new TextField(u"Destination"_s, u"destination"_s, {}, section);
    colonne->addLayout(FormRows::cote(_provenance, _destination));
    _plaque = new TextField(u"Plaque d'immatriculation"_s, u"plaque"_s, {}, section);
    colonne->addWidget(_plaque);
    colonne->addWidget(titre(u"Autres informations"_s, section));
    _notes = new QPlainTextEdit(section);
    _notes->setObjectName(u"notes"_s);
    _notes->setAccessibleName(u"Notes"_s);
    _notes->setPlaceholderText(u"Notes"_s);
    _notes->setFixedHeight(_notes->fontMetrics().lineSpacing() * 2 + 16);
    colonne->addWidget(_notes);
    return section;
}

QList<Client> WalkInDialog::_clientsFiltres() const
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

void WalkInDialog::setRecherche(const QString &texte)
{
    if (_recherche->text() != texte)
        _recherche->setText(texte);
    _afficherClient();
}

void WalkInDialog::_selectionnerClient(const Client &client)
{
    _client = client;
    _modeNouveau = false;
    _recherche->clear();
    _afficherClient();
}

void WalkInDialog::_deselectionnerClient()
{
    _client.reset();
    _recherche->clear();
    _afficherClient();
}

void WalkInDialog::setModeNouveau(bool nouveau)
{
    _modeNouveau = nouveau;
    if (nouveau)
        _recherche->clear();
    _afficherClient();
}

void WalkInDialog::_afficherClient()
{
    if (_client) {
        _initiales->setText(_client->initiales());
        _nomClient->setText(_client->nomComplet());
        QStringList detail;
        for (const QString &t : {_client->telephone, _client->nationalite})
            if (!t.isEmpty())
                detail.append(t);
        _detailClient->setText(detail.join(u"  •  "_s));
        _detailClient->setVisible(!detail.isEmpty());
        _pileClient->setCurrentIndex(Selectionne);
    } else if (_modeNouveau) {
        _pileClient->setCurrentIndex(Nouveau);
    } else if (_chargementClients) {
        _pileClient->setCurrentIndex(Chargement);
    } else {
        const QList<Client> trouves = _clientsFiltres();
        _correspondances->setRecords(trouves);
        _listeCorrespondances->setVisible(!trouves.isEmpty());
        _aucunClient->setVisible(trouves.isEmpty() && !_recherche->text().isEmpty());
        _pileClient->setCurrentIndex(Recherche);
    }
}

void WalkInDialog::setArrivee(const QDate &date)
{
    _arrivee->setDate(date);
    _chargerChambresDisponibles();
}

void WalkInDialog::setDepart(const QDate &date)
{
    _depart->setDate(date);
    _chargerChambresDisponibles();
}

void WalkInDialog::_chargerChambresDisponibles()
{
    if (!_depart->date())
        return;
    // Whatever was asked before no longer counts: only the answer for these dates may fill the list.
    const int ticket = ++_ticketChambres;
    _chambreId.reset();
    _chambreNumero.clear();
    _montant->setText({});
    _chambres = {};
    if (*_depart->date() < *_arrivee->date()) {
        _depart->setError(u"La date de départ précède la date d'arrivée"_s);
        _chargementChambres = false;
        _afficherChambres();
        return;
    }
    _depart->setError({});
    _chargementChambres = true;
    _afficherChambres();
    Async::when(
        this,
        _service.getChambresDisponibles(JsonBody::date(*_arrivee->date()), JsonBody::date(*_depart->date())),
        [this, ticket](QJsonArray chambres) {
            if (ticket != _ticketChambres)
                return;
            _chambres = std::move(chambres);
            _chargementChambres = false;
            _afficherChambres();
        });
}

void WalkInDialog::_afficherChambres()
{
    _erreurChambre->hide();
    if (!_depart->date() || !_depart->error().isEmpty()) {
        _pileChambres->setCurrentIndex(SansDates);
        return;
    }
    if (_chargementChambres) {
        _pileChambres->setCurrentIndex(ChambresEnChargement);
        return;
    }
    if (_chambres.isEmpty()) {
        _pileChambres->setCurrentIndex(AucuneChambre);
        return;
    }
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
    _chambre->setCurrentIndex(-1);
    _pileChambres->setCurrentIndex(Liste);
}

void WalkInDialog::choisirChambre(int id)
{
    _chambreId = id;
    _chambreNumero.clear();
    for (const QJsonValue &v : std::as_const(_chambres))
        if (idChambre(v.toObject()) == id)
            _chambreNumero = JsonFields::textForm(v.toObject(), "numero"_L1);
    _chambre->setCurrentIndex(_chambre->findData(id));
    _erreurChambre->hide();
    _calculerMontant();
}

int WalkInDialog::nuits(const QDate &arrivee, const std::optional<QDate> &depart)
{
    if (!depart)
        return 1;
    return int(std::max<qint64>(1, arrivee.daysTo(*depart)));
}

void WalkInDialog::_calculerMontant()
{
    if (!_chambreId)
        return;
    for (const QJsonValue &v : std::as_const(_chambres)) {
        const QJsonObject o = v.toObject();
        if (idChambre(o) != *_chambreId)
            continue;
        const double prix = JsonFields::decimal(o, "tarif_base"_L1);
        if (prix > 0)
            _montant->setValue(std::round(prix * nuits(*_arrivee->date(), _depart->date())));
        return;
    }
}

void WalkInDialog::_setNbPersonnes(int n)
{
    _nbPersonnes = std::max(1, n);
    _nb->setText(QString::number(_nbPersonnes));
    _nb->setAccessibleName(QString::number(_nbPersonnes) + u" personne(s)"_s);
    _moins->setEnabled(_nbPersonnes > 1);
}

JsonBody WalkInDialog::corps() const
{
    JsonBody b;
    if (_client)
        b.add(u"client_id", _client->id);
    if (_modeNouveau) {
        b.add(u"nom", _nom->text().trimmed())
            .add(u"prenom", _prenom->text().trimmed())
            .add(u"telephone", _telephone->text().trimmed())
            .add(u"nationalite", _nationalite->text().trimmed())
            .add(u"type_piece", _typePiece->currentData().toString())
            .add(u"numero_piece", _numeroPiece->text().trimmed());
    }
    b.add(u"chambre_id", _chambreId.value_or(0))
        .add(u"chambre_numero", _chambreNumero)
        .add(u"date_arrivee", JsonBody::date(_arrivee->date().value_or(QDate())))
        .add(u"date_depart", JsonBody::date(_depart->date().value_or(QDate())))
        .add(u"nb_personnes", _nbPersonnes)
        .add(u"montant_total", _montant->value().value_or(0))
        .add(u"motif_voyage", _motif->currentData().toString())
        .add(u"moyen_transport", _transport->currentData().toString())
        .add(u"origine", _provenance->text().trimmed())
        .add(u"destination", _destination->text().trimmed())
        .add(u"plaque_immatriculation", _plaque->text().trimmed())
        .add(u"notes", _notes->toPlainText().trimmed());
    return b;
}

bool WalkInDialog::_valider()
{
    bool valide = true;
    if (_modeNouveau && _nom->text().trimmed().isEmpty()) {
        _nom->setError(u"Requis"_s);
        valide = false;
    }
    if (!_arrivee->date()) {
        _arrivee->setError(u"Requis"_s);
        valide = false;
    }
    if (_depart->date() && _arrivee->date() && *_depart->date() < *_arrivee->date()) {
        _depart->setError(u"La date de départ précède la date d'arrivée"_s);
        valide = false;
    }
    if (_pileChambres->currentIndex() == Liste && !_chambreId) {
        _erreurChambre->setText(u"Requis"_s);
        _erreurChambre->show();
        valide = false;
    }
    // An amount that does not read ("150 000 F") is refused rather than sent as nothing.
    if (!_montant->isAcceptable())
        valide = false;
    return valide;
}

void WalkInDialog::_sauvegarder()
{
    if (!_client && !_modeNouveau) {
        MessageBar::show(this, u"Sélectionnez un client ou créez-en un nouveau"_s, MessageBar::Warning);
        return;
    }
    if (!_valider())
        return;
    if (!_depart->date()) {
        MessageBar::show(this, u"Veuillez sélectionner la date de départ"_s, MessageBar::Warning);
        return;
    }
    if (!_chambreId) {
        MessageBar::show(this, u"Veuillez sélectionner une chambre"_s, MessageBar::Warning);
        return;
    }
    submit(_envoyer(corps(), _tentativeEchouee), [this](std::optional<QString> erreur) {
        if (erreur) {
            _tentativeEchouee = true;
            // A dialog put away while the check-in ran tells it on the window under it.
            if (isVisible())
                direErreurWalkIn(this, *erreur);
            else
                showFailure(*erreur);
            return;
        }
        QWidget *dessous = parentWidget();
        accept();
        if (_onSaved)
            _onSaved();
        MessageBar::show(dessous, u"Séjour enregistré avec succès"_s, MessageBar::Success,
                         std::chrono::seconds(3));
    });
}

bool WalkInDialog::_dejaEnregistre(const QList<Sejour> &sejours) const
{
    const QString arrivee = JsonBody::date(*_arrivee->date());
    for (const Sejour &s : sejours) {
        if (s.chambreNumero != _chambreNumero || !s.dateEntree.startsWith(arrivee))
            continue;
        if (_client ? s.clientId == _client->id
                    : s.clientNom.compare(_nom->text().trimmed(), Qt::CaseInsensitive) == 0 &&
                          s.clientPrenom.compare(_prenom->text().trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QCoro::Task<std::optional<QString>> WalkInDialog::_envoyer(JsonBody corps, bool verifier)
{
    // A time-out does not say whether the server recorded the check-in: before trying again, look
    // whether the stay is there, so that the guest is not checked in twice.
    QPointer<WalkInDialog> self(this);
    if (verifier) {
        const QList<Sejour> sejours = co_await _service.getSejours();
        if (!self)
            co_return std::nullopt;
        if (_dejaEnregistre(sejours))
            co_return std::nullopt;
    }
    co_return co_await _service.walkInCheckin(std::move(corps));
}
