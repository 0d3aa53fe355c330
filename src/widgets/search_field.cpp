// The search field above a list.
#include "widgets/search_field.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/record_table_model.h"

#include <QAction>

using namespace Qt::StringLiterals;

SearchField::SearchField(const QString &hint, const QString &accessibleName, QWidget *parent)
    : QLineEdit(parent)
{
    setPlaceholderText(hint);
    setAccessibleName(accessibleName);
    setClearButtonEnabled(true);
    // The field's icon buttons are read out by the text of their actions; the clear button's is Qt's own.
    for (QAction *action : findChildren<QAction *>())
        action->setText(u"Effacer la recherche"_s);
    addAction(MaterialIcons::icon(MaterialIcons::search, &AppTheme::mutedText), QLineEdit::LeadingPosition)
        ->setText(u"Rechercher"_s);
}

void SearchField::drive(RecordFilterProxy *proxy)
{
    connect(this, &QLineEdit::textChanged, proxy, &RecordFilterProxy::setSearch);
}
