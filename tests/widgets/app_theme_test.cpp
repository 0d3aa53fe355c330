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
// A role drawn on another, and the contrast it needs.
struct PaireDeContraste
{
    const char *nom;
    QColor AppTheme::*encre;
    QColor AppTheme::*fond;
    double minimum;
};
const PaireDeContraste pairesDeContraste[] = {
    {"text on surface", &AppTheme::text, &AppTheme::surface, AppTheme::textContrast},
    {"text on background", &AppTheme::text, &AppTheme::background, AppTheme::textContrast},
    {"muted on surface", &AppTheme::mutedText, &AppTheme::surface, AppTheme::textContrast},
    {"muted on background", &AppTheme::mutedText, &AppTheme::background, AppTheme::textContrast},
    {"accent text on surface", &AppTheme::accentText, &AppTheme::surface, AppTheme::textContrast},
    {"accent text on background", &AppTheme::accentText, &AppTheme::background, AppTheme::textContrast},
    {"link on background", &AppTheme::link, &AppTheme::background, AppTheme::textContrast},
    {"error on surface", &AppTheme::error, &AppTheme::surface, AppTheme::textContrast},
    {"raised button", &AppTheme::raisedButtonText, &AppTheme::raisedButton, AppTheme::textContrast},
    {"filled button", &AppTheme::onPrimary, &AppTheme::primary, AppTheme::textContrast},
    {"top bar", &AppTheme::topBarText, &AppTheme::topBar, AppTheme::textContrast},
    {"a box's outline on a field", &AppTheme::outline, &AppTheme::fill, AppTheme::controlContrast},
    {"a box's outline on the page", &AppTheme::outline, &AppTheme::background, AppTheme::controlContrast},
};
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
        QTest::newRow("light") << false << 0xFFF0F4F8u << 0xFF1C2B3Au << 0xFF5F7088u << 0xFFDDE3ECu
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

    // Every role that is text reads at 4.5:1 on the grounds it is drawn on, every control's outline at 3:1,
    // in both themes, computed from the themes' own colours.
    void rolesContrast_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("paire");
        for (bool dark : {false, true})
            for (int i = 0; i < int(std::size(pairesDeContraste)); ++i)
                QTest::addRow("%s, %s", dark ? "dark" : "light", pairesDeContraste[i].nom) << dark << i;
    }
    void rolesContrast()
    {
        QFETCH(bool, dark);
        QFETCH(int, paire);
        const PaireDeContraste &p = pairesDeContraste[paire];
        const AppTheme &theme = AppTheme::of(dark);
        const double ratio = AppTheme::contrast(theme.*p.encre, theme.*p.fond);
        QVERIFY2(ratio >= p.minimum, qPrintable(QString::number(ratio, 'f', 2)));
    }

    // Text in a colour that means the same in both themes (a department's, a role's, a state's) is drawn
    // legible on the theme's grounds and on its own tint (a badge, initials on a disc); its hue stays.
    void codedColoursAsText_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("couleur");
        for (bool dark : {false, true}) {
            const char *theme = dark ? "dark" : "light";
            QTest::addRow("%s, admin's violet", theme) << dark << AppTheme::accountRoleColor(u"admin");
            QTest::addRow("%s, lodging's navy", theme) << dark << AppTheme::departmentColor(u"hebergement");
            QTest::addRow("%s, pool's blue", theme) << dark << AppTheme::pool();
            QTest::addRow("%s, green", theme) << dark << AppTheme::positive();
            QTest::addRow("%s, amber", theme) << dark << AppTheme::waiting();
        }
    }
    void codedColoursAsText()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, couleur);
        AppTheme::apply(dark);
        const AppTheme &theme = AppTheme::current();
        const QColor encre = AppTheme::legible(couleur);
        QVERIFY(AppTheme::contrast(encre, theme.surface) >= AppTheme::textContrast);
        QVERIFY(AppTheme::contrast(encre, theme.background) >= AppTheme::textContrast);
        if (couleur.hslSaturation() > 0)
            QVERIFY(qAbs(encre.hslHue() - AppTheme::readable(couleur).hslHue()) <= 3);
        const QColor teinte = AppTheme::tint(couleur, 0.14);
        QVERIFY(AppTheme::contrast(AppTheme::legibleOn(couleur, teinte), teinte) >= AppTheme::textContrast);

        QLabel label(u"Caisse"_s);
        AppTheme::setInk(&label, couleur);
        QCOMPARE(label.palette().color(QPalette::WindowText), encre);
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

    // A filled button's white text reads on its ground whatever accent it is given, in both themes: the
    // dark theme's light navy ("+ Ajouter") and the states' greens and oranges are darkened under it.
    void filledButtonTextReadsOnItsGround_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("accent");
        QTest::newRow("navy, dark") << true << AppTheme::departmentColor(u"hebergement");
        QTest::newRow("navy, light") << false << AppTheme::departmentColor(u"hebergement");
        QTest::newRow("positive, dark") << true << AppTheme::positive();
        QTest::newRow("pending, light") << false << AppTheme::pending();
    }
    void filledButtonTextReadsOnItsGround()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, accent);
        AppTheme::apply(dark);
        QPushButton bouton(u"Ajouter"_s);
        AppTheme::setButtonKind(&bouton, AppTheme::ButtonKind::Filled);
        AppTheme::setAccent(&bouton, accent);
        bouton.resize(120, 36);
        bouton.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bouton));
        const QColor fond = QColor::fromRgba(pixel(&bouton, QPoint(6, bouton.height() / 2)));
        QVERIFY2(AppTheme::contrast(Qt::white, fond) >= AppTheme::textContrast, qPrintable(fond.name()));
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
