// The transient message bar: one per window, at its foot, replaced by the next message, gone after its time.
#include "support/test_clock.h"
#include "widgets/message_bar.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

using namespace std::chrono_literals;

class MessageBarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsAtTheFootOfTheWindowOfAnyWidget()
    {
        QWidget window;
        auto *inner = new QWidget(&window);
        auto *deep = new QLabel(inner);
        new QVBoxLayout(&window);
        window.layout()->addWidget(inner);
        window.resize(900, 600);
        window.show();

        MessageBar *bar = MessageBar::show(deep, u"Règlement enregistré"_s);
        QCOMPARE(bar->parentWidget(), &window);
        QCOMPARE(bar->objectName(), u"messageBar"_s);
        QCOMPARE(bar->text(), u"Règlement enregistré"_s);
        QCOMPARE(bar->background(), QColor(0xFF27AE60));
        QVERIFY(bar->isVisible());
        QCOMPARE(MessageBar::current(inner), bar);
        // At the foot, centred, within the window.
        QVERIFY(bar->geometry().bottom() < window.height());
        QVERIFY(bar->geometry().bottom() > window.height() - 40);
        QCOMPARE(bar->geometry().center().x(), window.rect().center().x());

        // A narrower window keeps it at its foot.
        window.resize(500, 400);
        QVERIFY(bar->geometry().bottom() > window.height() - 40);
        QVERIFY(bar->geometry().right() < window.width());
    }

    void nextMessageReplacesThePrevious()
    {
        QWidget window;
        window.resize(600, 400);
        window.show();
        MessageBar *first = MessageBar::show(&window, u"Premier"_s);
        MessageBar *second = MessageBar::show(&window, u"Erreur"_s, MessageBar::Failure);
        QCOMPARE(second, first);
        QCOMPARE(window.findChildren<MessageBar *>().size(), 1);
        QCOMPARE(second->text(), u"Erreur"_s);
        QCOMPARE(second->background(), QColor(0xFFE74C3C));
    }

    void hiddenAfterItsDuration()
    {
        TimeScale fast(0.02);
        QWidget window;
        window.resize(600, 400);
        window.show();
        MessageBar::show(&window, u"Long"_s, MessageBar::Warning, 5s);
        QCOMPARE(MessageBar::current(&window)->background(), QColor(0xFFFF9800));
        QTest::qWait(40);
        // A new message starts its own time: past the first one's end, it is still there.
        MessageBar::show(&window, u"Suivant"_s, MessageBar::Success, 10s);
        QTest::qWait(120);
        QVERIFY(MessageBar::current(&window));
        QTRY_VERIFY(!MessageBar::current(&window));
    }
};

QTEST_MAIN(MessageBarTest)
#include "message_bar_test.moc"
