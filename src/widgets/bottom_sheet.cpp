// A modal sheet that rises from the foot of the window over a dimmed background.
#include "widgets/bottom_sheet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int rayon = 18;

// The sheet itself: the theme's surface with rounded top corners and a drag handle; dragging it down closes
// it.
class Feuille : public QWidget
{
public:
    Feuille(BottomSheet *sheet, QWidget *contenu, const QColor &fond)
        : QWidget(sheet)
        , _sheet(sheet)
        , _fond(fond)
    {
        setObjectName(QStringLiteral("bottomSheet"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 28, 0, 16);
        layout->addWidget(contenu);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath forme;
        const QRectF r = rect();
        forme.moveTo(r.bottomLeft());
        forme.lineTo(r.left(), r.top() + rayon);
        forme.quadTo(r.topLeft(), QPointF(r.left() + rayon, r.top()));
        forme.lineTo(r.right() - rayon, r.top());
        forme.quadTo(r.topRight(), QPointF(r.right(), r.top() + rayon));
        forme.lineTo(r.bottomRight());
        forme.closeSubpath();
        const QColor fond = _fond.isValid() ? _fond : palette().color(QPalette::Base);
        painter.fillPath(forme, fond);
        QColor poignee = fond.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
        poignee.setAlphaF(0.22f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(poignee);
        painter.drawRoundedRect(QRectF(r.center().x() - 16, 10, 32, 4), 2, 2);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        _depart = event->globalPosition().y();
        _tire = true;
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (_tire)
            move(x(), std::max(_haut, int(_haut + event->globalPosition().y() - _depart)));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!_tire)
            return;
        _tire = false;
        if (event->globalPosition().y() - _depart > height() / 3.0)
            _sheet->fermer();
        else
            move(x(), _haut);
    }
    void moveEvent(QMoveEvent *) override
    {
        if (!_tire)
            _haut = y();
    }

private:
    BottomSheet *_sheet;
    QColor _fond;
    qreal _depart = 0;
    int _haut = 0;
    bool _tire = false;
};

} // namespace

BottomSheet *BottomSheet::ouvrir(QWidget *host, QWidget *contenu, const QColor &fond, int largeurMax)
{
    QWidget *fenetre = host ? host->window() : nullptr;
    auto *sheet = new BottomSheet(fenetre, contenu, fond, largeurMax);
    sheet->show();
    sheet->raise();
    sheet->setFocus(Qt::PopupFocusReason);
    sheet->_animation.setStartValue(0.0);
    sheet->_animation.setEndValue(1.0);
    sheet->_animation.start();
    return sheet;
}

BottomSheet::BottomSheet(QWidget *fenetre, QWidget *contenu, const QColor &fond, int largeurMax)
    : QWidget(fenetre)
    , _feuille(new Feuille(this, contenu, fond))
    , _largeurMax(largeurMax)
    , _focusPrecedent(QApplication::focusWidget())
{
    setObjectName(QStringLiteral("bottomSheetOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    _animation.setDuration(220);
    _animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &valeur) {
        _progression = valeur.toReal();
        _placer();
        update();
    });
    connect(&_animation, &QVariantAnimation::finished, this, [this] {
        if (!_fermeture)
            return;
        hide();
        if (_focusPrecedent)
            _focusPrecedent->setFocus();
        Q_EMIT fermee();
        deleteLater();
    });
    if (fenetre)
        fenetre->installEventFilter(this);
    _placer();
}

void BottomSheet::fermer()
{
    if (_fermeture)
        return;
    _fermeture = true;
    _animation.stop();
    _animation.setEasingCurve(QEasingCurve::InCubic);
    _animation.setStartValue(_progression);
    _animation.setEndValue(0.0);
    _animation.start();
}

QRect BottomSheet::_rectFeuille(qreal progression) const
{
    const int largeur = std::min(width(), _largeurMax);
    const int hauteur = std::min(_feuille->sizeHint().height(), height() - 48);
    const int haut = height() - int(hauteur * progression);
    return {(width() - largeur) / 2, haut, largeur, hauteur};
}

void BottomSheet::_placer()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    _feuille->setGeometry(_rectFeuille(_progression));
}

bool BottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        _placer();
    return QWidget::eventFilter(watched, event);
}

void BottomSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, int(138 * _progression)));
}

void BottomSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        fermer();
    else
        QWidget::keyPressEvent(event);
}

void BottomSheet::mousePressEvent(QMouseEvent *event)
{
    if (!_feuille->geometry().contains(event->position().toPoint()))
        fermer();
}
