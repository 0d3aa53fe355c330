// The navy brand panel beside (or above) the entry forms: a picture, "BIVORA" and a line in gold.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;

class BrandPanel : public QWidget
{
    Q_OBJECT

public:
    enum class Gradient
    {
        Diagonal,
        Vertical
    };

    struct Sizes
    {
        int picture;
        int gapAfterPicture;
        int title;
        int gapAfterTitle;
        int subtitle;
    };

    // picture paints the square picture at a side and device pixel ratio.
    using Painter = std::function<QPixmap(int side, qreal devicePixelRatio)>;

    BrandPanel(Painter picture, const QString &subtitle, QWidget *parent = nullptr);

    void setSizes(const Sizes &sizes);
    void setGradient(Gradient gradient);
    // Outer margins of the content (the narrow layout's band keeps its own).
    void setMargins(const QMargins &margins);
    QString subtitle() const;

    // The application's logo, scaled smoothly from its largest picture.
    static QPixmap logo(int side, qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Painter _painter;
    QLabel *_picture;
    QLabel *_title;
    QWidget *_subtitle;
    QString _subtitleText;
    Gradient _gradient = Gradient::Diagonal;
};
