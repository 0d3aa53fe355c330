// A dialog that sends what was typed to the server.
#include "widgets/form_dialog.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

using namespace Qt::StringLiterals;

FormDialog::FormDialog(const QString &title, char16_t submitGlyph, const QString &submitText, QWidget *parent)
    : QDialog(parent)
    , _body(new QVBoxLayout)
    , _fields(new QWidget(this))
    , _submit(new BusyButton(submitGlyph, submitText, u"Enregistrement…"_s, this))
    , _cancel(new QPushButton(u"Annuler"_s, this))
    , _submitGlyph(submitGlyph)
    , _submitText(submitText)
{
    setModal(true);
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(14);
    auto *titre = new QLabel(title, this);
    titre->setObjectName(u"formDialogTitle"_s);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::TitleLarge);
    layout->addWidget(titre);
    _body->setSpacing(12);
    _body->setContentsMargins(0, 0, 0, 0);
    _fields->setObjectName(u"formDialogFields"_s);
    // Every field added through body() sits inside _fields, so setBusy and setToVerify enable or
    // disable them all at once.
    _fields->setLayout(_body);
    // Stretch 1 gives the fields the spare height, keeping the title at the top and the actions at
    // the foot.
    layout->addWidget(_fields, 1);

    auto *barre = new QWidget(this);
    auto *actions = new QHBoxLayout(barre);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->addStretch(1);
    actions->addWidget(_cancel);
    actions->addWidget(_submit);
    layout->addWidget(barre);
    MessageBar::keepClear(barre);

    _submit->setObjectName(u"submitButton"_s);
    _submit->setAccessibleName(submitText);
    // As default button, submit is pressed by Return in a field; keyPressEvent holds that back
    // while busy or not allowed.
    _submit->setDefault(true);
    _cancel->setObjectName(u"cancelButton"_s);
    _cancel->setAccessibleName(u"Annuler"_s);
    AppTheme::setButtonKind(_submit, AppTheme::ButtonKind::Filled);
    AppTheme::setButtonKind(_cancel, AppTheme::ButtonKind::Text);
    connect(_cancel, &QPushButton::clicked, this, &FormDialog::reject);
    connect(_submit, &QPushButton::clicked, this, [this] {
        // The state is checked again at the press, and checkFields runs every check so that each
        // failing field shows its message before anything is sent.
        if (!_busy && _allowed && checkFields())
            Q_EMIT submitted();
    });
}

void FormDialog::setScrollingBody(QWidget *content, const QString &accessibleName, int maxWidth)
{
    auto *zone = new QScrollArea(this);
    zone->setFrameShape(QFrame::NoFrame);
    zone->setAccessibleName(accessibleName);
    zone->setWidgetResizable(true);
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content->setMaximumWidth(maxWidth);
    zone->setWidget(content);
    // The content's width hint plus 24 pixels, never over maxWidth: a hint of 600 with maxWidth
    // 560 gives 560.
    zone->setMinimumWidth(std::min(maxWidth, content->sizeHint().width() + 24));
    const QWidget *opener = parentWidget() ? parentWidget()->window() : nullptr;
    // An opener window 900 high gives 720; without a parent the limit is 640.
    const int hauteurMax = opener ? int(opener->height() * 0.8) : 640;
    zone->setMaximumHeight(hauteurMax);
    // Tall enough to show the form whole when the window allows it.
    zone->setMinimumHeight(std::min(hauteurMax, content->sizeHint().height()));
    _body->addWidget(zone);
}

void FormDialog::setAccent(const QColor &color)
{
    AppTheme::setAccent(_submit, color);
    _submit->setForeground(Qt::white);
    setFieldAccent(color);
}

void FormDialog::setFieldAccent(const QColor &color)
{
    // At once, also on a field that has the focus.
    setProperty(TextField::formAccentProperty, color.rgba());
    // Repaints every child now, so a field already drawn, even the focused one, takes the new
    // colour without waiting for a change of focus.
    for (QWidget *w : findChildren<QWidget *>())
        w->update();
}

void FormDialog::setSubmitAllowed(bool allowed)
{
    _allowed = allowed;
    updateActions();
}

void FormDialog::setWhileBusy(WhileBusy whileBusy)
{
    _whileBusy = whileBusy;
    updateActions();
}

void FormDialog::showFailure(const QString &message)
{
    // A dialog put away is hidden, so its message goes to the parent; with no parent it stays on
    // the dialog.
    QWidget *dessous = _left && parentWidget() ? parentWidget() : this;
    MessageBar::show(dessous, message, MessageBar::Failure);
}

void FormDialog::showWarning(const QString &message)
{
    QWidget *dessous = _left && parentWidget() ? parentWidget() : this;
    // A warning stays ten seconds.
    MessageBar::show(dessous, message, MessageBar::Warning, std::chrono::seconds(10));
}

void FormDialog::showNotDone(const Api::WriteOutcome &outcome)
{
    if (outcome.earlierRecorded)
        showWarning(outcome.message);
    else
        showFailure(outcome.message);
}

void FormDialog::addCheck(std::function<bool()> check)
{
    _checks.append(std::move(check));
}

bool FormDialog::checkFields()
{
    bool passed = true;
    for (const auto &check : std::as_const(_checks))
        passed = check() && passed;
    QList<TextField *> fields = findChildren<TextField *>();
    // A field of a part the dialog does not show now is not asked for.
    fields.removeIf([this](TextField *field) {
        return !field->isChecked() || !field->isVisibleTo(this) || !field->isEnabled();
    });
    // checkAll also comes before && passed, for the same reason.
    return TextField::checkAll(fields) && passed;
}

void FormDialog::reject()
{
    // Cancel and Escape come here, so they keep the same rules as closing the window.
    leave();
}

void FormDialog::leave()
{
    if (!_busy) {
        QDialog::reject();
        return;
    }
    // Locked: nothing happens and the dialog stays on screen.
    if (_whileBusy == WhileBusy::Locked)
        return;
    // Hidden, not closed: the dialog stays alive for its request, whose outcome it still tells.
    _left = true;
    hide();
}

void FormDialog::finishLeaving()
{
    if (!_left)
        return;
    _left = false;
    // Rejected only when the result handler did not accept it, so an accepted dialog keeps its
    // result.
    if (result() != QDialog::Accepted)
        QDialog::reject();
}

void FormDialog::failedWhileLeft(std::exception_ptr error)
{
    // A dialog still on screen returns here at once; only one put away tells the failure this way.
    if (!_left)
        return;
    try {
        // Rethrown to reach the exception's type: a std::exception gives its text to failureText,
        // anything else passes nullptr.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        showFailure(Async::failureText(&e));
    } catch (...) {
        showFailure(Async::failureText(nullptr));
    }
    finishLeaving();
}

void FormDialog::closeEvent(QCloseEvent *event)
{
    if (_busy) {
        // The close is refused while busy and goes through leave: hidden when Leavable, kept on
        // screen when Locked.
        event->ignore();
        leave();
    } else {
        QDialog::closeEvent(event);
    }
}

void FormDialog::keyPressEvent(QKeyEvent *event)
{
    // Return in a field would press the default button even while busy or refused.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (_busy || !_allowed)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormDialog::setBusy(bool busy)
{
    _busy = busy;
    _submit->setBusy(busy);
    // Once busy ends, the fields stay disabled while the outcome is still to verify.
    _fields->setEnabled(!busy && !_toVerify);
    updateActions();
}

void FormDialog::setToVerify(bool toVerify)
{
    _toVerify = toVerify;
    // The fields stay as they were sent: the check looks for that write.
    _fields->setEnabled(!toVerify);
    _submit->setLabel(toVerify ? MaterialIcons::refresh : _submitGlyph,
                      toVerify ? u"Vérifier"_s : _submitText);
    _submit->setAccessibleName(toVerify ? u"Vérifier"_s : _submitText);
}

void FormDialog::updateActions()
{
    _submit->setEnabled(!_busy && _allowed);
    // Cancel is enabled while idle, and while busy only for a Leavable dialog.
    _cancel->setEnabled(!_busy || _whileBusy == WhileBusy::Leavable);
}
