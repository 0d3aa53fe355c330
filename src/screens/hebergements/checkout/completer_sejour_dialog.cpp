// "Compléter le séjour": the guest's identity and the trip details of a stay.
#include "screens/hebergements/checkout/completer_sejour_dialog.h"
#include "screens/hebergements/sejours/section_voyage.h"

#include "base/clock.h"
#include "screens/hebergements/clients/client_dialog.h"
#include "services/clients_service.h"
#include "services/sejours_service.h"
#include "widgets/app_theme.h"
#include "widgets/choix_date.h"
#include "widgets/form_rows.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/text_field.h"

#include <QComboBox>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

#include <array>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Month names in calendar order, indexed by month number minus one when the month list is built.
constexpr std::array nomsMois{u"Janvier", u"Février", u"Mars",      u"Avril",   u"Mai",      u"Juin",
                              u"Juillet", u"Août",    u"Septembre", u"Octobre", u"Novembre", u"Décembre"};

// The client's value when there is one and it is not empty, else the stay's.
QString preferer(const std::optional<Client> &client, QString Client::*champ, const QString &duSejour)
{
    if (client && !((*client).*champ).isEmpty())
        return (*client).*champ;
    return duSejour;
}

// A list of numbers: "— " and the label for none, then the choices; a value outside them is kept.
QComboBox *listeNombres(const QString &nom, const QString &label, const QList<std::pair<QString, int>> &choix,
                        std::optional<int> valeur, QWidget *parent)
{
    auto *liste = new QComboBox(parent);
    liste->setObjectName(nom);
    liste->setAccessibleName(label);
    liste->addItem(u"— "_s + label, QVariant());
    for (const auto &[texte, n] : choix)
        liste->addItem(texte, n);
    if (valeur) {
        if (liste->findData(*valeur) < 0)
            liste->addItem(QString::number(*valeur), *valeur);
        liste->setCurrentIndex(liste->findData(*valeur));
    }
    return liste;
}

// The placeholder item holds an invalid QVariant, so it gives nullopt. Every other item gives its
// stored int.
std::optional<int> valeurDe(const QComboBox *liste)
{
    const QVariant v = liste->currentData();
    return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
}

} // namespace

// Builds the whole form inside a scroll area. Fields open with the client's values where they are
// known and the stay's otherwise. Submitting runs _sauvegarder.
CompleterSejourDialog::CompleterSejourDialog(AuthService &auth, Sejour sejour, std::optional<Client> client,
                                             std::function<void()> onSaved, QWidget *parent)
    : FormDialog(u"Compléter le séjour"_s, MaterialIcons::check, u"Enregistrer"_s, parent)
    , _auth(auth)
    , _sejour(std::move(sejour))
    , _client(std::move(client))
    , _onSaved(std::move(onSaved))
{
    setObjectName(u"completerSejourDialog"_s);
    setWhileBusy(WhileBusy::Locked); // money: stays until the step's outcome is known
    setAccent(AppTheme::departmentColor(u"hebergement"));
    // The stay is read from the member copy, not from the moved-from parameter.
    const Sejour &s = _sejour;
    auto *contenu = new QWidget(this);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 0, 8, 0);

    auto *sousTitre = new QLabel(s.clientNomComplet() + u"  —  Ch. "_s + s.chambreNumero, contenu);
    sousTitre->setObjectName(u"sousTitre"_s);
    AppTheme::setTextStyle(sousTitre, AppTheme::TextStyle::Caption);
    colonne->addWidget(sousTitre);
    colonne->addWidget(AppTheme::divider(Qt::Horizontal, contenu));

    colonne->addWidget(
        FormRows::sectionTitle(u"Identité du client"_s, AppTheme::departmentColor(u"piscine"), contenu));
    // The birth date may be partial ("1985", "1985-07"), so it opens as three independent lists
    // whose missing parts stay on their placeholder.
    const auto naissance = ClientDialog::lireDateNaissance(
        preferer(_client, &Client::dateNaissance, s.clientDateNaissance.value_or(QString())));
    QList<std::pair<QString, int>> jours, mois, annees;
    for (int j = 1; j <= 31; ++j)
        jours.append({QString::number(j), j});
    for (int m = 1; m <= 12; ++m)
        mois.append({QString::fromUtf16(nomsMois[std::size_t(m - 1)]), m});
    // Years run from the clock's current year down to 1920, newest first.
    for (int a = Clock::now().date().year(); a >= 1920; --a)
        annees.append({QString::number(a), a});
    _jour = listeNombres(u"jour"_s, u"Jour"_s, jours, naissance.jour, contenu);
    _mois = listeNombres(u"mois"_s, u"Mois"_s, mois, naissance.mois, contenu);
    _annee = listeNombres(u"annee"_s, u"Année"_s, annees, naissance.annee, contenu);
    colonne->addLayout(FormRows::rangee({{_jour, 1}, {_mois, 2}, {_annee, 2}}));

    _lieuNaissCtrl = new TextField(
        u"Lieu de naissance"_s, u"lieuNaissance"_s,
        preferer(_client, &Client::lieuNaissance, s.clientLieuNaissance.value_or(QString())), contenu);
    colonne->addWidget(_lieuNaissCtrl);
    _nationaliteCtrl = new TextField(u"Nationalité"_s, u"nationalite"_s,
                                     preferer(_client, &Client::nationalite, s.clientNationalite), contenu);
    _professionCtrl = new TextField(
        u"Profession"_s, u"profession"_s,
        preferer(_client, &Client::profession, s.clientProfession.value_or(QString())), contenu);
    colonne->addLayout(FormRows::cote(_nationaliteCtrl, _professionCtrl));

    // The "—" item holds an empty string, which the save turns into "no document type".
    _typePiece = new QComboBox(contenu);
    _typePiece->setObjectName(u"typePiece"_s);
    _typePiece->setAccessibleName(u"Type de pièce"_s);
    _typePiece->addItem(u"—"_s, QString());
    for (const QString &code : Client::typesPiece())
        _typePiece->addItem(Client::labelTypePiece(code), code);
    // A stored code outside the eight opens as none.
    _typePiece->setCurrentIndex(std::max(
        0,
        _typePiece->findData(preferer(_client, &Client::typePiece, s.clientTypePiece.value_or(QString())))));
    _numeroPieceCtrl = new TextField(u"N° de la pièce"_s, u"numeroPiece"_s,
                                     preferer(_client, &Client::numeroPiece, s.clientNumeroPiece), contenu);
    colonne->addLayout(FormRows::rangee({{_typePiece, 3}, {_numeroPieceCtrl, 2}}));

    // The issue date and place are read only from the client, because the stay holds no such
    // fields. The date is read-only text, written only by the calendar as yyyy-MM-dd.
    _dateDelivranceCtrl = new TextField(u"Date de délivrance"_s, u"dateDelivrance"_s,
                                        _client ? _client->dateDelivrance : QString(), contenu);
    _dateDelivranceCtrl->lineEdit()->setReadOnly(true);
    _dateDelivranceCtrl->lineEdit()->installEventFilter(this);
    QToolButton *calendrier = _dateDelivranceCtrl->addTrailingButton(MaterialIcons::calendarToday,
                                                                     u"Choisir la date de délivrance"_s);
    calendrier->setAccessibleName(u"Choisir la date de délivrance"_s);
    connect(calendrier, &QToolButton::clicked, this, &CompleterSejourDialog::_pickDateDelivrance);
    _lieuDelivranceCtrl = new TextField(u"Lieu de délivrance"_s, u"lieuDelivrance"_s,
                                        _client ? _client->lieuDelivrance : QString(), contenu);
    colonne->addLayout(FormRows::cote(_dateDelivranceCtrl, _lieuDelivranceCtrl));
    _telCtrl =
        new TextField(u"Contact permanent"_s, u"contactPermanent"_s,
                      preferer(_client, &Client::telephone, s.clientTelephone.value_or(QString())), contenu);
    _telCtrl->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    colonne->addWidget(_telCtrl);

    colonne->addWidget(FormRows::sectionTitle(u"Voyage"_s, AppTheme::departmentColor(u"piscine"), contenu));
    // The trip section is filled from the stay here and writes its own fields back through
    // appliquer in sejourSaisi.
    _voyage = new SectionVoyage(contenu);
    _voyage->setSejour(s);
    colonne->addWidget(_voyage);

    auto *defilement = new QScrollArea(this);
    defilement->setAccessibleName(u"Compléter le séjour"_s);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setWidget(contenu);
    // At most 520 wide, and narrower when the content needs less. The height is capped at 78% of
    // the parent window so the buttons stay on screen.
    defilement->setMinimumWidth(std::min(520, contenu->sizeHint().width() + 24));
    if (parent && parent->window())
        defilement->setMaximumHeight(int(parent->window()->height() * 0.78));
    body()->addWidget(defilement);
    setMaximumWidth(560);
    connect(this, &FormDialog::submitted, this, &CompleterSejourDialog::_sauvegarder);
}

// Only the year is required. For example, year 1990, month 3 and no day give "1990-03"; with no
// year the result is empty whatever the other lists say.
QString CompleterSejourDialog::dateNaissanceStr() const
{
    return ClientDialog::dateNaissanceTexte(valeurDe(_annee), valeurDe(_mois), valeurDe(_jour));
}

// Starts from a copy of the stay, so fields the dialog does not show are kept. The trip section
// writes first, then the identity fields. Empty texts are stored as empty strings, while an empty
// document type or birth date becomes nullopt.
Sejour CompleterSejourDialog::sejourSaisi() const
{
    Sejour s = _sejour;
    _voyage->appliquer(s);
    s.clientNationalite = _nationaliteCtrl->text().trimmed();
    s.clientNumeroPiece = _numeroPieceCtrl->text().trimmed();
    s.clientLieuNaissance = _lieuNaissCtrl->text().trimmed();
    s.clientProfession = _professionCtrl->text().trimmed();
    s.clientTelephone = _telCtrl->text().trimmed();
    const QString type = _typePiece->currentData().toString();
    s.clientTypePiece = type.isEmpty() ? std::nullopt : std::optional<QString>(type);
    const QString naissance = dateNaissanceStr();
    s.clientDateNaissance = naissance.isEmpty() ? std::nullopt : std::optional<QString>(naissance);
    return s;
}

// The id is the stay's client id. Name and first name come from the client when there is one, else
// from the stay. The stay and spending counters are 0 without a client; every other field is read
// from the form.
Client CompleterSejourDialog::clientSaisi() const
{
    Client c;
    c.id = _sejour.clientId;
    c.nom = _client ? _client->nom : _sejour.clientNom;
    c.prenom = _client ? _client->prenom : _sejour.clientPrenom;
    c.nbSejours = _client ? _client->nbSejours : 0;
    c.totalDepense = _client ? _client->totalDepense : 0.0;
    c.telephone = _telCtrl->text().trimmed();
    c.nationalite = _nationaliteCtrl->text().trimmed();
    c.lieuNaissance = _lieuNaissCtrl->text().trimmed();
    c.profession = _professionCtrl->text().trimmed();
    c.numeroPiece = _numeroPieceCtrl->text().trimmed();
    c.dateDelivrance = _dateDelivranceCtrl->text().trimmed();
    c.lieuDelivrance = _lieuDelivranceCtrl->text().trimmed();
    c.dateNaissance = dateNaissanceStr();
    c.typePiece = _typePiece->currentData().toString();
    return c;
}

// Static, taking its own copies of the records, so the requests do not depend on the dialog's
// fields while they run. Each outcome is awaited in turn after both have been started.
QCoro::Task<CompleterSejourDialog::Reponses> CompleterSejourDialog::_enregistrer(AuthService &auth,
                                                                                 Sejour sejour, Client client)
{
    SejoursService sejours(auth);
    ClientsService clients(auth);
    // The two saves are independent requests, sent together.
    auto envoiSejour = sejours.saveSejour(std::move(sejour));
    auto envoiClient = clients.saveClient(std::move(client));
    Reponses r;
    r.sejour = co_await std::move(envoiSejour);
    r.client = co_await std::move(envoiClient);
    co_return r;
}

void CompleterSejourDialog::_sauvegarder()
{
    // The stay and client are built now, at submit time, from the fields as they stand.
    submit(_enregistrer(_auth, sejourSaisi(), clientSaisi()), [this](Reponses r) {
        // A refused stay is reported first; the client's outcome is then not looked at.
        if (!r.sejour) {
            showFailure(u"Erreur lors de la sauvegarde"_s);
            return;
        }
        // The identity reaches the server only through the client: a refused client is no completion.
        if (!r.client) {
            showFailure(u"Erreur lors de la sauvegarde du client"_s);
            return;
        }
        // The parent and the callback are copied into locals before accept(), so the callback and
        // the success message do not read the dialog's members after it has closed.
        QWidget *fenetre = parentWidget();
        const std::function<void()> onSaved = _onSaved;
        accept();
        if (onSaved)
            onSaved();
        if (fenetre)
            MessageBar::show(fenetre, u"Séjour complété avec succès"_s, MessageBar::Success, 3s);
    });
}

bool CompleterSejourDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A tap on the read-only issue date opens its calendar.
    if (watched == _dateDelivranceCtrl->lineEdit() && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, &CompleterSejourDialog::_pickDateDelivrance);
    return FormDialog::eventFilter(watched, event);
}

// Writes the date in the same yyyy-MM-dd form that _pickDateDelivrance parses back.
void CompleterSejourDialog::choisirDateDelivrance(const QDate &date)
{
    _dateDelivranceCtrl->setText(date.toString(u"yyyy-MM-dd"_s));
}

void CompleterSejourDialog::_pickDateDelivrance()
{
    // The calendar allows 1950-01-01 up to today. It opens on the date already written when that
    // parses, else on today. Cancelling leaves the field unchanged.
    const QDate aujourdhui = Clock::now().date();
    const QDate ecrite = QDate::fromString(_dateDelivranceCtrl->text(), u"yyyy-MM-dd"_s);
    if (const auto date = ChoixDate::demander(this, u"Date de délivrance"_s, QDate(1950, 1, 1), aujourdhui,
                                              ecrite.isValid() ? ecrite : aujourdhui))
        choisirDateDelivrance(*date);
}
