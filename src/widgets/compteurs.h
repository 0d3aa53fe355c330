// A row of counts over a catalogue: each a number in bold in its colour followed by its label, on a pale
// tint of the colour. Counts that do not fit on one line go on to the next: none is cut.
#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class Compteurs : public QWidget
{
    Q_OBJECT

public:
    struct Compte
    {
        QString label;
        qsizetype nombre;
        QColor couleur;
    };

    explicit Compteurs(QWidget *parent = nullptr);

    void setComptes(QList<Compte> comptes);
    const QList<Compte> &comptes() const { return _comptes; }
    // "4 Total, 3 VIP": what a screen reader says, and what tests read.
    QString texte() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _largeur(const Compte &compte) const;
    // Where each count stands in the width given, line after line.
    QList<QRect> _places(int largeur) const;

    QList<Compte> _comptes;
};
