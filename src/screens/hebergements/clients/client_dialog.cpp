// Creates a client or edits one: identity, a birth date that may be known only in part, profile,
// telephone and identity document. It builds the record and hands it to the register, which saves it.
#include "screens/hebergements/clients/client_dialog.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/choix_date.h"
#include "widgets/form_rows.h"
#include "widgets/material_icons.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

#include <array>

using namespace Qt::StringLiterals;

namespace {
// Month names in calendar order, indexed by month number minus one.
constexpr std::array moisNoms{u"Janvier", u"Février", u"Mars",      u"Avril",   u"Mai",      u"Juin",
                              u"Juillet", u"Août",    u"Septembre", u"Octobre", u"Novembre", u"Décembre"};
// Oldest year offered by the year list. An older stored year is appended by _remplirPartie.
constexpr int premiereAnnee = 1920;

QLabel *titreSection(const QString &titre, QWidget *parent)
{
    // Section titles are shown upper-cased.
    auto *label = new QLabel(titre.toUpper(), parent);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::BodyMedium);
    return label;
}

// Text that does not parse as an int, such as "" or "abc", gives nullopt, so a malformed part
// counts as unknown.
std::optional<int> entier(const QString &texte)
{
    bool ok = false;
    const int n = texte.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}
} // namespace

// A client given means editing: the title, icon and button change, and the id and counters are
// kept on save. Without one, the dialog creates a new client.
ClientDialog::ClientDialog(std::optional<Client> client, OnSave onSave, QWidget *parent)
    : FormDialog(client ? u"Modifier le client"_s : u"Nouveau client"_s,
                 client ? MaterialIcons::check : MaterialIcons::personAdd,
                 client ? u"Enregistrer"_s : u"Créer"_s, parent)
    , _client(std::move(client))
    , _onSave(std::move(onSave))
{
    setObjectName(u"clientDialog"_s);
    // For a new client every field opens empty.
    const Client c = _client.value_or(Client{});
    auto *contenu = new QWidget(this);
    contenu->setMaximumWidth(540);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 0, 0, 0);

    colonne->addWidget(titreSection(u"Identité"_s, contenu));
    _nom = new TextField(u"Nom *"_s, u"nom"_s, c.nom, contenu);
    _prenom = new TextField(u"Prénom(s)"_s, u"prenom"_s, c.prenom, contenu);
    colonne->addLayout(FormRows::cote(_nom, _prenom));
    // The names take their written form when the field is left.
    _nom->setWrittenForm(&Formatters::nomFamille);
    _prenom->setWrittenForm(&Formatters::prenom);
    _nom->setRequired();

    colonne->addWidget(titreSection(u"Naissance"_s, contenu));
    const DateNaissance naissance = lireDateNaissance(c.dateNaissance);
    _jour = new QComboBox(contenu);
    _jour->setObjectName(u"jour"_s);
    _jour->setAccessibleName(u"Jour de naissance"_s);
    _mois = new QComboBox(contenu);
    _mois->setObjectName(u"mois"_s);
    _mois->setAccessibleName(u"Mois de naissance"_s);
    _annee = new QComboBox(contenu);
    _annee->setObjectName(u"annee"_s);
    _annee->setAccessibleName(u"Année de naissance"_s);
    QList<std::pair<QString, int>> jours;
    for (int j = 1; j <= 31; ++j)
        jours.append({QString::number(j), j});
    QList<std::pair<QString, int>> mois;
    for (int m = 1; m <= 12; ++m)
        mois.append({QString::fromUtf16(moisNoms[std::size_t(m - 1)]), m});
    QList<std::pair<QString, int>> annees;
    for (int a = Clock::now().date().year(); a >= premiereAnnee; --a)
        annees.append({QString::number(a), a});
    // The lists are filled before the index-change handlers below are connected, so selecting the
    // stored values does not count as a user choice in _naissanceChoisie.
    _remplirPartie(_jour, u"— Jour"_s, jours, naissance.jour);
    _remplirPartie(_mois, u"— Mois"_s, mois, naissance.mois);
    _remplirPartie(_annee, u"— Année"_s, annees, naissance.annee);
    auto *dates = new QHBoxLayout;
    dates->addWidget(_jour, 1);
    dates->addWidget(_mois, 2);
    dates->addWidget(_annee, 1);
    colonne->addLayout(dates);
    _erreurNaissance = FormRows::message(u"erreurNaissance"_s, contenu);
    colonne->addWidget(_erreurNaissance);
    for (QComboBox *liste : {_jour, _mois, _annee}) {
        // Any change of day, month or year hides the earlier error and marks the date as chosen by
        // the user, which lets _dateNaissanceValide judge it.
        connect(liste, &QComboBox::currentIndexChanged, _erreurNaissance, &QLabel::hide);
        connect(liste, &QComboBox::currentIndexChanged, this, [this] { _naissanceChoisie = true; });
    }
    _lieuNaiss = new TextField(u"Lieu de naissance"_s, u"lieuNaissance"_s, c.lieuNaissance, contenu);
    colonne->addWidget(_lieuNaiss);

    colonne->addWidget(titreSection(u"Profil"_s, contenu));
    _nat = new TextField(u"Nationalité"_s, u"nationalite"_s, c.nationalite, contenu);
    _profession = new TextField(u"Profession"_s, u"profession"_s, c.profession, contenu);
    colonne->addLayout(FormRows::cote(_nat, _profession));
    _tel = new TextField(u"Contact permanent"_s, u"telephone"_s, c.telephone, contenu);
    _tel->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    colonne->addWidget(_tel);

    colonne->addWidget(titreSection(u"Pièce d'identité"_s, contenu));
    _typePiece = new QComboBox(contenu);
    _typePiece->setObjectName(u"typePiece"_s);
    _typePiece->setAccessibleName(u"Type de pièce"_s);
    _typePiece->addItem(u"— Sélectionner"_s, QString());
    for (const QString &code : Client::typesPiece())
        _typePiece->addItem(Client::labelTypePiece(code), code);
    // An empty stored type leaves "— Sélectionner", whose data is an empty string.
    if (!c.typePiece.isEmpty()) {
        // A code this list does not offer is kept as it is stored.
        if (_typePiece->findData(c.typePiece) < 0)
            _typePiece->addItem(Client::labelTypePiece(c.typePiece), c.typePiece);
        _typePiece->setCurrentIndex(_typePiece->findData(c.typePiece));
    }
    _numeroPiece = new TextField(u"N° de la pièce"_s, u"numeroPiece"_s, c.numeroPiece, contenu);
    colonne->addLayout(FormRows::cote(_typePiece, _numeroPiece));
    _dateDelivrance = new TextField(u"Date de délivrance"_s, u"dateDelivrance"_s, c.dateDelivrance, contenu);
    // Read-only: the date is written only by the calendar, always as yyyy-MM-dd.
    _dateDelivrance->lineEdit()->setReadOnly(true);
    _dateDelivrance->lineEdit()->installEventFilter(this);
    QToolButton *calendrier =
        _dateDelivrance->addTrailingButton(MaterialIcons::calendarToday, u"Choisir la date de délivrance"_s);
    calendrier->setAccessibleName(u"Choisir la date de délivrance"_s);
    connect(calendrier, &QToolButton::clicked, this, &ClientDialog::_pickDateDelivrance);
    _lieuDelivrance = new TextField(u"Lieu de délivrance"_s, u"lieuDelivrance"_s, c.lieuDelivrance, contenu);
    colonne->addLayout(FormRows::cote(_dateDelivrance, _lieuDelivrance));

    auto *defilement = new QScrollArea(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setWidget(contenu);
    // At most 540 wide, and narrower when the content needs less. The height is capped at 78% of
    // the parent window.
    defilement->setMinimumWidth(std::min(540, contenu->sizeHint().width() + 24));
    if (parent && parent->window())
        defilement->setMaximumHeight(int(parent->window()->height() * 0.78));
    body()->addWidget(defilement);
    _nom->lineEdit()->setFocus();
    // The check runs before submission; a false result keeps the dialog open with the birth-date
    // error shown.
    addCheck([this] { return _dateNaissanceValide(); });
    connect(this, &FormDialog::submitted, this, &ClientDialog::_sauvegarder);
}

// The placeholder item carries an invalid QVariant, read back by _partie as nullopt.
void ClientDialog::_remplirPartie(QComboBox *liste, const QString &vide,
                                  const QList<std::pair<QString, int>> &choix, std::optional<int> valeur)
{
    liste->addItem(vide, QVariant());
    for (const auto &[texte, n] : choix)
        liste->addItem(texte, n);
    if (!valeur)
        return;
    // A stored part that the list does not offer (a month 13, a year before the list) is kept unchanged.
    if (liste->findData(*valeur) < 0)
        liste->addItem(QString::number(*valeur), *valeur);
    liste->setCurrentIndex(liste->findData(*valeur));
}

std::optional<int> ClientDialog::_partie(const QComboBox *liste)
{
    const QVariant v = liste->currentData();
    return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
}

// Splits on '-' and reads each present part as an int. For example, "1985-07" gives {1985, 7,
// none}, "" gives all none, and "abc" gives a missing year.
ClientDialog::DateNaissance ClientDialog::lireDateNaissance(const QString &texte)
{
    if (texte.isEmpty())
        return {};
    const QStringList morceaux = texte.split(u'-');
    return {entier(morceaux.value(0)), morceaux.size() > 1 ? entier(morceaux.at(1)) : std::nullopt,
            morceaux.size() > 2 ? entier(morceaux.at(2)) : std::nullopt};
}

// A part is written only when every larger part is known. For example, (1985, 7, 4) gives
// "1985-07-04", (1985, none, 4) gives "1985", and no year gives an empty string. Month and day are
// zero-padded to two digits.
QString ClientDialog::dateNaissanceTexte(std::optional<int> annee, std::optional<int> mois,
                                         std::optional<int> jour)
{
    if (!annee)
        return {};
    QString texte = QString::number(*annee);
    if (!mois)
        return texte;
    texte += u'-' + QString::number(*mois).rightJustified(2, u'0');
    if (jour)
        texte += u'-' + QString::number(*jour).rightJustified(2, u'0');
    return texte;
}

// Only the id and the three counters come from the edited client; every other field is rebuilt
// from the form. The name is stored upper-cased and the first name goes through
// Formatters::prenom.
Client ClientDialog::clientSaisi() const
{
    Client c;
    if (_client) {
        c.id = _client->id;
        c.nbSejours = _client->nbSejours;
        c.dernierSejour = _client->dernierSejour;
        c.totalDepense = _client->totalDepense;
    }
    c.nom = _nom->text().trimmed().toUpper();
    c.prenom = Formatters::prenom(_prenom->text());
    c.telephone = _tel->text().trimmed();
    c.nationalite = _nat->text().trimmed();
    c.lieuNaissance = _lieuNaiss->text().trimmed();
    c.profession = _profession->text().trimmed();
    c.numeroPiece = _numeroPiece->text().trimmed();
    c.dateDelivrance = _dateDelivrance->text().trimmed();
    c.lieuDelivrance = _lieuDelivrance->text().trimmed();
    c.dateNaissance = dateNaissanceTexte(_partie(_annee), _partie(_mois), _partie(_jour));
    c.typePiece = _typePiece->currentData().toString();
    return c;
}

bool ClientDialog::_dateNaissanceValide()
{
    // A day that its month does not have (31 February, 29 February of a common year) is refused when the
    // user made that date. A date kept as stored, and a part that no list offers (a day "00" or "32", a
    // month 13), is not judged: it would otherwise block every save of that client.
    const auto annee = _partie(_annee);
    const auto mois = _partie(_mois);
    const auto jour = _partie(_jour);
    // Worked example: a user-chosen 29 / February / 2023 passes this guard, fails QDate below, and
    // shows "Date invalide : ce mois n'a pas de 29".
    if (!_naissanceChoisie || !annee || !mois || !jour || *mois < 1 || *mois > 12 || *jour < 1 || *jour > 31)
        return true;
    if (QDate(*annee, *mois, *jour).isValid())
        return true;
    _erreurNaissance->setText(u"Date invalide : ce mois n'a pas de "_s + QString::number(*jour));
    _erreurNaissance->show();
    return false;
}

void ClientDialog::_sauvegarder()
{
    // _onSave supplies the saving task. The dialog closes only on true; on false it stays open
    // with its fields and shows the failure.
    submit(_onSave(clientSaisi()), [this](bool enregistre) {
        if (enregistre)
            accept();
        else
            showFailure(u"Erreur lors de l'enregistrement"_s);
    });
}

bool ClientDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A tap on the read-only issue date opens its calendar.
    if (watched == _dateDelivrance->lineEdit() && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, &ClientDialog::_pickDateDelivrance);
    return FormDialog::eventFilter(watched, event);
}

void ClientDialog::choisirDateDelivrance(const QDate &date)
{
    _dateDelivrance->setText(date.toString(u"yyyy-MM-dd"_s));
}

void ClientDialog::_pickDateDelivrance()
{
    // The calendar allows 1950-01-01 up to today. It opens on the written date when that parses,
    // else on today. Cancelling changes nothing.
    const QDate aujourdhui = Clock::now().date();
    const QDate debut(1950, 1, 1);
    const QDate ecrite = QDate::fromString(_dateDelivrance->text(), u"yyyy-MM-dd"_s);
    if (const auto date = ChoixDate::demander(this, u"Date de délivrance"_s, debut, aujourdhui,
                                              ecrite.isValid() ? ecrite : aujourdhui))
        choisirDateDelivrance(*date);
}
