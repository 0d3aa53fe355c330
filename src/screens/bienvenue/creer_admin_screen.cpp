// The form that creates a hotel's first administrator account, before anyone can sign in.
#include "screens/bienvenue/creer_admin_screen.h"

#include "base/formatters.h"
#include "base/json_body.h"
#include "services/api_client.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/branded_form_page.h"
#include "widgets/busy_button.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/page_stack.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

using namespace std::chrono_literals;

namespace {

// The brand panel's picture: a translucent square with a thin gold border and a white administrator.
QPixmap badgeAdmin(int side, qreal dpr)
{
    const AppTheme &theme = AppTheme::current();
    QPixmap pm(QSize(side, side) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = side * 0.22;
    const QRectF square = QRectF(0, 0, side, side).adjusted(1, 1, -1, -1);
    QColor trait = theme.gold;
    trait.setAlpha(150);
    painter.setPen(QPen(trait, 1.5));
    painter.setBrush(theme.navigationLine);
    painter.drawRoundedRect(square, radius, radius);
    const int icon = side / 2;
    painter.drawPixmap(
        (side - icon) / 2, (side - icon) / 2,
        MaterialIcons::pixmap(MaterialIcons::adminPanelSettings, theme.onNavigation, icon, dpr));
    return pm;
}
} // namespace

CreerAdminScreen::CreerAdminScreen(AuthService &auth, int hotelId, QString hotelNom, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _hotelId(hotelId)
    , _hotelNom(std::move(hotelNom))
{
    setObjectName(u"creerAdminScreen"_s);
    // The wide layout and the narrow one are both handed to BrandedFormPage, which chooses between
    // them; isWide reports which one is in use.
    const BrandedFormPage::Layout large{{150, 22, 26, 6, 13}, {0, 0, 0, 0}, {48, 32, 48, 32}, 460, true};
    const BrandedFormPage::Layout etroit{{60, 12, 18, 6, 11}, {20, 28, 20, 24}, {24, 24, 24, 20}, 460, false};
    auto *cadre = new BrandedFormPage(large, etroit, AppTheme::Ground::Page, this);
    // _buildFormulaire fills _badge and every field pointer, so it must run before anything that
    // reads them.
    cadre->setContent(new BrandPanel(&badgeAdmin, _hotelNom, cadre), _buildFormulaire(cadre->formParent()));
    _cadre = cadre;
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->addWidget(_cadre);
    // This is registered only after the form exists, because _appliquerTheme draws into _badge.
    AppTheme::follow(this, [this] { _appliquerTheme(); });
}

QString CreerAdminScreen::script()
{
    // The path is relative, so it does not start with "/api".
    return u"setup/creer_admin.php"_s;
}

bool CreerAdminScreen::isWide() const
{
    return _cadre->isWide();
}

// The field is created with no parent and is only adopted when _buildFormulaire adds it to a
// layout.
TextField *CreerAdminScreen::_champ(const QString &label, const QString &name, char16_t icon)
{
    auto *champ = new TextField(label);
    champ->setObjectName(name);
    champ->setLeadingIcon(icon);
    return champ;
}

QWidget *CreerAdminScreen::_buildFormulaire(QWidget *parent)
{
    auto *formulaire = new QWidget(parent);
    formulaire->setObjectName(u"creerAdminForm"_s);

    _badge = new QLabel(formulaire);
    // The 52 × 52 size matches the 52-pixel badge that _appliquerTheme draws into this label.
    _badge->setFixedSize(52, 52);
    _titre = new QLabel(u"Créer le compte administrateur"_s, formulaire);
    _titre->setWordWrap(true);
    AppTheme::setTextStyle(_titre, AppTheme::TextStyle::TitleLarge);
    // The hotel name goes straight into the text, so PlainText below makes any markup characters
    // in it show as typed instead of being read as rich text.
    _intro = new QLabel(u"Ce compte vous permettra de vous connecter et de gérer « "_s + _hotelNom +
                            u" ». Vous pourrez créer d'autres comptes ensuite."_s,
                        formulaire);
    _intro->setObjectName(u"introduction"_s);
    _intro->setWordWrap(true);
    _intro->setTextFormat(Qt::PlainText);
    AppTheme::setTextStyle(_intro, AppTheme::TextStyle::BodyMedium);

    _nomCtrl = _champ(u"Nom *"_s, u"nom"_s, MaterialIcons::personOutline);
    _prenomCtrl = _champ(u"Prénom"_s, u"prenom"_s, MaterialIcons::personOutline);
    _loginCtrl = _champ(u"Identifiant de connexion *"_s, u"login"_s, MaterialIcons::personOutline);
    _mdpCtrl = _champ(u"Mot de passe *"_s, u"motDePasse"_s, MaterialIcons::lockOutline);
    // One eye, on the password, shows or hides both.
    _mdpCtrl->setPassword(TextField::Eye::OpenWhileHidden, u"les mots de passe"_s)
        ->setObjectName(u"afficherMotsDePasse"_s);
    _confirmCtrl = _champ(u"Confirmer le mot de passe *"_s, u"confirmation"_s, MaterialIcons::lockOutline);
    // The confirmation starts hidden to match the password, and the connection below keeps the two
    // in step.
    _confirmCtrl->setTextHidden(true);
    connect(_mdpCtrl, &TextField::revealedChanged, _confirmCtrl,
            [this](bool revealed) { _confirmCtrl->setTextHidden(!revealed); });
    // What is typed is checked as typed: the identifier without its blanks, the passwords as they are.
    _nomCtrl->setRequired(TextField::Required::NotEmpty);
    _loginCtrl->setRequired();
    // The length is counted after trimming, so "  ab " counts as 2 and fails, while the password
    // rule below counts every character, so "12345 " passes at 6.
    _loginCtrl->setRule([](const QString &login) {
        return login.trimmed().size() < 3 ? u"3 caractères minimum"_s : QString();
    });
    _mdpCtrl->setRequired(TextField::Required::NotEmpty);
    _mdpCtrl->setRule(
        [](const QString &mdp) { return mdp.size() < 6 ? u"Minimum 6 caractères"_s : QString(); });
    _confirmCtrl->setRequired(TextField::Required::NotEmpty);
    // The password's current text is read each time the rule runs, so the comparison is exact,
    // blanks included.
    _confirmCtrl->setRule([this](const QString &confirmation) {
        return confirmation != _mdpCtrl->text() ? u"Les mots de passe ne correspondent pas"_s : QString();
    });
    // Name and first name are put in form as soon as they are left.
    _nomCtrl->lineEdit()->installEventFilter(this);
    _prenomCtrl->lineEdit()->installEventFilter(this);

    _bouton = new BusyButton(MaterialIcons::check, u"CRÉER LE COMPTE ET SE CONNECTER"_s,
                             u"Création en cours…"_s, formulaire);
    _bouton->setObjectName(u"creerAdminButton"_s);
    AppTheme::setButtonKind(_bouton, AppTheme::ButtonKind::Brand);
    // A lambda is used because _creer returns a task; the task is not kept, so the coroutine runs
    // on its own until it finishes.
    connect(_bouton, &QPushButton::clicked, this, [this] { _creer(); });

    // Without a way back the page would hold the workstation until an account is created.
    _retourBouton = new QPushButton(u"Retour à la connexion"_s, formulaire);
    _retourBouton->setObjectName(u"retourConnexion"_s);
    AppTheme::setButtonKind(_retourBouton, AppTheme::ButtonKind::Link);
    connect(_retourBouton, &QPushButton::clicked, this, &CreerAdminScreen::_retour);

    auto *noms = new QHBoxLayout;
    noms->setSpacing(12);
    // A stretch of 1 on each field gives name and first name equal halves of the row.
    noms->addWidget(_nomCtrl, 1);
    noms->addWidget(_prenomCtrl, 1);

    auto *colonne = new QVBoxLayout(formulaire);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(_badge);
    colonne->addSpacing(16);
    colonne->addWidget(_titre);
    colonne->addSpacing(8);
    colonne->addWidget(_intro);
    colonne->addSpacing(20);
    colonne->addLayout(noms);
    colonne->addSpacing(8);
    colonne->addWidget(_loginCtrl);
    colonne->addSpacing(8);
    colonne->addWidget(_mdpCtrl);
    colonne->addSpacing(8);
    colonne->addWidget(_confirmCtrl);
    colonne->addSpacing(28);
    colonne->addWidget(_bouton);
    colonne->addSpacing(8);
    colonne->addWidget(_retourBouton, 0, Qt::AlignHCenter);
    return formulaire;
}

// The badge drawn in the theme's accent.
void CreerAdminScreen::_appliquerTheme()
{
    // The accent is kept at alpha 28 of 255 as a faint background tint, and the icon is drawn at
    // the widget's device pixel ratio so it stays sharp.
    const QColor accent = AppTheme::current().primary;
    QColor teinte = accent;
    teinte.setAlpha(28);
    _badge->setPixmap(
        MaterialIcons::badge(MaterialIcons::manageAccounts, accent, teinte, 52, 28, 14, devicePixelRatioF()));
}

void CreerAdminScreen::keyPressEvent(QKeyEvent *event)
{
    // Escape is ignored while a request is pending, so the page cannot be left halfway through;
    // other keys go on to QWidget.
    if (event->key() == Qt::Key_Escape && !_occupe)
        _retour();
    else
        QWidget::keyPressEvent(event);
}

bool CreerAdminScreen::eventFilter(QObject *watched, QEvent *event)
{
    // An empty field is left alone so leaving it blank does not trigger formatting. The base
    // result is always returned, so the line edit still receives the event.
    if (event->type() == QEvent::FocusOut) {
        if (watched == _nomCtrl->lineEdit() && !_nomCtrl->text().isEmpty())
            _nomCtrl->setText(Formatters::nomFamille(_nomCtrl->text()));
        else if (watched == _prenomCtrl->lineEdit() && !_prenomCtrl->text().isEmpty())
            _prenomCtrl->setText(Formatters::prenom(_prenomCtrl->text()));
    }
    return QWidget::eventFilter(watched, event);
}

bool CreerAdminScreen::_valider()
{
    // The first name is not in the list because it is optional.
    return TextField::checkAll({_nomCtrl, _loginCtrl, _mdpCtrl, _confirmCtrl});
}

QCoro::Task<> CreerAdminScreen::_creer()
{
    // The _occupe check stops a second click from sending a second request while the first is
    // still running.
    if (_occupe || !_valider())
        co_return;
    // The screen can be destroyed while the request runs, so the QPointer is checked after the
    // await before any member is touched.
    QPointer<CreerAdminScreen> self(this);
    const Api::Endpoint endpoint = Api::publicEndpoint(_auth);
    // Every value except the password is trimmed, which matches the validation rules; the password
    // is sent exactly as typed.
    const QByteArray body = JsonBody()
                                .add(u"hotel_id", _hotelId)
                                .add(u"nom", _nomCtrl->text().trimmed())
                                .add(u"prenom", _prenomCtrl->text().trimmed())
                                .add(u"login", _loginCtrl->text().trimmed())
                                .add(u"mot_de_passe", _mdpCtrl->text())
                                .toJson();
    _occupe = true;
    _bouton->setBusy(true);

    const Api::HttpReply reply = co_await Api::post(endpoint, script(), body, timeout);
    if (!self)
        co_return;
    // The busy state is cleared before the branches, so every outcome gives the button back.
    _occupe = false;
    _bouton->setBusy(false);

    // The HTTP status is not looked at: the server's answer is in the body alone.
    if (!reply.reached) {
        // The checks go in order: no connection, an HTML page instead of JSON, a body that is not
        // a JSON object, and only then the server's own status.
        _showErreur(u"Impossible de joindre le serveur"_s);
    } else if (reply.isHtml()) {
        _showErreur(u"Erreur serveur. Vérifiez Apache."_s);
    } else if (!reply.object()) {
        _showErreur(u"Réponse du serveur illisible"_s);
    } else if (reply.statusIsSuccess()) {
        MessageBar::show(this, reply.message().value_or(u"Compte créé avec succès"_s), MessageBar::Success,
                         3s);
        // After success the screen goes back to the root sign-in screen, where the new account can
        // be used.
        _retour();
    } else {
        _showErreur(reply.message().value_or(u"Erreur inconnue"_s));
    }
}

void CreerAdminScreen::_showErreur(const QString &message)
{
    // Failures stay on screen for 5 s, while the success message lasts 3 s.
    MessageBar::show(this, message, MessageBar::Failure, 5s);
}

void CreerAdminScreen::_retour()
{
    // The root view shows the sign-in screen, where the new administrator signs in.
    if (PageStack *pages = PageStack::of(this))
        pages->popToRoot();
    else
        close();
}
