// A name field whose typed words start with a capital: what is typed at the start of a word changes,
// nothing else does.
#include "widgets/capitales_mots.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

class CapitalesMotsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedWordsStartWithACapital_data()
    {
        QTest::addColumn<QString>("avant"); // the text set by the program, the cursor at its end
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("apres");
        QTest::newRow("each word") << QString() << u"awa kone"_s << u"Awa Kone"_s;
        QTest::newRow("the rest of a word as typed") << QString() << u"mcDONALD"_s << u"McDONALD"_s;
        QTest::newRow("a name already there kept") << u"jean"_s << u" paul"_s << u"jean Paul"_s;
        QTest::newRow("within a word") << u"Jea"_s << u"n"_s << u"Jean"_s;
        QTest::newRow("after an apostrophe or a hyphen")
            << QString() << u"n'guessan jean-luc"_s << u"N'guessan Jean-luc"_s;
        QTest::newRow("digits and blanks") << QString() << u"2 pers"_s << u"2 Pers"_s;
    }
    void typedWordsStartWithACapital()
    {
        QFETCH(QString, avant);
        QFETCH(QString, tape);
        QFETCH(QString, apres);
        QLineEdit edit;
        CapitalesMots::poser(&edit);
        edit.setText(avant);
        QTest::keyClicks(&edit, tape);
        QCOMPARE(edit.text(), apres);
    }

    void pastedAndSetTextsStayAsTheyAre()
    {
        QLineEdit edit;
        CapitalesMots::poser(&edit);
        edit.setText(u"awa"_s);
        edit.insert(u" kone diallo"_s);
        QCOMPARE(edit.text(), u"awa kone diallo"_s);
        // A word typed over a selection that starts one begins with a capital.
        edit.setSelection(4, 4);
        QTest::keyClicks(&edit, u"k"_s);
        QCOMPARE(edit.text(), u"awa K diallo"_s);
    }

    void aComposedLetterStartsAWordToo()
    {
        QLineEdit edit;
        CapitalesMots::poser(&edit);
        edit.setText(u"Awa "_s);
        QInputMethodEvent accent;
        accent.setCommitString(u"é"_s);
        QCoreApplication::sendEvent(&edit, &accent);
        QCOMPARE(edit.text(), u"Awa É"_s);
    }
};

QTEST_MAIN(CapitalesMotsTest)
#include "capitales_mots_test.moc"
