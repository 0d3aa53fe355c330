// The question before an action that cannot be undone: "Annuler" answers no, the red action answers
// yes, and closing the dialog any other way answers no.
#pragma once

#include "base/literals.h"

#include <QString>

class QWidget;

namespace Confirmation {

// Modal; true only when the user pressed action.
bool demander(QWidget *parent, const QString &titre, const QString &texte,
              const QString &action = u"Supprimer"_s);

} // namespace Confirmation
