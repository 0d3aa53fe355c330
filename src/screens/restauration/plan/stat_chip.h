// A counter of the floor plan's top bar: a dot in its colour, the value and its label ("● 3 Libres").
#pragma once

#include <QColor>
#include <QWidget>

class StatChip : public QWidget
{
    Q_OBJECT

public:
    StatChip(const QString &libelle, const QColor &couleur, QWidget *parent = nullptr);

    void setValeur(const QString &valeur);
    QString texte() const { return _valeur + u' ' + _libelle; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _libelle;
    QColor _couleur;
    QString _valeur;
};
