// One date chosen on a calendar in a small dialog.
#include "widgets/choix_date.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The small dialog around a picker: picker, then "Choisir" and "Annuler".
void entourer(QDialog &choix, const QString &titre, QWidget *picker)
{
    // The layout is made on choix, so the picker and the buttons become its children and go away
    // with the dialog that the caller keeps on its stack.
    choix.setWindowTitle(titre);
    auto *colonne = new QVBoxLayout(&choix);
    picker->setAccessibleName(titre);
    colonne->addWidget(picker);
    // The standard Ok and Cancel roles are kept, so accepted and rejected map to accept and
    // reject; only their texts and accessible names are changed.
    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &choix);
    boutons->button(QDialogButtonBox::Ok)->setText(u"Choisir"_s);
    boutons->button(QDialogButtonBox::Ok)->setAccessibleName(u"Choisir"_s);
    boutons->button(QDialogButtonBox::Cancel)->setText(u"Annuler"_s);
    boutons->button(QDialogButtonBox::Cancel)->setAccessibleName(u"Annuler"_s);
    QObject::connect(boutons, &QDialogButtonBox::accepted, &choix, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &choix, &QDialog::reject);
    colonne->addWidget(boutons);
}
} // namespace

std::optional<QDate> ChoixDate::demander(QWidget *parent, const QString &titre, const QDate &premiere,
                                         const QDate &derniere, const QDate &initiale)
{
    // choix lives on the stack and exec() blocks until it closes. calendrier is owned by choix and
    // is read before choix leaves scope.
    QDialog choix(parent);
    auto *calendrier = new QCalendarWidget(&choix);
    calendrier->setLocale(QLocale(QLocale::French, QLocale::France));
    calendrier->setDateRange(premiere, derniere);
    // std::clamp expects premiere no later than derniere. An initiale before premiere selects
    // premiere, and one after derniere selects derniere.
    calendrier->setSelectedDate(std::clamp(initiale, premiere, derniere));
    entourer(choix, titre, calendrier);
    // activated comes from Enter or a double click on a day, and it accepts without the "Choisir"
    // button.
    QObject::connect(calendrier, &QCalendarWidget::activated, &choix, &QDialog::accept);
    if (choix.exec() != QDialog::Accepted)
        return std::nullopt;
    return calendrier->selectedDate();
}

std::optional<QTime> ChoixDate::demanderHeure(QWidget *parent, const QString &titre, const QTime &initiale)
{
    QDialog choix(parent);
    auto *heure = new QTimeEdit(initiale, &choix);
    heure->setDisplayFormat(u"HH:mm"_s);
    entourer(choix, titre, heure);
    if (choix.exec() != QDialog::Accepted)
        return std::nullopt;
    // The time is rebuilt from its hour and minute, so seconds and milliseconds are always zero in
    // the result.
    return QTime(heure->time().hour(), heure->time().minute());
}
