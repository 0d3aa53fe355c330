// The navy brand panel beside (or above) the entry forms: a picture, "BIVORA" and a line in gold.
#include "widgets/brand_panel.h"

#include "widgets/app_logo.h"
#include "widgets/app_theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// The slogan: centred line by line, its lines 1.4 times their natural height apart, word-wrapped, and sized
// for the layouts as a word-wrapped rich-text label would size it (the look it has always had). Its text is
// laid out as it is, where such a label parses markup into a document and lays the whole document out again
// for every width the layouts ask about.
class Slogan : public QWidget
{
public:
    Slogan(const QString &text, QWidget *parent)
        : QWidget(parent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        _layout.setText(text);
        setAccessibleName(text);
    }

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override
    {
        const QMargins m = contentsMargins();
        return qCeil(layOut(qMax(width - m.left() - m.right(), 0)).height()) + m.top() + m.bottom();
    }

    // As wide as a page of 80 "x" at most, then narrowed toward a paragraph about 5 wide for 3 high.
    QSize sizeHint() const override
    {
        const int maxWidth = QFontMetrics(font()).horizontalAdvance(u'x') * 80;
        QSizeF size = layOut(maxWidth);
        if (size.width() != 0) {
            const int width = int(std::sqrt(double(uint(5 * size.height() * size.width() / 3))));
            size = layOut(qMin(width, maxWidth));
            if (width * 3 < 5 * size.height())
                size = layOut(qMin(int(std::sqrt(double(uint(2 * size.height() * size.width())))), maxWidth));
        }
        size = layOut(_widest);
        return QSize(qCeil(size.width()), qCeil(size.height())) + extra();
    }

    // The longest word wide, one line high.
    QSize minimumSizeHint() const override
    {
        const int oneLine = qCeil(layOut(QWIDGETSIZE_MAX - extra().width()).height());
        const qreal longestWord = layOut(0).width();
        return QSize(qCeil(longestWord), qMin(oneLine, sizeHint().height() - extra().height())) + extra();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange) {
            updateGeometry();
            update();
        }
        QWidget::changeEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        const QRect area = contentsRect();
        layOut(area.width());
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setClipRect(area);
        _layout.draw(&painter, area.topLeft());
    }

private:
    static constexpr qreal unlaid = -1;

    QSize extra() const
    {
        const QMargins m = contentsMargins();
        return QSize(m.left() + m.right(), m.top() + m.bottom());
    }

    // The lines at a width; the width they take (the width given, or the widest line when wider) and their
    // height.
    QSizeF layOut(qreal width) const
    {
        if (_layout.font() != font()) {
            _layout.setFont(font());
            _laidAt = unlaid;
        }
        if (width != _laidAt) {
            QTextOption option(Qt::AlignHCenter);
            option.setWrapMode(QTextOption::WordWrap);
            _layout.setTextOption(option);
            _layout.beginLayout();
            _height = 0;
            _widest = 0;
            for (QTextLine line = _layout.createLine(); line.isValid(); line = _layout.createLine()) {
                line.setLineWidth(width);
                // A word wider than the line starts at its left edge rather than spilling out on both sides.
                const qreal overflow = line.naturalTextWidth() - width;
                line.setPosition(QPointF(overflow > 0 ? overflow / 2 : 0, _height));
                _height += line.height() * 1.4;
                _widest = qMax(_widest, line.naturalTextWidth());
            }
            _layout.endLayout();
            _laidAt = width;
        }
        return {qMax(width, _widest), _height};
    }

    mutable QTextLayout _layout;
    mutable qreal _laidAt = unlaid;
    mutable qreal _height = 0;
    mutable qreal _widest = 0;
};
} // namespace

BrandPanel::BrandPanel(Painter picture, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
    , _painter(std::move(picture))
    , _picture(new QLabel(this))
    , _title(new QLabel(u"BIVORA"_s, this))
    , _subtitle(new Slogan(subtitle, this))
    , _subtitleText(subtitle)
{
    setObjectName(u"brandPanel"_s);
    _picture->setAlignment(Qt::AlignCenter);
    _title->setAlignment(Qt::AlignCenter);
    _subtitle->setObjectName(u"brandSlogan"_s);
    _subtitle->setContentsMargins(20, 0, 20, 0);

    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(_picture);
    column->addSpacing(0);
    column->addWidget(_title);
    column->addSpacing(0);
    column->addWidget(_subtitle);
    column->addStretch(1);
}

QPixmap BrandPanel::logo(int side, qreal devicePixelRatio)
{
    const int pixels = qRound(side * devicePixelRatio);
    QPixmap pm = QPixmap::fromImage(
        AppLogo::image().scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pm.setDevicePixelRatio(devicePixelRatio);
    return pm;
}

void BrandPanel::setSizes(const Sizes &sizes)
{
    _picture->setPixmap(_painter(sizes.picture, devicePixelRatioF()));
    _picture->setFixedHeight(sizes.picture);

    AppTheme::setTextStyle(_title, AppTheme::TextStyle::BrandTitle, sizes.title);
    AppTheme::setTextStyle(_subtitle, AppTheme::TextStyle::BrandSlogan, sizes.subtitle);

    auto *column = static_cast<QVBoxLayout *>(layout());
    // Items: stretch, picture, gap, title, gap, subtitle, stretch.
    column->itemAt(2)->spacerItem()->changeSize(0, sizes.gapAfterPicture, QSizePolicy::Minimum,
                                                QSizePolicy::Fixed);
    column->itemAt(4)->spacerItem()->changeSize(0, sizes.gapAfterTitle, QSizePolicy::Minimum,
                                                QSizePolicy::Fixed);
    column->invalidate();
}

void BrandPanel::setGradient(Gradient gradient)
{
    _gradient = gradient;
    update();
}

void BrandPanel::setMargins(const QMargins &margins)
{
    layout()->setContentsMargins(margins);
}

QString BrandPanel::subtitle() const
{
    return _subtitleText;
}

void BrandPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF r = rect();
    QLinearGradient gradient(r.topLeft(), _gradient == Gradient::Diagonal ? r.bottomRight() : r.bottomLeft());
    gradient.setColorAt(0, AppTheme::current().navigationBar);
    gradient.setColorAt(1, AppTheme::current().navy);
    // In bands of 64 rows: the raster engine hands taller fills to a pool of threads, whose start costs the
    // first frame more than the whole gradient; the pixels are the same.
    for (int y = 0; y < height(); y += 64)
        painter.fillRect(QRectF(0, y, width(), qMin(64, height() - y)), gradient);
}
