// What the catalogue cards share: their edit and delete buttons at the right, and the list that shows
// them or says it is empty.
#pragma once

#include "widgets/card_delegate.h"

#include <QStackedWidget>

class QLabel;

namespace CarteCatalogue {

constexpr int largeurBoutons = 92;

// "modifier" above "supprimer", at the right of rect.
QList<CardDelegate::Button> boutons(const QRect &rect);
// The space left for the card's content, left of the buttons.
QRect contenu(const QRect &rect);

} // namespace CarteCatalogue

// The cards, or a text when there are none to show.
class ListeCatalogue : public QStackedWidget
{
    Q_OBJECT

public:
    ListeCatalogue(const QString &nom, const QString &vide, QWidget *parent = nullptr);

    CardListView *vue() const { return _vue; }
    QLabel *texteVide() const { return _vide; }
    void montrer(bool cartes);

private:
    CardListView *_vue;
    QLabel *_vide;
};
