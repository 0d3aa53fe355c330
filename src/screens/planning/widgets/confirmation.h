// A question before an action that changes a booking: "no" closes it, and so does any other dismissal;
// only the coloured "yes" runs the action, and only while the asking widget still exists.
#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace Confirmation {

QDialog *demander(QWidget *context, const QString &titre, const QString &texte, const QString &non,
                  const QString &oui, const QColor &couleurOui, std::function<void()> onOui);

} // namespace Confirmation
