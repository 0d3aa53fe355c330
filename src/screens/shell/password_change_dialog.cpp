// The signed-in user's password change, opened from the user menus of the menu bar and the header.
#include "screens/shell/password_change_dialog.h"

#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/busy_button.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Builds the header, three masked fields with their checks and the two buttons, then fixes the
// dialog to the size its layout asks for.
PasswordChangeDialog::PasswordChangeDialog(AuthService &auth, QWidget *parent)
    : QDialog(parent)
    , _auth(auth)
{
    setObjectName(u"passwordChangeDialog"_s);
    setWindowTitle(u"Changer mon mot de passe"_s);
    setModal(true);

    auto *icone = new IconLabel(MaterialIcons::lockReset, &AppTheme::primary, 24, this);
    auto *titre = new QLabel(u"Changer mon mot de passe"_s, this);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::HeaderTitle);
    auto *entete = new QHBoxLayout;
    entete->setSpacing(10);
    entete->addWidget(icone);
    entete->addWidget(titre, 1);

    // Every field starts masked, behind a lock icon, and is parented to the dialog so it is
    // deleted along with it.
    auto champ = [&](const QString &label, const QString &name) {
        auto *c = new TextField(label, this);
        c->setObjectName(name);
        c->setLeadingIcon(MaterialIcons::lockOutline);
        c->setTextHidden(true);
        return c;
    };
    _ancienCtrl = champ(u"Ancien mot de passe"_s, u"ancien"_s);
    _nouveauCtrl = champ(u"Nouveau mot de passe"_s, u"nouveau"_s);
    _confirmCtrl = champ(u"Confirmer le nouveau mot de passe"_s, u"confirmation"_s);
    // One visibility flag for the new password and its confirmation: each eye shows and masks both; the
    // old password stays masked.
    for (TextField *c : {_nouveauCtrl, _confirmCtrl})
        c->setPassword(TextField::Eye::OpenWhileHidden, u"les mots de passe"_s)->setObjectName(u"afficher"_s);
    // The two connections run both ways, so pressing the eye on either field shows or masks both.
    connect(_nouveauCtrl, &TextField::revealedChanged, _confirmCtrl, &TextField::setRevealed);
    connect(_confirmCtrl, &TextField::revealedChanged, _nouveauCtrl, &TextField::setRevealed);
    // Nothing is trimmed: spaces count as characters.
    for (TextField *c : {_ancienCtrl, _nouveauCtrl, _confirmCtrl})
        c->setRequired(TextField::Required::NotEmpty);
    // A new password of 5 characters such as "abc12" is refused, while "abc123" passes; a space
    // counts as one of the six.
    _nouveauCtrl->setRule(
        [](const QString &nouveau) { return nouveau.size() < 6 ? u"Minimum 6 caractères"_s : QString(); });
    // The rule reads the new password each time it runs, so editing the new password after the
    // confirmation can turn the confirmation wrong again.
    _confirmCtrl->setRule([this](const QString &confirmation) {
        return confirmation != _nouveauCtrl->text() ? u"Les mots de passe ne correspondent pas"_s : QString();
    });

    _annuler = new QPushButton(u"Annuler"_s, this);
    _annuler->setObjectName(u"annuler"_s);
    _annuler->setCursor(Qt::PointingHandCursor);
    // Only the Modifier button takes Enter, because it is the default and Annuler is kept from
    // becoming default when it has focus.
    _annuler->setAutoDefault(false);
    AppTheme::setButtonKind(_annuler, AppTheme::ButtonKind::Text);
    connect(_annuler, &QPushButton::clicked, this, &QDialog::reject);

    _modifierBouton = new BusyButton(0, u"Modifier"_s, QString(), this);
    _modifierBouton->setObjectName(u"modifier"_s);
    _modifierBouton->setDefault(true);
    AppTheme::setButtonKind(_modifierBouton, AppTheme::ButtonKind::Filled);
    // Its width stays the same when the ring replaces the label.
    _modifierBouton->setMinimumWidth(_modifierBouton->sizeHint().width());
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
    colonne->setSizeConstraint(QLayout::SetFixedSize);
}

// The returned pointer stays valid only until the dialog closes.
PasswordChangeDialog *PasswordChangeDialog::showDialogChangerMdp(QWidget *opener, AuthService &auth)
{
    auto *dialog = new PasswordChangeDialog(auth, opener);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void PasswordChangeDialog::_setOccupe(bool occupe)
{
    // This flag stops a second request while one is running, and Annuler is disabled for that
    // time.
    _occupe = occupe;
    _annuler->setEnabled(!occupe);
    _modifierBouton->setBusy(occupe);
}

bool PasswordChangeDialog::_valider()
{
    return TextField::checkAll({_ancienCtrl, _nouveauCtrl, _confirmCtrl});
}

QCoro::Task<> PasswordChangeDialog::_modifier()
{
    // Fields that fail their checks show their messages and end the call before any request is
    // sent.
    if (_occupe || !_valider())
        co_return;
    // The dialog may be closed and deleted while the request is awaited, so its members are read
    // again only after self proves it still exists.
    QPointer<PasswordChangeDialog> self(this);
    _setOccupe(true);
    const QVariantMap result = co_await _auth.changerMotDePasse(_ancienCtrl->text(), _nouveauCtrl->text());
    if (!self)
        co_return;
    _setOccupe(false);
    // Dismissed while the request ran: the outcome is not shown.
    if (!isVisible())
        co_return;

    // The parent is read before accept(), because closing a dialog opened by showDialogChangerMdp
    // schedules its deletion; after that only locals are used.
    QPointer<QWidget> opener = parentWidget();
    accept();
    if (!opener)
        co_return;
    // A reply without "success" counts as a failure, and an empty message falls back to a fixed
    // text, such as "Erreur" on failure.
    const bool succes = result.value(u"success"_s).toBool();
    QString message = result.value(u"message"_s).toString();
    if (message.isEmpty())
        message = succes ? u"Mot de passe modifié"_s : u"Erreur"_s;
    MessageBar::show(opener, message, succes ? MessageBar::Success : MessageBar::Failure);
}
