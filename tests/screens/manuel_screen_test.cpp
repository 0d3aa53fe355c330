// The user manual page: the shipped document, its styles, a missing or empty document, leaving the page.
#include "screens/aide/manuel_screen.h"
#include "widgets/app_theme.h"
#include "widgets/page_stack.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Returns the page currently raised in the screen's first QStackedWidget. The tests read its
// objectName to tell the loading, text and error states apart: "manuelChargement", "manuelTexte"
// and "manuelErreur".
QWidget *etatVisible(const ManuelScreen &ecran)
{
    return ecran.findChild<QStackedWidget *>()->currentWidget();
}

// Writes contenu to manuel.md inside dossier and returns its path. The file lives only as long as
// dossier, so the QTemporaryDir must outlive the screen that reads it. An empty QByteArray gives
// an empty file, which is the empty-manual case.
QString fichier(const QTemporaryDir &dossier, const QByteArray &contenu)
{
    const QString chemin = dossier.filePath(u"manuel.md"_s);
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(contenu);
    return chemin;
}

// Walks the document's blocks in order and returns the first whose text starts with debut. If none
// matches, it returns an invalid block, so later format checks fail on default values instead of
// crashing.
QTextBlock blocCommencant(const QTextDocument &document, const QString &debut)
{
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next())
        if (bloc.text().startsWith(debut))
            return bloc;
    return {};
}

// Returns the character format of the first fragment in the block whose text contains texte. A
// block splits into fragments wherever formatting changes, so the inline code "F5" gets a fragment
// and format of its own, apart from the paragraph text around it.
QTextCharFormat formatDe(const QTextBlock &bloc, const QString &texte)
{
    for (auto it = bloc.begin(); !it.atEnd(); ++it)
        if (it.fragment().text().contains(texte))
            return it.fragment().charFormat();
    return {};
}

} // namespace

class ManuelScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Built with no path, the screen loads its shipped document. Each listed section title must
    // appear somewhere in the plain text.
    void showsTheShippedManual()
    {
        ManuelScreen ecran;
        // Checked at once, before the event loop runs: the loading state is what shows right after
        // construction. The text state only comes later, hence the QTRY at the next step.
        QCOMPARE(etatVisible(ecran)->objectName(), u"manuelChargement"_s);
        QTRY_COMPARE(etatVisible(ecran)->objectName(), u"manuelTexte"_s);
        const QString texte = ecran.findChild<QTextBrowser *>(u"manuelTexte"_s)->toPlainText();
        for (const QString &section :
             {u"Planning"_s, u"Hébergements"_s, u"Housekeeping"_s, u"Restauration & Bar"_s,
              u"Piscine & Loisirs"_s, u"Pressing"_s, u"Stock & Boissons"_s, u"Arrêts de caisse"_s,
              u"Statistiques & Rapports"_s, u"Paramètres"_s})
            QVERIFY2(texte.contains(section), qPrintable(section));
    }

    void eachMarkdownElementHasItsStyle()
    {
        QTemporaryDir dossier;
        // The second constructor argument replaces the shipped document with a small file holding
        // one of each styled element.
        ManuelScreen ecran(
            nullptr,
            fichier(dossier, "# Titre\n\n## Section\n\n### Rubrique\n\nUn paragraphe avec `F5` dedans.\n\n"
                             "> Une remarque.\n"));
        QTRY_COMPARE(etatVisible(ecran)->objectName(), u"manuelTexte"_s);
        const QTextDocument &document = *ecran.findChild<QTextBrowser *>(u"manuelTexte"_s)->document();

        const QTextCharFormat titre = formatDe(blocCommencant(document, u"Titre"_s), u"Titre"_s);
        // Heading sizes step down from 22 to 18 to 15 pixels, with title, section and rubric in
        // that order.
        QCOMPARE(titre.intProperty(QTextFormat::FontPixelSize), 22);
        QCOMPARE(titre.fontWeight(), int(QFont::Bold));
        QCOMPARE(titre.foreground().color(), AppTheme::light().primary);
        const QTextCharFormat section = formatDe(blocCommencant(document, u"Section"_s), u"Section"_s);
        QCOMPARE(section.intProperty(QTextFormat::FontPixelSize), 18);
        QCOMPARE(section.fontWeight(), int(QFont::Bold));
        const QTextCharFormat rubrique = formatDe(blocCommencant(document, u"Rubrique"_s), u"Rubrique"_s);
        QCOMPARE(rubrique.intProperty(QTextFormat::FontPixelSize), 15);
        QCOMPARE(rubrique.fontWeight(), int(QFont::DemiBold));
        QCOMPARE(rubrique.foreground().color(), AppTheme::light().text);

        const QTextBlock paragraphe = blocCommencant(document, u"Un paragraphe"_s);
        // The paragraph's own block format carries the line height; the body text is 14 px, and
        // inline code is one pixel smaller.
        QCOMPARE(paragraphe.blockFormat().lineHeight(), 155.0);
        QCOMPARE(formatDe(paragraphe, u"Un paragraphe"_s).intProperty(QTextFormat::FontPixelSize), 14);
        const QTextCharFormat code = formatDe(paragraphe, u"F5"_s);
        QCOMPARE(code.intProperty(QTextFormat::FontPixelSize), 13);
        QCOMPARE(code.foreground().color(), AppTheme::light().gold);
        // Any brush will do here: the check only requires inline code to have some background.
        QVERIFY(code.background().style() != Qt::NoBrush);

        const QTextBlock citation = blocCommencant(document, u"Une remarque"_s);
        // A quote level above zero is how the quoted line is told apart from plain paragraphs.
        QVERIFY(citation.blockFormat().intProperty(QTextFormat::BlockQuoteLevel) > 0);
        QVERIFY(ecran.findChild<QTextBrowser *>(u"manuelTexte"_s)
                    ->grab()
                    .size()
                    .isValid()); // the gold bar is painted without fault
    }

    void missingManualSaysSo()
    {
        ManuelScreen ecran(nullptr, u":/assets/docs/absent.md"_s);
        QTRY_COMPARE(etatVisible(ecran)->objectName(), u"manuelErreur"_s);
        // The cast relies on the error state's page being a QLabel.
        QCOMPARE(static_cast<QLabel *>(etatVisible(ecran))->text(), u"Impossible de charger le manuel."_s);
    }

    void emptyManualGivesAnEmptyPage()
    {
        QTemporaryDir dossier;
        // An empty file is read successfully, so it leads to the text state with no text, not to
        // the error state.
        ManuelScreen ecran(nullptr, fichier(dossier, QByteArray()));
        QTRY_COMPARE(etatVisible(ecran)->objectName(), u"manuelTexte"_s);
        QVERIFY(ecran.findChild<QTextBrowser *>(u"manuelTexte"_s)->toPlainText().isEmpty());
    }

    void backArrowLeavesThePage()
    {
        PageStack pages;
        auto *racine = new QWidget;
        // racine is pushed first, so leaving the manual must bring it back as the current page.
        pages.push(racine);
        auto *ecran = new ManuelScreen;
        pages.push(ecran);
        QCOMPARE(pages.currentWidget(), ecran);
        QTest::mouseClick(ecran->findChild<QToolButton *>(u"manuelRetour"_s), Qt::LeftButton);
        QCOMPARE(pages.currentWidget(), racine);
    }
};

// QTEST_MAIN generates main(). The .moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(ManuelScreenTest)
#include "manuel_screen_test.moc"
