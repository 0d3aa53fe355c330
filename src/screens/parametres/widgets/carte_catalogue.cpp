// What the catalogue cards share.
#include "screens/parametres/widgets/carte_catalogue.h"

#include "widgets/app_theme.h"

#include <QLabel>

using namespace Qt::StringLiterals;

QList<CardDelegate::Button> CarteCatalogue::boutons(const QRect &rect)
{
    const int x = rect.right() - largeurBoutons + 1;
    const int h = 24;
    const int y = rect.center().y() - h - 2;
    return {{u"modifier"_s, u"Modifier"_s, AppTheme::editAction(), QRect(x, y, largeurBoutons, h)},
            {u"supprimer"_s, u"Supprimer"_s, AppTheme::negative(), QRect(x, y + h + 4, largeurBoutons, h)}};
}

QRect CarteCatalogue::contenu(const QRect &rect)
{
    return rect.adjusted(0, 0, -largeurBoutons - 10, 0);
}

ListeCatalogue::ListeCatalogue(const QString &nom, const QString &vide, QWidget *parent)
    : QStackedWidget(parent)
    , _vue(new CardListView(this))
    , _vide(new QLabel(vide, this))
{
    _vue->setObjectName(nom);
    _vue->viewport()->setAutoFillBackground(false);
    _vide->setObjectName(nom + u"Vide"_s);
    _vide->setAlignment(Qt::AlignCenter);
    _vide->setWordWrap(true);
    AppTheme::setTextStyle(_vide, AppTheme::TextStyle::EmptyState);
    addWidget(_vue);
    addWidget(_vide);
}

void ListeCatalogue::montrer(bool cartes)
{
    setCurrentWidget(cartes ? static_cast<QWidget *>(_vue) : _vide);
}
