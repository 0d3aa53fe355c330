// The navy brand panel beside (or above) the entry forms: a picture, "BIVORA" and a line in gold.
#include "widgets/brand_panel.h"

#include "widgets/app_logo.h"
#include "widgets/app_theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

BrandPanel::BrandPanel(Painter picture, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
    , _painter(std::move(picture))
    , _picture(new QLabel(this))
    , _title(new QLabel(u"BIVORA"_s, this))
    , _subtitle(new QLabel(this))
    , _subtitleText(subtitle)
{
    setObjectName(u"brandPanel"_s);
    _picture->setAlignment(Qt::AlignCenter);
    _title->setAlignment(Qt::AlignCenter);
    _subtitle->setAlignment(Qt::AlignCenter);
    _subtitle->setWordWrap(true);
    _subtitle->setTextFormat(Qt::RichText);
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
    _subtitle->setText(u"<p style=\"line-height:140%\">%1</p>"_s.arg(_subtitleText.toHtmlEscaped()));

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
