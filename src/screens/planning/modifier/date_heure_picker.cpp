// The pickers of the change sheets: a French calendar bounded to a year either side of today, then,
// for a conference booking, the hour and minute. A picker closed without a choice calls nothing.
#include "screens/planning/modifier/date_heure_picker.h"

#include "base/clock.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Builds the modal shell shared by both pickers: the field is reparented into the dialog, and
// Valider and Annuler map to accept and reject, so Annuler or closing the window emits rejected
// and never reaches a callback, which listens only to accepted.
QDialog *nouveauDialogue(QWidget *context, const QString &titre, QWidget *champ)
{
    auto *dialog = new QDialog(context);
    dialog->setObjectName(u"picker"_s);
    dialog->setWindowTitle(titre);
    dialog->setAccessibleName(titre);
    // The dialog and the field now parented to it are freed once it closes, so each call builds
    // fresh widgets and nothing carries over between openings.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *colonne = new QVBoxLayout(dialog);
    champ->setParent(dialog);
    colonne->addWidget(champ);
    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    boutons->button(QDialogButtonBox::Ok)->setText(u"Valider"_s);
    boutons->button(QDialogButtonBox::Cancel)->setText(u"Annuler"_s);
    QObject::connect(boutons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    colonne->addWidget(boutons);
    return dialog;
}
} // namespace

void DateHeurePicker::choisirDate(QWidget *context, QDate initial, std::function<void(QDate)> choisi)
{
    auto *calendrier = new QCalendarWidget;
    calendrier->setObjectName(u"calendrier"_s);
    calendrier->setAccessibleName(u"Choisir une date"_s);
    calendrier->setLocale(QLocale(QLocale::French, QLocale::France));
    calendrier->setFirstDayOfWeek(Qt::Monday);
    // The range is computed from Clock each time the picker opens: from today minus 365 days to
    // today plus 365 days.
    const QDate aujourdhui = Clock::now().date();
    calendrier->setDateRange(aujourdhui.addDays(-365), aujourdhui.addDays(365));
    // A date outside the range (an old reservation) opens on the nearest bound.
    calendrier->setSelectedDate(std::clamp(initial, calendrier->minimumDate(), calendrier->maximumDate()));
    QDialog *dialog = nouveauDialogue(context, u"Choisir une date"_s, calendrier);
    // Activating a day (double-click or Enter) accepts at once, with the same effect as pressing
    // Valider.
    QObject::connect(calendrier, &QCalendarWidget::activated, dialog, &QDialog::accept);
    // The callback reaches context only through this QPointer, so if context has been destroyed by
    // the time the dialog is accepted, choisi is skipped.
    QPointer<QWidget> garde(context);
    QObject::connect(dialog, &QDialog::accepted, dialog, [garde, calendrier, choisi = std::move(choisi)] {
        if (garde)
            choisi(calendrier->selectedDate());
    });
    // open() is window-modal and returns at once; the choice arrives later through the accepted
    // signal, never as a result of this call.
    dialog->open();
}

void DateHeurePicker::choisirHeure(QWidget *context, QTime initial, std::function<void(QTime)> choisi)
{
    // The HH:mm format neither shows nor edits seconds, but time() may still carry those of
    // initial; the conference sheet drops them by rebuilding the time from hour and minute.
    auto *edition = new QTimeEdit(initial);
    edition->setObjectName(u"heure"_s);
    edition->setAccessibleName(u"Choisir une heure"_s);
    edition->setDisplayFormat(u"HH:mm"_s);
    QDialog *dialog = nouveauDialogue(context, u"Choisir une heure"_s, edition);
    QPointer<QWidget> garde(context);
    QObject::connect(dialog, &QDialog::accepted, dialog, [garde, edition, choisi = std::move(choisi)] {
        if (garde)
            choisi(edition->time());
    });
    dialog->open();
}
