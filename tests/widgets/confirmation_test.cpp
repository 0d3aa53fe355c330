// The question before an action: only its coloured "yes" goes on, in the form that waits for the answer
// as in the one that answers later.
#include "widgets/confirmation.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// How the user leaves the question.
enum class Reponse
{
    Oui,
    Non,
    Echap
};
} // namespace

// Registers Reponse with the meta-type system so that a QTest data column can hold it.
Q_DECLARE_METATYPE(Reponse)

class ConfirmationTest : public QObject
{
    Q_OBJECT

    static void reponses()
    {
        // Both forms share these rows: only "yes" confirms, while "no" and Escape both count as a
        // refusal.
        QTest::addColumn<Reponse>("reponse");
        QTest::addColumn<bool>("confirme");
        QTest::newRow("yes") << Reponse::Oui << true;
        QTest::newRow("no") << Reponse::Non << false;
        QTest::newRow("escape") << Reponse::Echap << false;
    }

private Q_SLOTS:

    void modalAnswersOnlyYesAsTrue_data() { reponses(); }
    void modalAnswersOnlyYesAsTrue()
    {
        QFETCH(Reponse, reponse);
        QFETCH(bool, confirme);
        QWidget parent;
        // The modal form blocks inside demander, so the answer comes from a zero timer run in its
        // event loop. The box is found by its object name "confirmation", and its buttons by
        // "confirmer" and "annuler".
        QTimer::singleShot(0, &parent, [&parent, reponse] {
            auto *boite = parent.findChild<QMessageBox *>(u"confirmation"_s);
            QVERIFY(boite);
            if (reponse == Reponse::Echap)
                QTest::keyClick(boite, Qt::Key_Escape);
            else
                boite->findChild<QPushButton *>(reponse == Reponse::Oui ? u"confirmer"_s : u"annuler"_s)
                    ->click();
        });
        QCOMPARE(Confirmation::demander(&parent, u"Supprimer la chambre ?"_s, u"101"_s), confirme);
    }

    void laterFormRunsTheActionOnlyOnYes_data() { reponses(); }
    void laterFormRunsTheActionOnlyOnYes()
    {
        QFETCH(Reponse, reponse);
        QFETCH(bool, confirme);
        QWidget contexte;
        int lancee = 0;
        // The later form returns at once with the dialog shown. The action passed last runs only
        // through the "oui" button, and the QPointer turns null once the dialog is deleted after
        // closing.
        QPointer<QDialog> dialogue =
            Confirmation::demander(&contexte, u"Confirmer le Check-in"_s, u"Chambre 101"_s, u"Non"_s,
                                   u"Oui, check-in"_s, Qt::darkGreen, [&lancee] { ++lancee; });
        QVERIFY(dialogue && dialogue->isVisible());
        // No action has run yet: showing the question alone never starts it.
        QCOMPARE(lancee, 0);
        if (reponse == Reponse::Echap)
            QTest::keyClick(dialogue, Qt::Key_Escape);
        else
            dialogue->findChild<QPushButton *>(reponse == Reponse::Oui ? u"oui"_s : u"non"_s)->click();
        // Escape leaves the action unrun, just as "non" does.
        QCOMPARE(lancee, confirme ? 1 : 0);
        // Closed, it goes away by itself.
        QTRY_VERIFY(!dialogue);
    }
};

QTEST_MAIN(ConfirmationTest)
#include "confirmation_test.moc"
