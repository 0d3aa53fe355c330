// A question before an action: "no" closes it, and so does any other way of dismissing it; only the
// coloured "yes" goes on. Two forms of it:
// - demander(parent, titre, texte, action) waits for the answer (modal) and returns it: the question before
//   an action that cannot be undone, its "yes" red and labelled action, "Annuler" its "no".
// - demander(context, titre, texte, non, oui, couleurOui, onOui) returns at once (the dialog is open,
//   and deletes itself when closed); onOui runs on "yes", and only while context still exists: the
//   question before a change of a booking, its "yes" in the colour the change stands for.
#pragma once

#include "base/literals.h"

#include <QColor>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace Confirmation {

// Modal; true only when the user pressed action.
bool demander(QWidget *parent, const QString &titre, const QString &texte,
              const QString &action = u"Supprimer"_s);

// Asynchronous; the dialog is returned open.
QDialog *demander(QWidget *context, const QString &titre, const QString &texte, const QString &non,
                  const QString &oui, const QColor &couleurOui, std::function<void()> onOui);

} // namespace Confirmation
