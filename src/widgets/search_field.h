// The search field above a list: a hint, a search icon and a clear button, each named for screen readers.
// Give it the list's proxy and what is typed searches the list; a screen with its own rule of search
// listens to textChanged instead.
//
//     auto *recherche = new SearchField(u"Rechercher par nom…"_s, u"Rechercher un client"_s, this);
//     recherche->drive(_filtre);
#pragma once

#include <QLineEdit>

class RecordFilterProxy;

class SearchField : public QLineEdit
{
    Q_OBJECT

public:
    // hint is shown while the field is empty; accessibleName says what it searches.
    SearchField(const QString &hint, const QString &accessibleName, QWidget *parent = nullptr);

    // What is typed becomes proxy's search, at each change.
    void drive(RecordFilterProxy *proxy);
};
