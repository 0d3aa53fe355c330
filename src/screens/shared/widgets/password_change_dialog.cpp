// The signed-in user's password change, opened from the user menus of the menu bar and the header.
#include "screens/shared/widgets/password_change_dialog.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/busy_button.h"
#include "widgets/message_bar.h"
#include "widgets/text_field.h"
#include "services/auth_service.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {
// One shared error text for every empty field.
const QString requis = QStringLiteral("Requis");

bool darkTheme()
{
    return AppTheme::current().darkMode;
}
} // namespace

PasswordChangeDialog::PasswordChangeDialog(AuthService &auth, QWidget *parent)
    : QDialog(parent)
    , _auth(auth)
{
    setObjectName(QStringLiteral("passwordChangeDialog"));
    setWindowTitle(QStringLiteral("Changer mon mot de passe"));
    setModal(true);

    // Colours are read from the theme once, when the dialog is built; they are not updated
    // afterwards.
    const bool dark = darkTheme();
    const TextField::Colors couleurs = TextField::themeColors(dark);
    const QColor accent = AppTheme::current().primary;

    auto *icone = new QLabel(this);
    icone->setPixmap(MaterialIcons::pixmap(MaterialIcons::lockReset, accent, 24, devicePixelRatioF()));
    auto *titre = new QLabel(QStringLiteral("Changer mon mot de passe"), this);
    QFont titreFont = titre->font();
    titreFont.setPixelSize(18);
    titreFont.setBold(true);
    titre->setFont(titreFont);
    titre->setStyleSheet(QStringLiteral("color: %1;").arg(couleurs.text.name()));
    auto *entete = new QHBoxLayout;
    entete->setSpacing(10);
    entete->addWidget(icone);
    entete->addWidget(titre, 1);

    // Each field gets its object name, a lock icon, the theme colours and masked text, with the
    // dialog as parent.
    auto champ = [&](const QString &label, const QString &name) {
        auto *c = new TextField(label, this);
        c->setObjectName(name);
        c->setLeadingIcon(MaterialIcons::lockOutline);
        c->setColors(couleurs);
        c->setTextHidden(true);
        return c;
    };
    _ancienCtrl = champ(QStringLiteral("Ancien mot de passe"), QStringLiteral("ancien"));
    _nouveauCtrl = champ(QStringLiteral("Nouveau mot de passe"), QStringLiteral("nouveau"));
    _confirmCtrl = champ(QStringLiteral("Confirmer le nouveau mot de passe"), QStringLiteral("confirmation"));
    // One visibility flag for the new password and its confirmation; the old one stays masked.
    for (TextField *c : {_nouveauCtrl, _confirmCtrl}) {
        QToolButton *oeil = c->addTrailingButton(MaterialIcons::visibility, QStringLiteral("Afficher"));
        oeil->setObjectName(QStringLiteral("afficher"));
        // Both eye buttons flip the same single flag, so pressing either one shows or masks both
        // fields together.
        connect(oeil, &QToolButton::clicked, this, [this] { _setVisible(!_mdpVisibles); });
    }
    // Sets the flag and the eye icons to match the masked start, because the trailing icons are
    // kept in step only by _setVisible.
    _setVisible(false);

    _annuler = new QPushButton(QStringLiteral("Annuler"), this);
    _annuler->setObjectName(QStringLiteral("annuler"));
    _annuler->setCursor(Qt::PointingHandCursor);
    // With autoDefault off, Annuler never becomes the default button, so Enter goes to Modifier
    // even while Annuler has focus.
    _annuler->setAutoDefault(false);
    _annuler->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; background: transparent;"
                       " padding: 10px 16px; border-radius: 8px; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:disabled { color: %3; }")
            .arg(accent.name(), QColor(accent.red(), accent.green(), accent.blue(), 28).name(QColor::HexArgb),
                 couleurs.muted.name()));
    connect(_annuler, &QPushButton::clicked, this, &QDialog::reject);

    _modifierBouton = new BusyButton(0, QStringLiteral("Modifier"), QString(), this);
    _modifierBouton->setObjectName(QStringLiteral("modifier"));
    _modifierBouton->setDefault(true);
    QFont modifier = _modifierBouton->font();
    modifier.setBold(true);
    _modifierBouton->setFont(modifier);
    _modifierBouton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " padding: 10px 20px; border-radius: 8px; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:disabled { background: %3; color: white; }")
            .arg(accent.name(), accent.lighter(118).name(), QColor(0xFF5A7590).name()));
    // Its width stays the same when the ring replaces the label.
    _modifierBouton->setMinimumWidth(_modifierBouton->sizeHint().width());
    // The returned task is discarded: the coroutine runs up to its first co_await and finishes
    // later without being awaited.
    connect(_modifierBouton, &QPushButton::clicked, this, [this] { _modifier(); });

    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    actions->addWidget(_annuler);
    actions->addWidget(_modifierBouton);

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(24, 24, 24, 20);
    colonne->setSpacing(0);
    colonne->addLayout(entete);
    colonne->addSpacing(16);
    colonne->addWidget(_ancienCtrl);
    colonne->addSpacing(8);
    colonne->addWidget(_nouveauCtrl);
    colonne->addSpacing(8);
    colonne->addWidget(_confirmCtrl);
    colonne->addSpacing(24);
    colonne->addLayout(actions);
    // The content is 380 wide.
    for (TextField *c : {_ancienCtrl, _nouveauCtrl, _confirmCtrl})
        c->setFixedWidth(380);
    // SetFixedSize sizes the dialog to its layout's hint and stops resizing; with the fields fixed
    // at 380 wide, this fixes the dialog's width.
    colonne->setSizeConstraint(QLayout::SetFixedSize);
}

// open() shows the dialog modal to its window and returns at once. WA_DeleteOnClose deletes the
// dialog once it closes, so the returned pointer is only good while the dialog is open.
PasswordChangeDialog *PasswordChangeDialog::showDialogChangerMdp(QWidget *opener, AuthService &auth)
{
    auto *dialog = new PasswordChangeDialog(auth, opener);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void PasswordChangeDialog::_setVisible(bool visible)
{
    _mdpVisibles = visible;
    for (TextField *c : {_nouveauCtrl, _confirmCtrl}) {
        c->setTextHidden(!visible);
        // The crossed eye while the passwords are shown, the open eye while they are masked.
        c->setTrailingIcon(visible ? MaterialIcons::visibilityOff : MaterialIcons::visibility);
    }
}

// _occupe blocks a second submission while a request runs; Annuler is disabled so the dialog
// cannot be cancelled from its button meanwhile.
void PasswordChangeDialog::_setOccupe(bool occupe)
{
    _occupe = occupe;
    _annuler->setEnabled(!occupe);
    _modifierBouton->setBusy(occupe);
}

// Every call sets or clears all three errors, so errors from an earlier attempt disappear once a
// field is corrected. Example: old empty, new "abcde", confirmation "abcde" gives Requis, the
// 6-character minimum error, and no error on the confirmation, which is compared only with the new
// text.
bool PasswordChangeDialog::_valider()
{
    // Nothing is trimmed: spaces count as characters.
    const QString nouveau = _nouveauCtrl->text();
    const QString confirmation = _confirmCtrl->text();
    _ancienCtrl->setError(_ancienCtrl->text().isEmpty() ? requis : QString());
    _nouveauCtrl->setError(nouveau.isEmpty()    ? requis
                           : nouveau.size() < 6 ? QStringLiteral("Minimum 6 caractères")
                                                : QString());
    _confirmCtrl->setError(confirmation.isEmpty() ? requis
                           : confirmation != nouveau
                               ? QStringLiteral("Les mots de passe ne correspondent pas")
                               : QString());
    // The verdict is read back from the fields' own errors, so the messages set above and the
    // result cannot disagree.
    return _ancienCtrl->error().isEmpty() && _nouveauCtrl->error().isEmpty() &&
           _confirmCtrl->error().isEmpty();
}

QCoro::Task<> PasswordChangeDialog::_modifier()
{
    if (_occupe || !_valider())
        co_return;
    // The QPointer notices if the dialog is deleted during the await. In that case the coroutine
    // stops without touching any member.
    QPointer<PasswordChangeDialog> self(this);
    _setOccupe(true);
    const QVariantMap result = co_await _auth.changerMotDePasse(_ancienCtrl->text(), _nouveauCtrl->text());
    if (!self)
        co_return;
    _setOccupe(false);
    // Dismissed while the request ran: the outcome is not shown.
    if (!isVisible())
        co_return;

    // The parent is kept in a QPointer before accept() closes the dialog, so the message bar goes
    // on the opener and is skipped if the opener no longer exists.
    QPointer<QWidget> opener = parentWidget();
    accept();
    if (!opener)
        co_return;
    // A missing "success" key reads as false. Example: {success: true} with no message shows "Mot
    // de passe modifié"; an empty map shows "Erreur" as a failure.
    const bool succes = result.value(QStringLiteral("success")).toBool();
    QString message = result.value(QStringLiteral("message")).toString();
    if (message.isEmpty())
        message = succes ? QStringLiteral("Mot de passe modifié") : QStringLiteral("Erreur");
    MessageBar::show(opener, message, succes ? MessageBar::Success : MessageBar::Failure);
}
