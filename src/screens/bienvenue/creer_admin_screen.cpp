// The form that creates a hotel's first administrator account, before anyone can sign in.
#include "screens/bienvenue/creer_admin_screen.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "base/formatters.h"
#include "widgets/busy_button.h"
#include "widgets/message_bar.h"
#include "widgets/page_stack.h"
#include "widgets/text_field.h"
#include "screens/shared/widgets/branded_form_page.h"
#include "services/api_client.h"
#include "services/auth_service.h"
#include "base/json_body.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {
const QColor navy(0xFF1A3A5C);
const QColor gold(0xFFC9A84C);

const QString requis = QStringLiteral("Requis");

bool darkTheme()
{
    return AppTheme::current().darkMode;
}

QColor pageColor()
{
    return AppTheme::current().background;
}

// The brand panel's picture: a translucent square with a thin gold border and a white administrator.
QPixmap badgeAdmin(int side, qreal dpr)
{
    QPixmap pm(QSize(side, side) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = side * 0.22;
    const QRectF square = QRectF(0, 0, side, side).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(gold.red(), gold.green(), gold.blue(), 150), 1.5));
    painter.setBrush(QColor(255, 255, 255, 26));
    painter.drawRoundedRect(square, radius, radius);
    const int icon = side / 2;
    painter.drawPixmap((side - icon) / 2, (side - icon) / 2,
                       MaterialIcons::pixmap(MaterialIcons::adminPanelSettings, Qt::white, icon, dpr));
    return pm;
}
} // namespace

CreerAdminScreen::CreerAdminScreen(AuthService &auth, int hotelId, QString hotelNom, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _hotelId(hotelId)
    , _hotelNom(std::move(hotelNom))
{
    setObjectName(QStringLiteral("creerAdminScreen"));
    const BrandedFormPage::Layout large{{150, 22, 26, 6, 13}, {0, 0, 0, 0}, {48, 32, 48, 32}, 460, true};
    const BrandedFormPage::Layout etroit{{60, 12, 18, 6, 11}, {20, 28, 20, 24}, {24, 24, 24, 20}, 460, false};
    auto *cadre = new BrandedFormPage(large, etroit, this);
    cadre->setFormBackground(pageColor());
    cadre->setContent(new BrandPanel(&badgeAdmin, _hotelNom, cadre), _buildFormulaire(cadre->formParent()));
    _cadre = cadre;
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->addWidget(_cadre);
    _appliquerTheme();
}

bool CreerAdminScreen::isWide() const
{
    return _cadre->isWide();
}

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
    formulaire->setObjectName(QStringLiteral("creerAdminForm"));

    _badge = new QLabel(formulaire);
    _badge->setFixedSize(52, 52);
    _titre = new QLabel(QStringLiteral("Créer le compte administrateur"), formulaire);
    _titre->setWordWrap(true);
    QFont titre = _titre->font();
    titre.setPixelSize(22);
    titre.setBold(true);
    _titre->setFont(titre);
    _intro = new QLabel(QStringLiteral("Ce compte vous permettra de vous connecter et de gérer « ") +
                            _hotelNom + QStringLiteral(" ». Vous pourrez créer d'autres comptes ensuite."),
                        formulaire);
    _intro->setObjectName(QStringLiteral("introduction"));
    _intro->setWordWrap(true);
    _intro->setTextFormat(Qt::PlainText);
    QFont intro = _intro->font();
    intro.setPixelSize(14);
    _intro->setFont(intro);

    _nomCtrl = _champ(QStringLiteral("Nom *"), QStringLiteral("nom"), MaterialIcons::personOutline);
    _prenomCtrl = _champ(QStringLiteral("Prénom"), QStringLiteral("prenom"), MaterialIcons::personOutline);
    _loginCtrl = _champ(QStringLiteral("Identifiant de connexion *"), QStringLiteral("login"),
                        MaterialIcons::personOutline);
    _mdpCtrl =
        _champ(QStringLiteral("Mot de passe *"), QStringLiteral("motDePasse"), MaterialIcons::lockOutline);
    QToolButton *oeil = _mdpCtrl->addTrailingButton(MaterialIcons::visibility, QStringLiteral("Afficher"));
    oeil->setObjectName(QStringLiteral("afficherMotsDePasse"));
    connect(oeil, &QToolButton::clicked, this, [this] { _setMdpVisible(!_mdpVisible); });
    _confirmCtrl = _champ(QStringLiteral("Confirmer le mot de passe *"), QStringLiteral("confirmation"),
                          MaterialIcons::lockOutline);
    _setMdpVisible(false);
    // Name and first name are put in form as soon as they are left.
    _nomCtrl->lineEdit()->installEventFilter(this);
    _prenomCtrl->lineEdit()->installEventFilter(this);

    _bouton = new BusyButton(MaterialIcons::check, QStringLiteral("CRÉER LE COMPTE ET SE CONNECTER"),
                             QStringLiteral("Création en cours…"), formulaire);
    _bouton->setObjectName(QStringLiteral("creerAdminButton"));
    QFont bouton = _bouton->font();
    bouton.setPixelSize(14);
    bouton.setBold(true);
    bouton.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    _bouton->setFont(bouton);
    connect(_bouton, &QPushButton::clicked, this, [this] { _creer(); });

    // Without a way back the page would hold the workstation until an account is created.
    _retourBouton = new QPushButton(QStringLiteral("Retour à la connexion"), formulaire);
    _retourBouton->setObjectName(QStringLiteral("retourConnexion"));
    _retourBouton->setFlat(true);
    _retourBouton->setCursor(Qt::PointingHandCursor);
    connect(_retourBouton, &QPushButton::clicked, this, &CreerAdminScreen::_retour);

    auto *noms = new QHBoxLayout;
    noms->setSpacing(12);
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

void CreerAdminScreen::_appliquerTheme()
{
    _themeSombre = darkTheme();
    if (!_cadre)
        return;
    const bool dark = darkTheme();
    const TextField::Colors couleurs = TextField::themeColors(dark);
    for (TextField *champ : {_nomCtrl, _prenomCtrl, _loginCtrl, _mdpCtrl, _confirmCtrl})
        champ->setColors(couleurs);
    _cadre->setFormBackground(pageColor());
    _titre->setStyleSheet(QStringLiteral("color: %1;").arg(couleurs.text.name()));
    _intro->setStyleSheet(QStringLiteral("color: %1;").arg(couleurs.muted.name()));

    const QColor accent = AppTheme::current().primary;
    _badge->setPixmap(MaterialIcons::badge(MaterialIcons::manageAccounts, accent,
                                           QColor(accent.red(), accent.green(), accent.blue(), 28), 52, 28,
                                           14, devicePixelRatioF()));

    _bouton->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                          " border-radius: 12px; padding: 16px 20px; }"
                                          "QPushButton:hover { background: %2; }"
                                          "QPushButton:disabled { background: %3; color: white; }")
                               .arg(navy.name(), navy.lighter(118).name(), QColor(0xFF5A7590).name()));
    _retourBouton->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; background: transparent;"
                       " font-size: 13px; padding: 6px; }"
                       "QPushButton:hover { text-decoration: underline; }")
            .arg(dark ? QColor(0xFF8FA3B1).name() : navy.name()));
}

void CreerAdminScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Style sheets change palettes too: only a change of theme calls for new colours.
    if (event->type() == QEvent::PaletteChange && darkTheme() != _themeSombre)
        _appliquerTheme();
}

void CreerAdminScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !_occupe)
        _retour();
    else
        QWidget::keyPressEvent(event);
}

bool CreerAdminScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == _nomCtrl->lineEdit() && !_nomCtrl->text().isEmpty())
            _nomCtrl->setText(Formatters::nomFamille(_nomCtrl->text()));
        else if (watched == _prenomCtrl->lineEdit() && !_prenomCtrl->text().isEmpty())
            _prenomCtrl->setText(Formatters::prenom(_prenomCtrl->text()));
    }
    return QWidget::eventFilter(watched, event);
}

void CreerAdminScreen::_setMdpVisible(bool visible)
{
    _mdpVisible = visible;
    _mdpCtrl->setTextHidden(!visible);
    _confirmCtrl->setTextHidden(!visible);
    // The open eye while hidden, the struck-out eye while shown.
    _mdpCtrl->setTrailingIcon(visible ? MaterialIcons::visibilityOff : MaterialIcons::visibility);
}

bool CreerAdminScreen::_valider()
{
    const QString login = _loginCtrl->text().trimmed();
    const QString mdp = _mdpCtrl->text();
    const QString confirmation = _confirmCtrl->text();
    _nomCtrl->setError(_nomCtrl->text().isEmpty() ? requis : QString());
    _loginCtrl->setError(login.isEmpty()    ? requis
                         : login.size() < 3 ? QStringLiteral("3 caractères minimum")
                                            : QString());
    _mdpCtrl->setError(mdp.isEmpty()    ? requis
                       : mdp.size() < 6 ? QStringLiteral("Minimum 6 caractères")
                                        : QString());
    _confirmCtrl->setError(confirmation.isEmpty() ? requis
                           : confirmation != mdp  ? QStringLiteral("Les mots de passe ne correspondent pas")
                                                  : QString());
    for (TextField *champ : {_nomCtrl, _loginCtrl, _mdpCtrl, _confirmCtrl})
        if (!champ->error().isEmpty())
            return false;
    return true;
}

QCoro::Task<> CreerAdminScreen::_creer()
{
    if (_occupe || !_valider())
        co_return;
    QPointer<CreerAdminScreen> self(this);
    const Api::Endpoint endpoint = Api::publicEndpoint(_auth);
    const QByteArray body = JsonBody()
                                .add(u"hotel_id", _hotelId)
                                .add(u"nom", _nomCtrl->text().trimmed())
                                .add(u"prenom", _prenomCtrl->text().trimmed())
                                .add(u"login", _loginCtrl->text().trimmed())
                                .add(u"mot_de_passe", _mdpCtrl->text())
                                .toJson();
    _occupe = true;
    _bouton->setBusy(true);

    const Api::HttpReply reply = co_await Api::post(endpoint, script, body, timeout);
    if (!self)
        co_return;
    _occupe = false;
    _bouton->setBusy(false);

    // The HTTP status is not looked at: the server's answer is in the body alone.
    if (!reply.reached) {
        _showErreur(QStringLiteral("Impossible de joindre le serveur"));
    } else if (reply.isHtml()) {
        _showErreur(QStringLiteral("Erreur serveur. Vérifiez Apache."));
    } else if (!reply.object()) {
        _showErreur(QStringLiteral("Réponse du serveur illisible"));
    } else if (reply.statusIsSuccess()) {
        MessageBar::show(this, reply.message().value_or(QStringLiteral("Compte créé avec succès")),
                         MessageBar::Success, 3s);
        _retour();
    } else {
        _showErreur(reply.message().value_or(QStringLiteral("Erreur inconnue")));
    }
}

void CreerAdminScreen::_showErreur(const QString &message)
{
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
