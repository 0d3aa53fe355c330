// The pieces of a form: required fields checked by the dialog, the password's eye, a field's hint, the
// switch row, the date field, and the one way to tell an action's outcome.
#include "services/api_client.h"
#include "widgets/date_field.h"
#include "widgets/date_heure_field.h"
#include "widgets/form_dialog.h"
#include "widgets/interrupteur.h"
#include "widgets/message_bar.h"
#include "widgets/switch_row.h"
#include "widgets/text_field.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

class FormKitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A required field left empty (blanks count as empty, unless the field takes them as text) stops the
    // submission and says "Requis"; a field the dialog does not show is not asked for; typing clears the
    // message.
    void requiredFieldsStopTheSubmission_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("blancsTexte");
        QTest::addColumn<bool>("cache");
        QTest::addColumn<bool>("envoye");
        QTest::newRow("empty") << QString() << false << false << false;
        QTest::newRow("blanks") << u"   "_s << false << false << false;
        QTest::newRow("filled") << u"Kaboré"_s << false << false << true;
        QTest::newRow("blanks taken as text") << u"  "_s << true << false << true;
        QTest::newRow("empty, blanks taken as text") << QString() << true << false << false;
        QTest::newRow("hidden part of the form") << QString() << false << true << true;
    }
    void requiredFieldsStopTheSubmission()
    {
        QFETCH(QString, texte);
        QFETCH(bool, blancsTexte);
        QFETCH(bool, cache);
        QFETCH(bool, envoye);
        FormDialog dialog(u"Client"_s, 0, u"Enregistrer"_s);
        auto *autre = new TextField(u"Prénom"_s, u"prenom"_s, QString(), &dialog);
        auto *champ = new TextField(u"Nom *"_s, u"nom"_s, texte, &dialog);
        dialog.body()->addWidget(autre);
        dialog.body()->addWidget(champ);
        champ->setRequired(blancsTexte ? TextField::Required::NotEmpty : TextField::Required::NotBlank);
        champ->setVisible(!cache);
        QSignalSpy soumis(&dialog, &FormDialog::submitted);
        dialog.show();
        dialog.submitButton()->click();
        QCOMPARE(soumis.count(), envoye ? 1 : 0);
        QCOMPARE(champ->error(), envoye ? QString() : u"Requis"_s);
        QCOMPARE(autre->error(), QString());
        if (envoye)
            return;
        QTRY_VERIFY(champ->lineEdit()->hasFocus());
        QTest::keyClicks(champ->lineEdit(), u"x"_s);
        QCOMPARE(champ->error(), QString());
    }

    // The dialog's own checks run with the required fields', all of them, so every message shows at once.
    void everyCheckRunsAtOnce()
    {
        FormDialog dialog(u"Client"_s, 0, u"Enregistrer"_s);
        auto *nom = new TextField(u"Nom *"_s, u"nom"_s, QString(), &dialog);
        dialog.body()->addWidget(nom);
        nom->setRequired();
        int verifications = 0;
        bool dateValide = false;
        dialog.addCheck([&] {
            ++verifications;
            return dateValide;
        });
        QSignalSpy soumis(&dialog, &FormDialog::submitted);
        dialog.show();
        dialog.submitButton()->click();
        QCOMPARE(verifications, 1);
        QCOMPARE(nom->error(), u"Requis"_s);
        nom->setText(u"Kaboré"_s);
        dialog.submitButton()->click();
        QCOMPARE(soumis.count(), 0);
        dateValide = true;
        dialog.submitButton()->click();
        QCOMPARE(soumis.count(), 1);
        QCOMPARE(nom->error(), QString());
    }

    // A rule speaks once the field is filled; a field that passes loses its own message, never one the
    // dialog's check put under it.
    void rulesAndTheDialogsMessages()
    {
        FormDialog dialog(u"Compte"_s, 0, u"Enregistrer"_s);
        auto *login = new TextField(u"Login *"_s, u"login"_s, QString(), &dialog);
        auto *mdp = new TextField(u"Mot de passe *"_s, u"mdp"_s, u"abc"_s, &dialog);
        dialog.body()->addWidget(login);
        dialog.body()->addWidget(mdp);
        login->setRequired();
        mdp->setRule([](const QString &t) { return t.size() < 6 ? u"6 caractères minimum"_s : QString(); });
        dialog.addCheck([login] {
            if (login->text().trimmed() != u"pris"_s)
                return true;
            login->setError(u"Login déjà utilisé"_s);
            return false;
        });
        QSignalSpy soumis(&dialog, &FormDialog::submitted);
        dialog.show();
        dialog.submitButton()->click();
        QCOMPARE(login->error(), u"Requis"_s);
        QCOMPARE(mdp->error(), u"6 caractères minimum"_s);
        login->setText(u"pris"_s);
        mdp->setText(u"abcdef"_s);
        dialog.submitButton()->click();
        QCOMPARE(login->error(), u"Login déjà utilisé"_s);
        QCOMPARE(mdp->error(), QString());
        QCOMPARE(soumis.count(), 0);
    }

    // The eye shows the password in clear and hides it again, saying what it will do next; its icon
    // follows the form's convention; a second field can follow the first one's eye.
    void passwordEyeShowsAndHides()
    {
        TextField nouveau(u"Nouveau mot de passe"_s);
        TextField confirmation(u"Confirmer le nouveau mot de passe"_s);
        QToolButton *oeil = nouveau.setPassword(TextField::Eye::OpenWhileHidden, u"les mots de passe"_s);
        confirmation.setPassword(TextField::Eye::CrossedWhileHidden);
        QObject::connect(&nouveau, &TextField::revealedChanged, &confirmation, &TextField::setRevealed);
        QCOMPARE(nouveau.lineEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(oeil->accessibleName(), u"Afficher les mots de passe"_s);
        QCOMPARE(oeil->objectName(), u"passwordButton"_s);
        oeil->click();
        QVERIFY(nouveau.isRevealed());
        QCOMPARE(nouveau.lineEdit()->echoMode(), QLineEdit::Normal);
        QCOMPARE(oeil->accessibleName(), u"Masquer les mots de passe"_s);
        QCOMPARE(confirmation.lineEdit()->echoMode(), QLineEdit::Normal);
        QCOMPARE(confirmation.findChild<QToolButton *>()->accessibleName(), u"Masquer le mot de passe"_s);
        oeil->click();
        QCOMPARE(confirmation.lineEdit()->echoMode(), QLineEdit::Password);
    }

    // The hint shows only while the field has the focus, when its label has floated above the text.
    void hintShowsWhileTheFieldHasTheFocus()
    {
        TextField ip(u"Adresse IP"_s);
        ip.setHint(u"192.168.1.100"_s);
        QCOMPARE(ip.lineEdit()->placeholderText(), QString());
        QFocusEvent entree(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(ip.lineEdit(), &entree);
        QCOMPARE(ip.lineEdit()->placeholderText(), u"192.168.1.100"_s);
        QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(ip.lineEdit(), &sortie);
        QCOMPARE(ip.lineEdit()->placeholderText(), QString());
    }

    // A press anywhere on the row flips its switch, which keeps the row's title as its name.
    void switchRowFlipsWhenPressedAnywhere()
    {
        SwitchRow ligne(u"Tables numérotées"_s, u"Plan de salle"_s, false, Qt::darkGreen);
        ligne.resize(400, 60);
        ligne.show();
        QSignalSpy bascule(ligne.interrupteur(), &QCheckBox::toggled);
        QTest::mouseClick(&ligne, Qt::LeftButton, {}, QPoint(20, 30));
        QVERIFY(ligne.isChecked());
        ligne.interrupteur()->click();
        QVERIFY(!ligne.isChecked());
        QCOMPARE(bascule.count(), 2);
        QCOMPARE(ligne.interrupteur()->accessibleName(), u"Tables numérotées"_s);
        ligne.setSubtitle(u"Pas de tables fixes"_s);
        QCOMPARE(ligne.subtitle(), u"Pas de tables fixes"_s);
    }

    void dateFieldShowsItsDateAndCanBeRequired()
    {
        FormDialog dialog(u"Séjour"_s, 0, u"Enregistrer"_s);
        auto *entree = new DateField(u"Date d'entrée *"_s, QDate(2020, 1, 1), QDate(2030, 12, 31), &dialog);
        dialog.body()->addWidget(entree);
        entree->setRequired();
        QSignalSpy soumis(&dialog, &FormDialog::submitted);
        dialog.show();
        dialog.submitButton()->click();
        QCOMPARE(entree->error(), u"Requis"_s);
        entree->setDate(QDate(2026, 3, 10));
        QCOMPARE(entree->text(), u"10/03/2026"_s);
        QCOMPARE(entree->error(), QString());
        dialog.submitButton()->click();
        QCOMPARE(soumis.count(), 1);
    }

    // Nothing is typed in a date: a click on its text, on the outline around it or on its calendar button
    // opens the calendar, and the date taken there shows in the field.
    void dateFieldOpensItsCalendarWhereverClicked_data()
    {
        QTest::addColumn<QString>("ou");
        QTest::newRow("text") << u"text"_s;
        QTest::newRow("outline") << u"outline"_s;
        QTest::newRow("calendar button") << u"button"_s;
    }
    void dateFieldOpensItsCalendarWhereverClicked()
    {
        QFETCH(QString, ou);
        QWidget fenetre;
        auto *colonne = new QVBoxLayout(&fenetre);
        auto *sortie = new DateField(u"Date de sortie"_s, QDate(2000, 1, 1), QDate(2099, 1, 1), &fenetre);
        colonne->addWidget(sortie);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QSignalSpy pris(sortie, &DateField::picked);
        // The calendar runs its own loop: it is answered from a timer, the day taken as a user would.
        QTimer repondre;
        repondre.setInterval(0);
        connect(&repondre, &QTimer::timeout, [&repondre] {
            auto *choix = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (auto *calendrier = choix ? choix->findChild<QCalendarWidget *>() : nullptr) {
                calendrier->setSelectedDate(QDate(2026, 3, 12));
                repondre.stop();
                choix->accept();
            }
        });
        repondre.start();
        QWidget *boite = sortie->lineEdit()->parentWidget();
        if (ou == u"text")
            QTest::mouseClick(sortie->lineEdit(), Qt::LeftButton);
        else if (ou == u"outline")
            QTest::mouseClick(boite, Qt::LeftButton, {}, QPoint(3, boite->height() / 2));
        else
            sortie->findChild<QToolButton *>()->click();
        QTRY_COMPARE(pris.count(), 1);
        QCOMPARE(pris.at(0).at(0).toDate(), QDate(2026, 3, 12));
        QCOMPARE(sortie->text(), u"12/03/2026"_s);
    }

    // A moment is picked as a day, then its hour and minute, from a click on its box or a key; a picker
    // closed without a choice leaves the moment as it was.
    void dateTimeFieldPicksADayThenItsTime_data()
    {
        QTest::addColumn<QString>("par");
        QTest::addColumn<bool>("heureChoisie");
        QTest::addColumn<QString>("texte");
        QTest::newRow("click") << u"click"_s << true << u"12 mars 2026  16:45"_s;
        QTest::newRow("Return") << u"return"_s << true << u"12 mars 2026  16:45"_s;
        QTest::newRow("time not chosen") << u"click"_s << false << u"2 mars 2026  14:00"_s;
    }
    void dateTimeFieldPicksADayThenItsTime()
    {
        QFETCH(QString, par);
        QFETCH(bool, heureChoisie);
        QFETCH(QString, texte);
        QWidget fenetre;
        auto *colonne = new QVBoxLayout(&fenetre);
        auto *debut = new DateHeureField(u"Début"_s, &fenetre);
        debut->setRange(QDate(2026, 3, 1), QDate(2027, 3, 1));
        debut->setMoment(QDateTime(QDate(2026, 3, 2), QTime(14, 0)));
        colonne->addWidget(debut);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QSignalSpy pris(debut, &DateHeureField::picked);
        // Each picker runs its own loop: they are answered from a timer, in turn.
        int ouverts = 0;
        QTimer repondre;
        repondre.setInterval(0);
        connect(&repondre, &QTimer::timeout, [&] {
            auto *choix = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!choix || !choix->isVisible() || choix->property("repondu").isValid())
                return;
            choix->setProperty("repondu", true);
            ++ouverts;
            if (auto *calendrier = choix->findChild<QCalendarWidget *>()) {
                QCOMPARE(calendrier->selectedDate(), QDate(2026, 3, 2));
                calendrier->setSelectedDate(QDate(2026, 3, 12));
                choix->accept();
            } else if (auto *heure = choix->findChild<QTimeEdit *>()) {
                QCOMPARE(heure->time(), QTime(14, 0));
                heure->setTime(QTime(16, 45, 30));
                heureChoisie ? choix->accept() : choix->reject();
                repondre.stop();
            }
        });
        repondre.start();
        if (par == u"click")
            QTest::mouseClick(debut, Qt::LeftButton);
        else
            QTest::keyClick(debut, Qt::Key_Return);
        QTRY_COMPARE(ouverts, 2);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(debut->text(), texte);
        QCOMPARE(pris.count(), heureChoisie ? 1 : 0);
        if (heureChoisie)
            QCOMPARE(debut->moment(), QDateTime(QDate(2026, 3, 12), QTime(16, 45)));
    }

    // Green with the success text; red with the server's reason, or the screen's own text without one.
    void outcomeSaysWhatHappened_data()
    {
        QTest::addColumn<bool>("succes");
        QTest::addColumn<std::optional<QString>>("raison");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("genre");
        QTest::newRow("done") << true << std::optional<QString>() << u"Règlement enregistré"_s
                              << int(MessageBar::Success);
        QTest::newRow("refused with a reason") << false << std::optional(u"Montant invalide"_s)
                                               << u"Montant invalide"_s << int(MessageBar::Failure);
        QTest::newRow("refused, blank reason")
            << false << std::optional(u"  "_s) << u"Erreur"_s << int(MessageBar::Failure);
        QTest::newRow("refused without one")
            << false << std::optional<QString>() << u"Erreur"_s << int(MessageBar::Failure);
    }
    void outcomeSaysWhatHappened()
    {
        QFETCH(bool, succes);
        QFETCH(std::optional<QString>, raison);
        QFETCH(QString, texte);
        QFETCH(int, genre);
        QWidget fenetre;
        fenetre.resize(400, 300);
        Api::Resultat resultat;
        resultat.success = succes;
        resultat.message = raison;
        MessageBar *barre =
            MessageBar::showOutcome(&fenetre, resultat, u"Règlement enregistré"_s, u"Erreur"_s);
        QCOMPARE(barre->text(), texte);
        QCOMPARE(barre->background(), MessageBar::colorOf(MessageBar::Kind(genre)));
        barre = MessageBar::showOutcome(&fenetre, succes, u"Fait"_s, u"Raté"_s);
        QCOMPARE(barre->text(), succes ? u"Fait"_s : u"Raté"_s);
    }
};

QTEST_MAIN(FormKitTest)
#include "form_kit_test.moc"
