// The article picker over the order sheet: the menu's available articles by category and by name, a
// quantity chosen for each; "Ajouter (n)" hands one line per chosen article over, once, in the order the
// articles were first chosen. Closing it otherwise adds nothing.
#pragma once

#include "models/restaurant.h"

#include <QWidget>

class ArticlesChoixModel;
class QPushButton;

class ArticlePicker : public QWidget
{
    Q_OBJECT

public:
    explicit ArticlePicker(const QList<Article> &menu, QWidget *parent = nullptr);

    QSize sizeHint() const override;

Q_SIGNALS:
    // The chosen lines, when "Ajouter" is pressed: once in the picker's life.
    void ajouter(const QList<CommandeLigne> &lignes);

private:
    void _actualiser();

    ArticlesChoixModel *_modele;
    QPushButton *_ajouter;
    bool _remis = false;
};
