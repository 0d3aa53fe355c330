// What a screen reader finds on a screen: the controls it cannot name.
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QStringList>
#include <QWidget>

// Every control shown under root that takes the focus or can be pressed and whose accessible name, as a
// screen reader gets it, is empty: described by its class and object name.
inline QStringList controlsWithoutName(QWidget *root)
{
    QStringList sansNom;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : std::as_const(widgets)) {
        if (!widget->isVisibleTo(root) && widget != root)
            continue;
        const bool control = widget->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton *>(widget);
        if (!control)
            continue;
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
        if (!interface || interface->text(QAccessible::Name).trimmed().isEmpty())
            sansNom << QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
    }
    return sansNom;
}
