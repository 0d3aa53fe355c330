// The folding panel at the foot of the statistics tabs that explains their abbreviations. It starts
// folded each time its tab is made; a click on its heading opens or folds it.
#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class IconLabel;
class QAbstractButton;

class LegendeStatistiques : public QFrame
{
    Q_OBJECT

public:
    struct Entree
    {
        QString terme;
        QString definition;
    };
    static const QList<Entree> &entrees();

    explicit LegendeStatistiques(QWidget *parent = nullptr);

    bool ouvert() const { return _ouvert; }
    QAbstractButton *entete() const { return _entete; }
    QWidget *corps() const { return _corps; }

private:
    void basculer();
    void _remplir();

    bool _ouvert = false;
    QAbstractButton *_entete;
    IconLabel *_fleche;
    QWidget *_corps;
};
