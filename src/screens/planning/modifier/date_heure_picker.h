// The pickers of the change sheets: a French calendar bounded to a year either side of today, then,
// for a conference booking, the hour and minute. A picker closed without a choice calls nothing.
#pragma once

#include <QDate>
#include <QTime>

#include <functional>

class QWidget;

namespace DateHeurePicker {

// Opens a calendar on initial; choisi(date) runs when a date is chosen and context still exists.
void choisirDate(QWidget *context, QDate initial, std::function<void(QDate)> choisi);
// Opens an hour and minute picker on initial; choisi(time) runs when a time is confirmed.
void choisirHeure(QWidget *context, QTime initial, std::function<void(QTime)> choisi);

} // namespace DateHeurePicker
