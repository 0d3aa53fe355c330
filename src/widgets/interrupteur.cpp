// A switch (toggle).
#include "widgets/interrupteur.h"

#include "widgets/app_theme.h"

#include <QPainter>

Interrupteur::Interrupteur(const QString &texteOn, const QString &texteOff, bool coche, QWidget *parent)
    : QCheckBox(parent)
    , _texteOn(texteOn)
    , _texteOff(texteOff)
{
    setChecked(coche);
    setCursor(Qt::PointingHandCursor);
    // Called once by hand because setChecked above ran before the connection, so the toggled
    // signal it may have sent was not caught.
    _majTexte();
    connect(this, &QCheckBox::toggled, this, &Interrupteur::_majTexte);
}

void Interrupteur::setCouleur(const QColor &couleur)
{
    _couleur = couleur;
    update();
}

void Interrupteur::_majTexte()
{
    // With texteOff empty, texteOn shows in both states.
    setText(isChecked() || _texteOff.isEmpty() ? _texteOn : _texteOff);
    // A switch without a text of its own keeps the name its row gave it.
    if (!_texteOn.isEmpty())
        setAccessibleName(_texteOn);
    // The text's width enters sizeHint, so the layout must ask for it again.
    updateGeometry();
}

QSize Interrupteur::sizeHint() const
{
    // Width is track plus a 10 px gap and the text plus 4 px. For example, text 50 px wide gives
    // 40 + 60 + 4 = 104; the height is the larger of 28 and the font's height plus 6.
    const int texte = text().isEmpty() ? 0 : 10 + fontMetrics().horizontalAdvance(text());
    return {largeurPiste + texte + 4, std::max(hauteurPiste + 6, fontMetrics().height() + 6)};
}

void Interrupteur::peindre(QPainter *p, const QRectF &piste, bool on, const QColor &couleur, bool actif)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    const qreal r = piste.height() / 2;
    // An inactive switch ignores both on and couleur.
    const QColor fond = !actif ? AppTheme::tint(AppTheme::closed(), 0.5)
                        : on   ? couleur
                               : AppTheme::tint(AppTheme::current().mutedText, 0.45);
    p->setBrush(fond);
    p->drawRoundedRect(piste, r, r);
    const qreal bouton = piste.height() - 6;
    // The knob is 6 px smaller than the track's height, inset 3 px. A 22 px track gives a 16 px
    // knob, sitting at right − 19 when on.
    const qreal x = on ? piste.right() - 3 - bouton : piste.left() + 3;
    p->setBrush(Qt::white);
    p->drawEllipse(QRectF(x, piste.top() + 3, bouton, bouton));
    p->restore();
}

void Interrupteur::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const AppTheme &theme = AppTheme::current();
    // The track starts 2 px in, leaving room for the focus ring drawn 2 px outside it, and is
    // centred vertically.
    const QRectF piste(2, (height() - hauteurPiste) / 2.0, largeurPiste, hauteurPiste);
    peindre(&p, piste, isChecked(), _couleur.isValid() ? _couleur : theme.primary, isEnabled());
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(_couleur.isValid() ? _couleur : theme.primary, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(piste.adjusted(-2, -2, 2, 2), hauteurPiste / 2.0 + 2, hauteurPiste / 2.0 + 2);
    }
    if (!text().isEmpty()) {
        p.setPen(isEnabled() ? theme.text : theme.mutedText);
        // The text starts 12 px past the track's width (the 2 px inset plus sizeHint's 10 px gap).
        p.drawText(QRect(largeurPiste + 12, 0, width() - largeurPiste - 12, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
    }
}

bool Interrupteur::hitButton(const QPoint &pos) const
{
    // A click anywhere on the widget, the text included, toggles it.
    return rect().contains(pos);
}
