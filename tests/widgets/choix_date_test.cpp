// One date chosen on a calendar: what the user picks comes back, a cancel brings nothing, and the calendar
// opens within its bounds.
#include "widgets/choix_date.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class ChoixDateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void demander_data()
    {
        QTest::addColumn<QDate>("initiale");
        QTest::addColumn<bool>("choisir");
        QTest::addColumn<QDate>("affichee");
        QTest::addColumn<std::optional<QDate>>("resultat");
        const QDate jour(2026, 3, 14);
        QTest::newRow("chosen") << jour << true << jour << std::optional<QDate>(jour);
        QTest::newRow("cancelled") << jour << false << jour << std::optional<QDate>();
        // An initial date outside the bounds passed below (1950-01-01 to 2026-12-15) is shown
        // clamped to the nearer bound, and choosing returns that bound; for example, 1900-01-01
        // shows and gives 1950-01-01.
        QTest::newRow("before the first day")
            << QDate(1900, 1, 1) << true << QDate(1950, 1, 1) << std::optional<QDate>(QDate(1950, 1, 1));
        QTest::newRow("after the last day")
            << QDate(2030, 1, 1) << true << QDate(2026, 12, 15) << std::optional<QDate>(QDate(2026, 12, 15));
    }

    void demander()
    {
        QFETCH(QDate, initiale);
        QFETCH(bool, choisir);
        QFETCH(QDate, affichee);
        QFETCH(std::optional<QDate>, resultat);
        QWidget parent;
        QDate vue;
        // The dialog runs modally inside demander, so the answer is scheduled on a zero timer that
        // fires within the dialog's event loop. It finds the dialog among the parent's children
        // and clicks OK or Cancel. With no calendar found, it rejects the dialog so that the test
        // ends instead of waiting, and the comparison of the shown date then fails.
        QTimer::singleShot(0, &parent, [&] {
            auto *dialogue = parent.findChild<QDialog *>();
            auto *calendrier = dialogue ? dialogue->findChild<QCalendarWidget *>() : nullptr;
            if (!calendrier) {
                if (dialogue)
                    dialogue->reject();
                return;
            }
            // The shown date is read before the click closes the dialog.
            vue = calendrier->selectedDate();
            const auto bouton = choisir ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;
            dialogue->findChild<QDialogButtonBox *>()->button(bouton)->click();
        });
        const std::optional<QDate> date = ChoixDate::demander(
            &parent, u"Date de délivrance"_s, QDate(1950, 1, 1), QDate(2026, 12, 15), initiale);
        QCOMPARE(vue, affichee);
        QCOMPARE(date, resultat);
    }
};

QTEST_MAIN(ChoixDateTest)
#include "choix_date_test.moc"
