// The sign-in screen, shown while nobody is signed in.
#include "screens/auth/login_screen.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/busy_button.h"
#include "widgets/error_box.h"
#include "widgets/page_stack.h"
#include "widgets/text_field.h"
#include "screens/auth/promoteur_hotel_selection_screen.h"
#include "screens/bienvenue/creer_admin_screen.h"
#include "screens/shared/widgets/branded_form_page.h"
#include "services/auth_service.h"

#include <QBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <climits>

namespace {
const QColor navy(0xFF1A3A5C);
const QColor grey(0xFF8A96A3);

const QString requis = QStringLiteral("Requis");
const QString illisible = QStringLiteral("Impossible de joindre le serveur");

bool darkTheme()
{
    return AppTheme::current().darkMode;
}

// The owner sign-in result as the hotel choice needs it, or nothing when it cannot be used.
struct ChoixHotel
{
    int promoteurId;
    QString nom;
    QList<QJsonObject> hotels;
    QString login;
    QString motDePasse;
};

std::optional<ChoixHotel> lireResultatPromoteur(const QVariantMap &result)
{
    bool ok = false;
    const QVariant id = result.value(QStringLiteral("promoteurId"));
    const qlonglong promoteurId = id.toString().trimmed().toLongLong(&ok);
    const QVariant hotels = result.value(QStringLiteral("hotels"));
    const QVariant nom = result.value(QStringLiteral("nom"));
    if (!ok || promoteurId < INT_MIN || promoteurId > INT_MAX || hotels.typeId() != QMetaType::QVariantList ||
        (!nom.isNull() && nom.typeId() != QMetaType::QString))
        return std::nullopt;
    ChoixHotel choix{int(promoteurId),
                     nom.toString(),
                     {},
                     result.value(QStringLiteral("login")).toString(),
                     result.value(QStringLiteral("motDePasse")).toString()};
    for (const QVariant &hotel : hotels.toList())
        if (hotel.typeId() == QMetaType::QVariantMap)
            choix.hotels.append(QJsonObject::fromVariantMap(hotel.toMap()));
    return choix;
}
} // namespace

LoginScreen::LoginScreen(AuthService &auth, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
{
    setObjectName(QStringLiteral("loginScreen"));
    const BrandedFormPage::Layout large{{170, 26, 28, 10, 14}, {0, 0, 0, 0}, {48, 32, 48, 32}, 420, true};
    const BrandedFormPage::Layout etroit{
        {80, 16, 22, 6, 12}, {20, 48, 20, 36}, {24, 28, 24, 20}, QWIDGETSIZE_MAX, false};
    auto *cadre = new BrandedFormPage(large, etroit, this);
    // The page is white in both themes.
    cadre->setFormBackground(Qt::white);
    auto *panneau =
        new BrandPanel(&BrandPanel::logo, QStringLiteral("Votre hôtel, géré intelligemment"), cadre);
    cadre->setContent(panneau, _buildFormulaire(cadre->formParent()));
    _cadre = cadre;
    connect(_cadre, &BrandedFormPage::layoutChanged, this, &LoginScreen::_appliquerTheme);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->addWidget(_cadre);

    _appliquerTheme();
    _majLienAdmin();
    connect(&_auth, &AuthService::changed, this, &LoginScreen::_majLienAdmin);
}

bool LoginScreen::isWide() const
{
    return _cadre->isWide();
}

QWidget *LoginScreen::_buildFormulaire(QWidget *parent)
{
    auto *formulaire = new QWidget(parent);
    formulaire->setObjectName(QStringLiteral("loginForm"));
    formulaire->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    _titre = new QLabel(QStringLiteral("Connexion"), formulaire);
    QFont titre = _titre->font();
    titre.setPixelSize(26);
    titre.setWeight(QFont::ExtraBold);
    _titre->setFont(titre);
    _titre->setStyleSheet(QStringLiteral("color: %1;").arg(navy.name()));

    _sousTitre = new QLabel(QStringLiteral("Accédez à votre espace hôtel"), formulaire);
    QFont sousTitre = _sousTitre->font();
    sousTitre.setPixelSize(14);
    _sousTitre->setFont(sousTitre);
    _sousTitre->setStyleSheet(QStringLiteral("color: %1;").arg(grey.name()));

    _loginCtrl = new TextField(QStringLiteral("Identifiant"), formulaire);
    _loginCtrl->setObjectName(QStringLiteral("identifiant"));
    _loginCtrl->setLeadingIcon(MaterialIcons::person);

    _mdpCtrl = new TextField(QStringLiteral("Mot de passe"), formulaire);
    _mdpCtrl->setObjectName(QStringLiteral("motDePasse"));
    _mdpCtrl->setLeadingIcon(MaterialIcons::lock);
    QToolButton *oeil = _mdpCtrl->addTrailingButton(MaterialIcons::visibility, QStringLiteral("Afficher"));
    oeil->setObjectName(QStringLiteral("afficherMotDePasse"));
    connect(oeil, &QToolButton::clicked, this, [this] { _setMdpVisible(!_mdpVisible); });
    _setMdpVisible(false);

    // The box stands 16 below the fields and 28 above the button, and takes no room while hidden.
    _erreurZone = new QWidget(formulaire);
    _erreurBox = new ErrorBox(_erreurZone);
    _erreurBox->setObjectName(QStringLiteral("loginError"));
    auto *zone = new QVBoxLayout(_erreurZone);
    zone->setContentsMargins(0, 16, 0, 0);
    zone->addWidget(_erreurBox);
    _erreurZone->hide();

    _bouton = new BusyButton(MaterialIcons::login, QStringLiteral("Se connecter"),
                             QStringLiteral("Connexion…"), formulaire);
    _bouton->setObjectName(QStringLiteral("loginButton"));
    QFont bouton = _bouton->font();
    bouton.setPixelSize(15);
    bouton.setWeight(QFont::Bold);
    _bouton->setFont(bouton);
    connect(_bouton, &QPushButton::clicked, this, [this] { _connecter(); });
    // Enter in either field signs in, as on any desktop form.
    connect(_loginCtrl->lineEdit(), &QLineEdit::returnPressed, this, [this] { _connecter(); });
    connect(_mdpCtrl->lineEdit(), &QLineEdit::returnPressed, this, [this] { _connecter(); });

    _lienAdmin =
        new QPushButton(QStringLiteral("Premier démarrage ? Créer le compte administrateur"), formulaire);
    _lienAdmin->setObjectName(QStringLiteral("creerAdminLink"));
    _lienAdmin->setFlat(true);
    _lienAdmin->setCursor(Qt::PointingHandCursor);
    _lienAdmin->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent;"
                                             " font-size: 13px; padding: 6px; }"
                                             "QPushButton:hover { text-decoration: underline; }"
                                             "QPushButton:disabled { color: %2; }")
                                  .arg(navy.name(), grey.name()));
    connect(_lienAdmin, &QPushButton::clicked, this, &LoginScreen::_ouvrirCreerAdmin);

    // The fields keep room above their outline for the floating label: the gaps below are shortened by it.
    auto *colonne = new QVBoxLayout(formulaire);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(_titre);
    colonne->addSpacing(6);
    colonne->addWidget(_sousTitre);
    colonne->addSpacing(24);
    colonne->addWidget(_loginCtrl);
    colonne->addSpacing(8);
    colonne->addWidget(_mdpCtrl);
    colonne->addWidget(_erreurZone);
    colonne->addSpacing(28);
    colonne->addWidget(_bouton);
    colonne->addSpacing(12);
    colonne->addWidget(_lienAdmin, 0, Qt::AlignHCenter);
    return formulaire;
}

void LoginScreen::_appliquerTheme()
{
    _themeSombre = darkTheme();
    if (!_cadre)
        return;
    const bool dark = darkTheme();
    TextField::Colors couleurs = TextField::themeColors(dark);
    couleurs.focusBorder = navy;
    if (dark)
        couleurs.text = Qt::white;
    _loginCtrl->setColors(couleurs);
    _mdpCtrl->setColors(couleurs);

    const int hauteur = _cadre->isWide() ? 22 : 16;
    _bouton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 12px; padding: %2px 24px; }"
                       "QPushButton:hover { background: %3; }"
                       "QPushButton:pressed { background: %4; }"
                       "QPushButton:disabled { background: %5; color: white; }")
            .arg(navy.name())
            .arg(hauteur)
            .arg(navy.lighter(118).name(), navy.darker(120).name(), QColor(0xFF5A7590).name()));
}

void LoginScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!_loginCtrl->lineEdit()->hasFocus() && !_mdpCtrl->lineEdit()->hasFocus())
        _loginCtrl->lineEdit()->setFocus();
}

void LoginScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Style sheets change palettes too: only a change of theme calls for new colours.
    if (event->type() == QEvent::PaletteChange && darkTheme() != _themeSombre)
        _appliquerTheme();
}

void LoginScreen::_setMdpVisible(bool visible)
{
    _mdpVisible = visible;
    _mdpCtrl->setTextHidden(!visible);
    _mdpCtrl->setTrailingIcon(visible ? MaterialIcons::visibilityOff : MaterialIcons::visibility);
}

void LoginScreen::_setMessage(const std::optional<QString> &message)
{
    _message = message;
    _erreurBox->setMessage(message);
    _erreurZone->setVisible(message.has_value());
}

void LoginScreen::_majLienAdmin()
{
    // The first administrator is created for the workstation's hotel: without one there is nothing to offer.
    _lienAdmin->setVisible(_auth.hotelId().has_value());
}

bool LoginScreen::_valider()
{
    _loginCtrl->setError(_loginCtrl->text().isEmpty() ? requis : QString());
    _mdpCtrl->setError(_mdpCtrl->text().isEmpty() ? requis : QString());
    return _loginCtrl->error().isEmpty() && _mdpCtrl->error().isEmpty();
}

QCoro::Task<> LoginScreen::_connecter()
{
    if (_chargement || !_valider())
        co_return;
    QPointer<LoginScreen> self(this);
    _chargement = true;
    _bouton->setBusy(true);
    _lienAdmin->setEnabled(false);
    _setMessage(std::nullopt);

    const QVariantMap result = co_await _auth.connecter(_loginCtrl->text().trimmed(), _mdpCtrl->text());
    // A successful staff sign-in has already made the root view replace this screen.
    if (!self)
        co_return;
    _chargement = false;
    _bouton->setBusy(false);
    _lienAdmin->setEnabled(true);

    if (result.value(QStringLiteral("isPromoteur")).toBool())
        _ouvrirChoixHotel(result);
    else if (!result.value(QStringLiteral("success")).toBool())
        _setMessage(result.value(QStringLiteral("message")).toString());
}

void LoginScreen::_ouvrirChoixHotel(const QVariantMap &result)
{
    const auto choix = lireResultatPromoteur(result);
    if (!choix) {
        _setMessage(illisible);
        return;
    }
    auto *ecran = new PromoteurHotelSelectionScreen(_auth, choix->promoteurId, choix->nom, choix->hotels,
                                                    choix->login, choix->motDePasse);
    _ouvrirPage(ecran);
}

void LoginScreen::_ouvrirPage(QWidget *page)
{
    if (PageStack *pages = PageStack::of(this)) {
        pages->push(page);
    } else {
        // Outside the root view (a screen shown on its own): the page gets a window of its own.
        page->setAttribute(Qt::WA_DeleteOnClose);
        page->resize(size());
        page->show();
    }
}

void LoginScreen::_ouvrirCreerAdmin()
{
    if (!_auth.hotelId())
        return;
    auto *ecran = new CreerAdminScreen(_auth, *_auth.hotelId(), _auth.hotelNom().value_or(QString()));
    _ouvrirPage(ecran);
}
