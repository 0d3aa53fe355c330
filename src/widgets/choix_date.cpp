// One date chosen on a calendar in a small dialog.
#include "widgets/choix_date.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

std::optional<QDate> ChoixDate::demander(QWidget *parent, const QString &titre, const QDate &premiere,
                                         const QDate &derniere, const QDate &initiale)
{
    QDialog choix(parent);
    choix.setWindowTitle(titre);
    auto *colonne = new QVBoxLayout(&choix);
    auto *calendrier = new QCalendarWidget(&choix);
    calendrier->setAccessibleName(titre);
    calendrier->setLocale(QLocale(QLocale::French, QLocale::France));
    calendrier->setDateRange(premiere, derniere);
    calendrier->setSelectedDate(std::clamp(initiale, premiere, derniere));
    colonne->addWidget(calendrier);
    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &choix);
    boutons->button(QDialogButtonBox::Ok)->setText(u"Choisir"_s);
    boutons->button(QDialogButtonBox::Ok)->setAccessibleName(u"Choisir"_s);
    boutons->button(QDialogButtonBox::Cancel)->setText(u"Annuler"_s);
    boutons->button(QDialogButtonBox::Cancel)->setAccessibleName(u"Annuler"_s);
    QObject::connect(boutons, &QDialogButtonBox::accepted, &choix, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &choix, &QDialog::reject);
    QObject::connect(calendrier, &QCalendarWidget::activated, &choix, &QDialog::accept);
    colonne->addWidget(boutons);
    if (choix.exec() != QDialog::Accepted)
        return std::nullopt;
    return calendrier->selectedDate();
}
