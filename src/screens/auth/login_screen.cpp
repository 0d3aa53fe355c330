// The sign-in screen, shown while nobody is signed in.
#include "screens/auth/login_screen.h"

#include "screens/auth/promoteur_hotel_selection_screen.h"
#include "screens/bienvenue/creer_admin_screen.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/branded_form_page.h"
#include "widgets/busy_button.h"
#include "widgets/error_box.h"
#include "widgets/material_icons.h"
#include "widgets/page_stack.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <climits>

using namespace Qt::StringLiterals;

namespace {
// Shown when an owner's sign-in result cannot be turned into a hotel choice.
const QString illisible = u"Impossible de joindre le serveur"_s;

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
    // The id may be a number or a numeric string: " 42 " reads as 42, while "", "4.2" or "abc"
    // fail. A value such as 3000000000 is refused as being past INT_MAX. hotels must be a list,
    // and nom must be missing, null or a string.
    bool ok = false;
    const QVariant id = result.value(u"promoteurId"_s);
    const qlonglong promoteurId = id.toString().trimmed().toLongLong(&ok);
    const QVariant hotels = result.value(u"hotels"_s);
    const QVariant nom = result.value(u"nom"_s);
    if (!ok || promoteurId < INT_MIN || promoteurId > INT_MAX || hotels.typeId() != QMetaType::QVariantList ||
        (!nom.isNull() && nom.typeId() != QMetaType::QString))
        return std::nullopt;
    // A missing login or password becomes an empty string.
    ChoixHotel choix{int(promoteurId),
                     nom.toString(),
                     {},
                     result.value(u"login"_s).toString(),
                     result.value(u"motDePasse"_s).toString()};
    // Entries that are not maps are dropped without error, so the list can end up empty.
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
    setObjectName(u"loginScreen"_s);
    const BrandedFormPage::Layout large{{170, 26, 28, 10, 14}, {0, 0, 0, 0}, {48, 32, 48, 32}, 420, true};
    const BrandedFormPage::Layout etroit{
        {80, 16, 22, 6, 12}, {20, 48, 20, 36}, {24, 28, 24, 20}, QWIDGETSIZE_MAX, false};
    // The page is white in both themes.
    auto *cadre = new BrandedFormPage(large, etroit, AppTheme::Ground::Entry, this);
    auto *panneau = new BrandPanel(&BrandPanel::logo, u"Votre hôtel, géré intelligemment"_s, cadre);
    // The form is built under formParent and handed over together with the brand panel.
    cadre->setContent(panneau, _buildFormulaire(cadre->formParent()));
    _cadre = cadre;
    // The button is taller in the wide layout.
    connect(_cadre, &BrandedFormPage::layoutChanged, this, [this](bool wide) {
        // _bouton already exists here because _buildFormulaire ran above. The call after this
        // connect sets the first kind in case layoutChanged has not fired yet.
        AppTheme::setButtonKind(_bouton,
                                wide ? AppTheme::ButtonKind::BrandTall : AppTheme::ButtonKind::Brand);
    });
    AppTheme::setButtonKind(_bouton,
                            isWide() ? AppTheme::ButtonKind::BrandTall : AppTheme::ButtonKind::Brand);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->addWidget(_cadre);

    // The admin link is updated now and again each time AuthService reports a change, since the
    // hotel id can arrive later.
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
    formulaire->setObjectName(u"loginForm"_s);
    formulaire->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    _titre = new QLabel(u"Connexion"_s, formulaire);
    AppTheme::setTextStyle(_titre, AppTheme::TextStyle::EntryTitle);
    _sousTitre = new QLabel(u"Accédez à votre espace hôtel"_s, formulaire);
    AppTheme::setTextStyle(_sousTitre, AppTheme::TextStyle::EntrySubtitle);

    _loginCtrl = new TextField(u"Identifiant"_s, formulaire);
    _loginCtrl->setObjectName(u"identifiant"_s);
    _loginCtrl->setLeadingIcon(MaterialIcons::person);

    _mdpCtrl = new TextField(u"Mot de passe"_s, formulaire);
    _mdpCtrl->setObjectName(u"motDePasse"_s);
    _mdpCtrl->setLeadingIcon(MaterialIcons::lock);
    // setPassword returns the widget that shows and hides the password; only that widget's name is
    // set here.
    _mdpCtrl->setPassword()->setObjectName(u"afficherMotDePasse"_s);
    // What is typed goes as it is: a login of blanks is the server's to refuse.
    _loginCtrl->setRequired(TextField::Required::NotEmpty);
    _mdpCtrl->setRequired(TextField::Required::NotEmpty);

    // The box stands 16 below the fields and 28 above the button, and takes no room while hidden.
    _erreurZone = new QWidget(formulaire);
    _erreurBox = new ErrorBox(_erreurZone);
    _erreurBox->setObjectName(u"loginError"_s);
    auto *zone = new QVBoxLayout(_erreurZone);
    zone->setContentsMargins(0, 16, 0, 0);
    zone->addWidget(_erreurBox);
    // Hidden until _setMessage is given a value.
    _erreurZone->hide();

    _bouton = new BusyButton(MaterialIcons::login, u"Se connecter"_s, u"Connexion…"_s, formulaire);
    _bouton->setObjectName(u"loginButton"_s);
    // The coroutine starts as soon as it is called; the Task it returns is not kept.
    connect(_bouton, &QPushButton::clicked, this, [this] { _connecter(); });
    // Enter in either field signs in, as on any desktop form.
    connect(_loginCtrl->lineEdit(), &QLineEdit::returnPressed, this, [this] { _connecter(); });
    connect(_mdpCtrl->lineEdit(), &QLineEdit::returnPressed, this, [this] { _connecter(); });

    _lienAdmin = new QPushButton(u"Premier démarrage ? Créer le compte administrateur"_s, formulaire);
    _lienAdmin->setObjectName(u"creerAdminLink"_s);
    AppTheme::setButtonKind(_lienAdmin, AppTheme::ButtonKind::Link);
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

void LoginScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus moves to the login field only when neither field holds it, so a return to this screen
    // keeps focus in the password field if it was there.
    if (!_loginCtrl->lineEdit()->hasFocus() && !_mdpCtrl->lineEdit()->hasFocus())
        _loginCtrl->lineEdit()->setFocus();
}

void LoginScreen::_setMessage(const std::optional<QString> &message)
{
    // std::nullopt clears and hides the box. Any string, even an empty one, shows it.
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
    // The sign-in goes ahead only when TextField::checkAll accepts both fields.
    return TextField::checkAll({_loginCtrl, _mdpCtrl});
}

QCoro::Task<> LoginScreen::_connecter()
{
    // _chargement stops a second request, from Enter pressed twice or a click during the wait,
    // until the first one returns.
    if (_chargement || !_valider())
        co_return;
    // The QPointer reveals whether this screen was deleted during the co_await below.
    QPointer<LoginScreen> self(this);
    _chargement = true;
    _bouton->setBusy(true);
    _lienAdmin->setEnabled(false);
    _setMessage(std::nullopt);

    // Only the login is trimmed: spaces in a password are part of it.
    const QVariantMap result = co_await _auth.connecter(_loginCtrl->text().trimmed(), _mdpCtrl->text());
    // A successful staff sign-in has already made the root view replace this screen.
    if (!self)
        co_return;
    _chargement = false;
    _bouton->setBusy(false);
    _lienAdmin->setEnabled(true);

    // isPromoteur is checked before success, so an owner result always goes to the hotel choice. A
    // failed staff sign-in shows the server's message, and a successful one shows nothing here.
    if (result.value(u"isPromoteur"_s).toBool())
        _ouvrirChoixHotel(result);
    else if (!result.value(u"success"_s).toBool())
        _setMessage(result.value(u"message"_s).toString());
}

void LoginScreen::_ouvrirChoixHotel(const QVariantMap &result)
{
    // An unreadable owner result shows the generic message and keeps the form.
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
        // The new window opens at this screen's size.
        page->resize(size());
        page->show();
    }
}

void LoginScreen::_ouvrirCreerAdmin()
{
    // hotelId is checked again because the link can be clicked after the service changed. A
    // missing hotel name becomes an empty string.
    if (!_auth.hotelId())
        return;
    auto *ecran = new CreerAdminScreen(_auth, *_auth.hotelId(), _auth.hotelNom().value_or(QString()));
    _ouvrirPage(ecran);
}
