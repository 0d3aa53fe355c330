// A switch (toggle): a track with a knob that slides to the right when on, the track in the switch's
// colour then, followed by a text that may change with the state ("Actif" / "Inactif"). It is a
// QCheckBox, so it is reached by the keyboard (Space) and named for screen readers like one. Use it for
// every on/off choice of a form; cards paint the same switch with peindre().
#pragma once

#include <QCheckBox>
#include <QColor>

class Interrupteur : public QCheckBox
{
    Q_OBJECT

public:
    // texteOff empty: texteOn whatever the state.
    Interrupteur(const QString &texteOn, const QString &texteOff, bool coche, QWidget *parent = nullptr);

    // The track's colour when on (the theme's accent unless set).
    void setCouleur(const QColor &couleur);
    QColor couleur() const { return _couleur; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The switch painted in piste (its height sets the knob's size): on or off, greyed when inactive.
    static void peindre(QPainter *p, const QRectF &piste, bool on, const QColor &couleur, bool actif = true);

    static constexpr int largeurPiste = 40;
    static constexpr int hauteurPiste = 22;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void _majTexte();

    QString _texteOn;
    QString _texteOff;
    QColor _couleur;
};
