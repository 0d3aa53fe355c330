// A modal sheet that rises from the foot of the window over a dimmed background.
#pragma once

#include <QColor>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class BottomSheet : public QWidget
{
    Q_OBJECT

public:
    // Shows contenu in a sheet over the window of host; the sheet owns contenu and deletes itself once
    // closed. A tap on the dimmed background, Escape or dragging the sheet down closes it. fond defaults to
    // the palette's base colour.
    static BottomSheet *ouvrir(QWidget *host, QWidget *contenu, const QColor &fond = {},
                               int largeurMax = 640);

    // Slides the sheet down, then deletes it.
    void fermer();
    bool estFermee() const { return _fermeture; }

Q_SIGNALS:
    void fermee();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    BottomSheet(QWidget *fenetre, QWidget *contenu, const QColor &fond, int largeurMax);
    void _placer();
    QRect _rectFeuille(qreal progression) const;

    QWidget *_feuille;
    int _largeurMax;
    qreal _progression = 0.0;
    QVariantAnimation _animation;
    bool _fermeture = false;
    QPointer<QWidget> _focusPrecedent;
};
