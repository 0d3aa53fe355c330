// A dialog that sends what was typed to the server. While the request runs, the submit action is busy,
// it and every field are disabled (no double submission, nothing changed under a request that is out); a
// failure keeps the dialog open with everything typed and says why in the red message bar above its
// actions. A plain save can be left while it runs: "Annuler", Escape or closing the window puts the dialog
// away, the request runs on, and its outcome still reaches the message bar (of the window under the
// dialog). A dialog that moves money is locked instead (setWhileBusy(Locked)): it cannot be closed while
// a step is out. A dialog whose write moves money or stock, or creates a record that must not be made
// twice, sends it with submitOnce: locked while it is out, and "Vérifier" in place of sending again when
// its outcome is unknown. Derive every dialog that saves from it; put the fields in body().
// Fields declared required or given a rule (TextField::setRequired, setRule) are checked when the submit
// action is pressed: one that fails says why under it ("Requis" when empty), the first such takes the
// focus, and nothing is submitted.
#pragma once

#include "services/creation_once.h"
#include "widgets/async.h"
#include "widgets/busy_button.h"

#include <QDialog>
#include <QList>

#include <exception>

#include <functional>

#include <utility>

class QPushButton;
class QVBoxLayout;

class FormDialog : public QDialog
{
    Q_OBJECT

public:
    FormDialog(const QString &title, char16_t submitGlyph, const QString &submitText,
               QWidget *parent = nullptr);

    QVBoxLayout *body() const { return _body; }
    // A long form: content goes in the body in a scrolling area (named accessibleName for screen readers),
    // at most maxWidth wide and 80 % of the opener's window high, as tall as the form when it fits.
    void setScrollingBody(QWidget *content, const QString &accessibleName, int maxWidth = 560);
    BusyButton *submitButton() const { return _submit; }
    QPushButton *cancelButton() const { return _cancel; }

    // The colour of the submit action and of the dialog's accents.
    void setAccent(const QColor &color);
    // The colour of the focused field's outline alone, when it differs from the submit action's.
    void setFieldAccent(const QColor &color);
    // Whether what is typed can be sent (the submit action is enabled only then, and while idle).
    void setSubmitAllowed(bool allowed);
    bool isBusy() const { return _busy; }

    enum class WhileBusy
    {
        Leavable, // a plain save: the dialog can be put away while it runs
        Locked,   // money: the dialog stays until the step's outcome is known
    };
    void setWhileBusy(WhileBusy whileBusy);

    // Runs task with the dialog busy; when it ends and the dialog still exists, the busy state ends and
    // then(result) runs. An exception ends the busy state and shows in the red message bar.
    template <typename T, typename Then> void submit(QCoro::Task<T> task, Then then)
    {
        setBusy(true);
        Async::when(this, guardBusy(std::move(task)), [this, then = std::move(then)](auto result) mutable {
            setBusy(false);
            then(std::move(result));
            finishLeaving();
        });
    }

    // Sends a write that goes once (Api::WriteOnce; an Api::Creation for a new record) with the dialog
    // locked until its outcome is known, then runs then(result): done usually accepts the dialog, the
    // others say why. While the outcome is unknown the fields stay locked and the submit action is
    // "Vérifier": the next press runs check, which looks for the write that was sent and sends nothing.
    // Refused, or found absent, the form is free again.
    template <typename R>
    void submitOnce(std::function<QCoro::Task<R>()> send, std::function<QCoro::Task<R>()> check,
                    std::function<void(R)> then)
    {
        setWhileBusy(WhileBusy::Locked);
        QCoro::Task<R> task = _toVerify ? check() : send();
        submit(std::move(task), [this, then = std::move(then)](R result) {
            setToVerify(Api::outcomeOf(result).unknown());
            then(std::move(result));
        });
    }
    // The outcome of the last write sent with submitOnce is unknown: the next press checks it.
    bool isToVerify() const { return _toVerify; }

    // Shows message in red at the dialog's foot; the dialog stays open with its input. Once the dialog
    // was put away while its request ran, the message shows on the window under it.
    void showFailure(const QString &message);
    // The same in orange, for what is neither a failure nor the dialog's success: an earlier attempt that
    // the server recorded in place of the one entered, which the next press sends.
    void showWarning(const QString &message);
    // What a write that was not done says: in orange when an earlier attempt was recorded in its place,
    // in red otherwise.
    void showNotDone(const Api::WriteOutcome &outcome);

    // A check of the form beyond required fields (a date that does not exist): it shows its own message
    // and answers false. Checks run with the required fields' when the submit action is pressed, all of
    // them, so that every message shows at once.
    void addCheck(std::function<bool()> check);
    // Runs the checks: the dialog's own, and those of the fields on show in it, each saying why it fails;
    // the first field that fails takes the focus. True when all pass.
    bool checkFields();

    void reject() override;

Q_SIGNALS:
    // The submit action was pressed while allowed, and every required field is filled.
    void submitted();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    template <typename T> QCoro::Task<T> guardBusy(QCoro::Task<T> task)
    {
        // Clears the busy state when the task throws, before the failure reaches the message bar.
        QPointer<FormDialog> self(this);
        try {
            co_return co_await std::move(task);
        } catch (...) {
            if (self) {
                self->setBusy(false);
                self->failedWhileLeft(std::current_exception());
            }
            throw;
        }
    }
    void setBusy(bool busy);
    void setToVerify(bool toVerify);
    void updateActions();
    // Puts away a dialog left while its request runs, or closes it when nothing runs.
    void leave();
    // Closes for good a dialog that was put away, once its request's outcome was told.
    void finishLeaving();
    // Tells the failure of a request whose dialog was put away on the window under it, and closes it.
    void failedWhileLeft(std::exception_ptr error);

    QVBoxLayout *_body;
    QWidget *_fields;
    BusyButton *_submit;
    QPushButton *_cancel;
    bool _busy = false;
    bool _allowed = true;
    WhileBusy _whileBusy = WhileBusy::Leavable;
    bool _left = false;
    bool _toVerify = false;
    char16_t _submitGlyph;
    QString _submitText;
    QList<std::function<bool()>> _checks;
};
