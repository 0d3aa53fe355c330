// One activation of a list's item, one action. Use it wherever a click on an item of a list, table or
// grid view opens something (a dialog, a sheet, a record's detail), in place of connecting both clicked
// and activated: a desktop set to activate items on a single click emits both for one click, and a
// double click also ends a first click, so that a screen connected to both opens two dialogs.
//
//     ItemActivation::follow(_liste, this, [this](const QModelIndex &index) { _ouvrir(index); });
//
// A click on an item acts once, a double click too (on its first click), and Return or Enter on the
// current item acts once; a click beside the items does nothing.
#pragma once

#include <QModelIndex>

#include <functional>

class QAbstractItemView;
class QObject;

namespace ItemActivation {

// Calls act(index) once per activation of an item of view, while context lives.
void follow(QAbstractItemView *view, QObject *context, std::function<void(const QModelIndex &)> act);

} // namespace ItemActivation
