// One activation of a list's item, one action.
#include "widgets/item_activation.h"

#include <QAbstractItemView>
#include <QEvent>

namespace {

// Tells whether the view's last input came from the mouse: an activation that follows a mouse event was
// already acted on by its click, and only one from the keyboard is new.
class DerniereSaisie : public QObject
{
public:
    explicit DerniereSaisie(QAbstractItemView *view)
        : QObject(view)
    {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }

    bool souris = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            souris = true;
            break;
        case QEvent::KeyPress:
            souris = false;
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void ItemActivation::follow(QAbstractItemView *view, QObject *context,
                            std::function<void(const QModelIndex &)> act)
{
    auto *saisie = new DerniereSaisie(view);
    QObject::connect(view, &QAbstractItemView::clicked, context, act);
    QObject::connect(view, &QAbstractItemView::activated, context, [saisie, act](const QModelIndex &index) {
        if (!saisie->souris)
            act(index);
    });
}
