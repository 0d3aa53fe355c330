// The brand panel's line under the name looks and takes room exactly as the rich-text paragraph it has
// always been (centred, word-wrapped, lines 1.4 times their height apart), at any width the layouts try.
#include "widgets/brand_panel.h"

#include "widgets/app_theme.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The paragraph the slogan has always been drawn as.
void configureReference(QLabel &label, const QString &text, const QWidget &like)
{
    label.setAlignment(Qt::AlignCenter);
    label.setWordWrap(true);
    label.setTextFormat(Qt::RichText);
    label.setContentsMargins(like.contentsMargins());
    label.setFont(like.font());
    label.setPalette(like.palette());
    // The text is HTML-escaped so that the "&" in the long hotel name is shown as a character and
    // not read as markup. The paragraph's line-height of 140% gives the spacing that the slogan
    // must reproduce.
    label.setText(u"<p style=\"line-height:140%\">%1</p>"_s.arg(text.toHtmlEscaped()));
}

// Draws the widget alone at the given size onto an image first filled with dark blue. Any area the
// widget leaves unpainted then shows the same colour in both renders, so two widgets can be
// compared as whole images.
QImage rendered(QWidget &widget, int width, int height)
{
    widget.resize(width, height);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::darkBlue);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}
} // namespace

class BrandPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sloganAsTheParagraphItHasAlwaysBeen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("width");
        const QString slogan = u"Votre hôtel, géré intelligemment"_s;
        const QString hotel = u"Le Grand Hôtel de la Plage et des Quatre Saisons, Conférences & Séminaires"_s;
        // The rows vary the pixel size and the width so that the text fits on one line, wraps over
        // several lines, breaks one word per line, or has a word wider than the line.
        QTest::newRow("sign-in, one line") << slogan << 14 << 420;
        QTest::newRow("sign-in, narrow layout") << slogan << 12 << 700;
        QTest::newRow("sign-in, wrapped") << slogan << 14 << 200;
        QTest::newRow("long hotel name, several lines") << hotel << 14 << 260;
        QTest::newRow("long hotel name, one word a line") << hotel << 16 << 150;
        QTest::newRow("a word wider than the line") << slogan << 16 << 150;
        QTest::newRow("one short word") << u"Kora"_s << 12 << 860;
    }
    void sloganAsTheParagraphItHasAlwaysBeen()
    {
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(int, width);
        BrandPanel panel(&BrandPanel::logo, text);
        // The last value set here is the slogan's pixel size, as sloganFollowsItsSizeAndTheme
        // checks with 12.
        panel.setSizes({80, 16, 22, pixelSize, pixelSize});
        auto *slogan = panel.findChild<QWidget *>(u"brandSlogan"_s);
        QVERIFY(slogan);
        QLabel reference;
        // The reference copies the slogan's margins, font and palette, so any difference that
        // remains comes from how the text is laid out and drawn.
        configureReference(reference, text, *slogan);

        QCOMPARE(slogan->sizeHint(), reference.sizeHint());
        QCOMPARE(slogan->minimumSizeHint(), reference.minimumSizeHint());
        QVERIFY(slogan->hasHeightForWidth());
        // The reference's height at the tested width is used for both renders, so the two images
        // have the same size and can be compared with ==.
        const int height = reference.heightForWidth(width);
        QCOMPARE(slogan->heightForWidth(width), height);
        // Out of the panel's layout, which would give it its own width.
        QWidget holder;
        slogan->setParent(&holder);
        QVERIFY(rendered(*slogan, width, height) == rendered(reference, width, height));
    }

    void sloganFollowsItsSizeAndTheme()
    {
        BrandPanel panel(&BrandPanel::logo, u"Votre hôtel, géré intelligemment"_s);
        auto *slogan = panel.findChild<QWidget *>(u"brandSlogan"_s);
        panel.setSizes({170, 26, 28, 10, 14});
        // The height at 180 pixels is taken with the larger slogan size first. After the sizes
        // shrink, the same width must need less height, which shows that the font change reaches
        // heightForWidth.
        const int wide = slogan->heightForWidth(180);
        panel.setSizes({80, 16, 22, 6, 12});
        QCOMPARE(slogan->font().pixelSize(), 12);
        QVERIFY(slogan->heightForWidth(180) < wide);
        // The slogan's text colour is the current theme's brandSlogan role.
        QCOMPARE(slogan->palette().color(QPalette::WindowText), AppTheme::current().brandSlogan);
        QCOMPARE(panel.subtitle(), u"Votre hôtel, géré intelligemment"_s);
    }
};

QTEST_MAIN(BrandPanelTest)
#include "brand_panel_test.moc"
