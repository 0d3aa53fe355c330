// The frame of a list page: one centred column.
#include "widgets/page_frame.h"

#include <QBoxLayout>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace PageFrame {

QVBoxLayout *column(QWidget *page, Edges edges, int widest)
{
    auto *colonne = new QWidget(page);
    colonne->setObjectName(u"pageColumn"_s);
    colonne->setMaximumWidth(widest);
    auto *contenu = new QVBoxLayout(colonne);
    if (edges == Edges::Padded)
        contenu->setContentsMargins(16, 12, 16, 0);
    else
        contenu->setContentsMargins(0, 0, 0, 0);
    auto *centre = new QHBoxLayout(page);
    centre->setContentsMargins(0, 0, 0, 0);
    // As wide as the window allows up to its maximum: the column takes nearly all the room the stretches
    // on either side leave, and they share what is left over beyond the maximum.
    centre->addStretch(1);
    centre->addWidget(colonne, 100);
    centre->addStretch(1);
    return contenu;
}

} // namespace PageFrame
