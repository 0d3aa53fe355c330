// Both themes reach every widget of the application: palette, cards, buttons by kind, inputs.
#include "widgets/app_theme.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
QRgb pixel(QWidget *widget, QPoint at)
{
    return widget->grab().toImage().pixel(at) | 0xFF000000;
}
} // namespace

class AppThemeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { AppTheme::apply(false); }

    void themeColours_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QRgb>("text");
        QTest::addColumn<QRgb>("muted");
        QTest::addColumn<QRgb>("border");
        QTest::addColumn<QRgb>("fill");
        QTest::addColumn<QRgb>("primary");
        QTest::newRow("light") << false << 0xFFF0F4F8u << 0xFF1C2B3Au << 0xFF6B7C93u << 0xFFDDE3ECu
                               << 0xFFFFFFFFu << 0xFF1A3A5Cu;
        QTest::newRow("dark") << true << 0xFF0F1923u << 0xFFECF0F5u << 0xFF8FA3B1u << 0xFF2C3E50u
                              << 0xFF1C2B3Au << 0xFF2E6DA4u;
    }
    void themeColours()
    {
        QFETCH(bool, dark);
        AppTheme::apply(dark);
        const AppTheme &theme = AppTheme::current();
        QCOMPARE(theme.darkMode, dark);
        QTEST(theme.background.rgba(), "background");
        QTEST(theme.text.rgba(), "text");
        QTEST(theme.mutedText.rgba(), "muted");
        QTEST(theme.border.rgba(), "border");
        QTEST(theme.fill.rgba(), "fill");
        QTEST(theme.primary.rgba(), "primary");
        QCOMPARE(theme.gold.rgba(), 0xFFC9A84Cu);
        QCOMPARE(theme.success.rgba(), 0xFF27AE60u);
        QCOMPARE(theme.failure.rgba(), 0xFFE74C3Cu);
        QCOMPARE(QApplication::palette().color(QPalette::Window).rgba(), theme.background.rgba());
        QCOMPARE(QApplication::palette().color(QPalette::WindowText).rgba(), theme.text.rgba());
    }

    // The style sheet parses and reaches the widgets: a card is filled and outlined, a filled button
    // takes the primary colour, a page shows the page background.
    void widgetsFollowTheTheme_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void widgetsFollowTheTheme()
    {
        QFETCH(bool, dark);
        AppTheme::apply(dark);
        const AppTheme &theme = AppTheme::current();
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        auto *card = new QFrame;
        AppTheme::makeCard(card);
        card->setFixedSize(120, 60);
        auto *button = new QPushButton(u"Valider"_s);
        AppTheme::setButtonKind(button, AppTheme::ButtonKind::Filled);
        layout->addWidget(card);
        layout->addWidget(button);
        layout->addWidget(new QLineEdit);
        page.resize(300, 200);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        QCOMPARE(pixel(&page, QPoint(2, 2)), theme.background.rgba());
        QCOMPARE(pixel(card, QPoint(60, 30)), theme.fill.rgba());
        QCOMPARE(pixel(card, QPoint(60, 0)), theme.border.rgba());
        QCOMPARE(pixel(button, button->rect().center() + QPoint(0, 8)), theme.primary.rgba());
    }

    // A button keeps its accent whatever its kind becomes afterwards: a chip chosen (filled) shows white
    // text on the accent, the same chip left (outlined) the accent on the page.
    void accentFollowsTheButtonsKind_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("chosen") << true;
        QTest::newRow("left") << false;
    }
    void accentFollowsTheButtonsKind()
    {
        QFETCH(bool, chosen);
        const QColor accent(0xFF1A3A5C);
        QPushButton chip(u"Tout"_s);
        AppTheme::setAccent(&chip, accent);
        AppTheme::setButtonKind(&chip,
                                chosen ? AppTheme::ButtonKind::Filled : AppTheme::ButtonKind::Outlined);
        chip.resize(120, 36);
        chip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chip));
        QCOMPARE(chip.palette().color(QPalette::ButtonText), chosen ? QColor(Qt::white) : accent);
        if (chosen)
            QCOMPARE(pixel(&chip, QPoint(6, chip.height() / 2)), accent.rgba());
    }

    // An accent given in one theme is drawn in the other after a switch: the lodging's navy, which
    // would vanish on the dark ground, turns to its lighter blue and back.
    void accentFollowsASwitchOfTheme()
    {
        QPushButton bouton(u"Nouvelle"_s);
        AppTheme::setButtonKind(&bouton, AppTheme::ButtonKind::Outlined);
        AppTheme::setAccent(&bouton, AppTheme::departmentColor(u"hebergement"));
        bouton.ensurePolished();
        const QColor navy = bouton.palette().color(QPalette::ButtonText);
        AppTheme::apply(true);
        bouton.ensurePolished();
        QCOMPARE(bouton.palette().color(QPalette::ButtonText), AppTheme::departmentColor(u"hebergement"));
        QVERIFY(bouton.palette().color(QPalette::ButtonText) != navy);
        AppTheme::apply(false);
        bouton.ensurePolished();
        QCOMPARE(bouton.palette().color(QPalette::ButtonText), navy);
    }

    // One path for a change of theme: the text styles are applied again, the followers are called at once
    // and after each switch, for as long as their context lives.
    void switchReachesTextStylesAndFollowers()
    {
        AppTheme::apply(false);
        QLabel label(u"Titre"_s);
        AppTheme::setTextStyle(&label, AppTheme::TextStyle::BodyMedium);
        QCOMPARE(label.palette().color(QPalette::WindowText), AppTheme::light().mutedText);
        QCOMPARE(label.font().pixelSize(), 14);
        int appels = 0;
        {
            QObject contexte;
            AppTheme::follow(&contexte, [&appels] { ++appels; });
            QCOMPARE(appels, 1);
            AppTheme::apply(true);
            QCOMPARE(appels, 2);
            QCOMPARE(label.palette().color(QPalette::WindowText), AppTheme::dark().mutedText);
        }
        AppTheme::apply(false);
        QCOMPARE(appels, 2);
        QCOMPARE(label.palette().color(QPalette::WindowText), AppTheme::light().mutedText);
    }

    // A theme switched while a window is open reaches it at once.
    void switchReachesOpenWindows()
    {
        AppTheme::apply(false);
        QFrame card;
        AppTheme::makeCard(&card);
        card.resize(100, 50);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(pixel(&card, QPoint(50, 25)), AppTheme::light().fill.rgba());
        AppTheme::apply(true);
        QCOMPARE(pixel(&card, QPoint(50, 25)), AppTheme::dark().fill.rgba());
    }
};

QTEST_MAIN(AppThemeTest)
#include "app_theme_test.moc"
