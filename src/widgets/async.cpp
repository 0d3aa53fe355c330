// The one way a widget starts server work and continues with its result.
#include "widgets/async.h"

using namespace Qt::StringLiterals;

namespace Async {

QString failureText(const std::exception *error)
{
    const QString detail = error ? QString::fromUtf8(error->what()).trimmed() : QString();
    return detail.isEmpty() ? u"Erreur inattendue"_s : u"Erreur inattendue : "_s + detail;
}

void reportFailure(QWidget *context, const std::exception *error)
{
    MessageBar::show(context, failureText(error), MessageBar::Failure);
}

} // namespace Async
