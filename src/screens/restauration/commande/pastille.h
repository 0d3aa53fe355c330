// A small label in a colour on a tint of it: the order's status and the room number in the sheet's
// header.
#pragma once

#include <QColor>
#include <QWidget>

class Pastille : public QWidget
{
    Q_OBJECT

public:
    explicit Pastille(QWidget *parent = nullptr);

    void setTexte(const QString &texte, const QColor &couleur);
    QString texte() const { return _texte; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _texte;
    QColor _couleur;
};
