// The outlined text field as forms use it: named and filled in one step, and a message under it that what
// the user types may clear.
#include "widgets/text_field.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

class TextFieldTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formFieldIsNamedAndFilled()
    {
        QWidget parent;
        // The parent is on the stack, so it deletes the heap-allocated field when the test ends;
        // the second argument becomes the object name that findChild looks up below.
        auto *field = new TextField(u"Provenance"_s, u"origine"_s, u"Dakar"_s, &parent);
        QCOMPARE(field->parent(), &parent);
        QCOMPARE(parent.findChild<TextField *>(u"origine"_s), field);
        QCOMPARE(field->text(), u"Dakar"_s);
        // The label is also given to the inner line edit as its accessible name.
        QCOMPARE(field->lineEdit()->accessibleName(), u"Provenance"_s);
        QCOMPARE(field->label(), u"Provenance"_s);
    }

    void errorClearedOnlyByTyping_data()
    {
        QTest::addColumn<bool>("clearOnEdit");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("error");
        // Columns are clearOnEdit, typed and the error expected afterwards; only real typing into
        // a field that asked to be cleared empties it.
        QTest::newRow("typing clears it") << true << true << QString();
        QTest::newRow("a text set by the program keeps it") << true << false << u"Requis"_s;
        QTest::newRow("a field not asked keeps it") << false << true << u"Requis"_s;
    }

    void errorClearedOnlyByTyping()
    {
        QFETCH(bool, clearOnEdit);
        QFETCH(bool, typed);
        QFETCH(QString, error);
        // No parent and empty initial text, so the field lives on the stack.
        TextField field(u"Nom *"_s, u"nom"_s, QString());
        if (clearOnEdit)
            field.clearErrorOnEdit();
        field.setError(u"Requis"_s);
        if (typed)
            QTest::keyClicks(field.lineEdit(), u"DIOP"_s);
        else
            field.setText(u"DIOP"_s);
        QCOMPARE(field.text(), u"DIOP"_s);
        QCOMPARE(field.error(), error);
    }
};

QTEST_MAIN(TextFieldTest)
#include "text_field_test.moc"
