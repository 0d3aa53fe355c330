// The receivables tab against the fake server: its filters and figures, the cards, the settlement and
// who may make it, and a read that fails.
#include "base/formatters.h"
#include "screens/caisse/creances/creance_card_delegate.h"
#include "screens/caisse/creances/creances_tab.h"
#include "screens/caisse/creances/regler_dialog.h"
#include "support/money_hotel.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/filter_chips.h"
#include "widgets/kpi_figure.h"
#include "widgets/message_bar.h"
#include "widgets/money_field.h"
#include "widgets/tab_page.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
QJsonObject creance(int id, const QString &statut, double total, double regle, const QJsonObject &extra = {})
{
    QJsonObject row{{u"id"_s, id},
                    {u"service"_s, u"hebergement"_s},
                    {u"client_nom"_s, u"Kouassi Aya"_s},
                    {u"client_identite"_s, u"CNI 0042"_s},
                    {u"montant_total"_s, total},
                    {u"montant_regle"_s, regle},
                    {u"statut"_s, statut},
                    {u"created_at"_s, u"2026-03-05 10:30:00"_s}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

const QJsonArray troisCreances{creance(1, u"en_attente"_s, 10000, 0), creance(2, u"partiel"_s, 8000, 3000),
                               creance(3, u"solde"_s, 7000, 7000)};

// A session signed in with a role as the server sends it.
void signIn(SignedInSession &s, const QString &role)
{
    s.server.on(
        u"login.php"_s,
        FakeReply::json(QJsonObject{
            {u"status"_s, u"success"_s}, {u"role"_s, role}, {u"token"_s, u"t0k"_s}, {u"hotel_id"_s, 1}}));
    QVERIFY(QCoro::waitFor(s.auth.connecter(u"agent"_s, u"pw"_s)).value(u"success"_s).toBool());
}

CardListView *liste(CreancesTab &tab)
{
    return tab.findChild<CardListView *>(u"listeCreances"_s);
}

// Opens the settlement of the card at row through the keyboard, as a user of the list would.
ReglerDialog *ouvrirReglement(CreancesTab &tab, int row)
{
    CardListView *view = liste(tab);
    view->setCurrentIndex(view->model()->index(row, 0));
    QTest::keyClick(view, Qt::Key_Return);
    return tab.findChild<ReglerDialog *>();
}

// A receivable of 50 000 (or total) of which 20 000 are settled, and the others given, on a server that
// keeps settlements, its settlement going wrong as panne says; the tab on screen, its list read.
struct Guichet
{
    explicit Guichet(MoneyHotel::Panne panne, double total = 50000, const QJsonArray &autres = {})
    {
        serveur.creances = QJsonArray{creance(5, u"partiel"_s, total, 20000)};
        for (const QJsonValue &c : autres)
            serveur.creances.append(c);
        serveur.panne(u"regler_creance.php"_s, panne);
        tab.show();
        [&] { QTRY_COMPARE(tab.page()->state(), TabPage::State::Content); }();
    }

    // The receivable's settled amount on the server.
    double regle(int id) const
    {
        for (const QJsonValue &c : serveur.creances)
            if (c[u"id"_s].toInt() == id)
                return c[u"montant_regle"_s].toDouble();
        return -1;
    }

    TestClock horloge;
    SignedInSession s;
    MoneyHotel serveur{s.server};
    CreancesTab tab{s.auth};
};
} // namespace

class CreancesTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerFiguresOverTheLoadedList_data()
    {
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<double>("restant");
        QTest::addColumn<QColor>("couleurRestant");
        QTest::addColumn<QString>("enAttente");
        QTest::addColumn<bool>("enAttenteRouge");
        QTest::newRow("pending, partial and settled")
            << troisCreances << 15000.0 << AppTheme::negative() << u"1 créance(s)"_s << true;
        QTest::newRow("settled only") << QJsonArray{creance(3, u"solde"_s, 7000, 7000)} << 0.0
                                      << AppTheme::positive() << u"0 créance(s)"_s << false;
        QTest::newRow("none") << QJsonArray{} << 0.0 << AppTheme::positive() << u"0 créance(s)"_s << false;
    }
    void headerFiguresOverTheLoadedList()
    {
        QFETCH(QJsonArray, rows);
        QFETCH(double, restant);
        QFETCH(QColor, couleurRestant);
        QFETCH(QString, enAttente);
        QFETCH(bool, enAttenteRouge);
        SignedInSession s;
        s.server.on(u"get_creances.php"_s, FakeReply::success(rows));
        CreancesTab tab(s.auth);
        QTRY_VERIFY(tab.page()->state() != TabPage::State::Loading);
        QCOMPARE(tab.page()->state(), rows.isEmpty() ? TabPage::State::Empty : TabPage::State::Content);

        auto *total = tab.findChild<KpiFigure *>(u"totalRestant"_s);
        auto *attente = tab.findChild<KpiFigure *>(u"enAttente"_s);
        QCOMPARE(total->value(), Formatters::montant(restant));
        QCOMPARE(total->valueColor(), couleurRestant);
        QCOMPARE(attente->value(), enAttente);
        QCOMPARE(attente->valueColor() == AppTheme::negative(), enAttenteRouge);
    }

    // A chip reloads with its status, even when it is already the chosen one; "Toutes" sends none.
    void chipsReloadWithTheirStatus()
    {
        SignedInSession s;
        s.server.on(u"get_creances.php"_s, FakeReply::success(troisCreances));
        CreancesTab tab(s.auth);
        QTRY_COMPARE(tab.page()->state(), TabPage::State::Content);
        auto *filtres = tab.findChild<FilterChips *>(u"filtresStatut"_s);

        filtres->chip(u"en_attente"_s)->click();
        QCOMPARE(tab.page()->state(), TabPage::State::Loading);
        QTRY_COMPARE(s.server.count(u"get_creances.php"_s), 2);
        filtres->chip(u"en_attente"_s)->click();
        QTRY_COMPARE(s.server.count(u"get_creances.php"_s), 3);
        filtres->chip(QString())->click();
        QTRY_COMPARE(s.server.count(u"get_creances.php"_s), 4);

        const auto requests = s.server.requestsTo(u"get_creances.php"_s);
        QVERIFY(!requests[0].query.hasQueryItem(u"statut"_s));
        QCOMPARE(requests[1].query.queryItemValue(u"statut"_s), u"en_attente"_s);
        QCOMPARE(requests[2].query.queryItemValue(u"statut"_s), u"en_attente"_s);
        QVERIFY(!requests[3].query.hasQueryItem(u"statut"_s));
    }

    void cardTexts_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QStringList>("client");
        QTest::addColumn<QStringList>("montants");
        QTest::addColumn<QList<QColor>>("couleurs");
        QTest::addColumn<QColor>("bordure");
        const QColor texte = AppTheme::current().text;
        QTest::newRow("partial, authorised")
            << creance(1, u"partiel"_s, 50000, 20000, {{u"autorise_par"_s, u"M. Diallo"_s}})
            << QStringList{u"Kouassi Aya"_s, u"CNI 0042"_s, u"Autorisé par M. Diallo"_s}
            << QStringList{Formatters::montant(50000), u"Restant : "_s + Formatters::montant(30000),
                           u"Réglé : "_s + Formatters::montant(20000)}
            << QList<QColor>{texte, AppTheme::pending(), AppTheme::positive()}
            << AppTheme::tint(AppTheme::pending(), 0.3);
        QTest::newRow("pending, nothing settled, no identity")
            << creance(2, u"en_attente"_s, 10000, 0, {{u"client_identite"_s, QString()}})
            << QStringList{u"Kouassi Aya"_s}
            << QStringList{Formatters::montant(10000), u"Restant : "_s + Formatters::montant(10000)}
            << QList<QColor>{texte, AppTheme::negative()} << AppTheme::tint(AppTheme::negative(), 0.3);
        QTest::newRow("settled") << creance(3, u"solde"_s, 7000, 7000)
                                 << QStringList{u"Kouassi Aya"_s, u"CNI 0042"_s}
                                 << QStringList{Formatters::montant(7000)} << QList<QColor>{texte}
                                 << AppTheme::current().border;
    }
    void cardTexts()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QStringList, client);
        QFETCH(QStringList, montants);
        QFETCH(QList<QColor>, couleurs);
        QFETCH(QColor, bordure);
        const Creance c = Creance::fromJson(row);
        QCOMPARE(CreanceCardDelegate::lignesClient(c), client);
        QStringList textes;
        QList<QColor> teintes;
        for (const auto &[texte, couleur] : CreanceCardDelegate::lignesMontants(c)) {
            textes.append(texte);
            teintes.append(couleur);
        }
        QCOMPARE(textes, montants);
        QCOMPARE(teintes, couleurs);

        RecordTableModel<Creance> model({{u"Créance"_s, [](const Creance &r) { return r.clientNom; }}});
        model.setRecords({c});
        CreanceCardDelegate delegate(model, true);
        QCOMPARE(delegate.borderColor(model.index(0, 0)), bordure);
        QCOMPARE(delegate.buttons(QRect(0, 0, 400, 200), model.index(0, 0)).size(),
                 c.statut == u"solde" ? 0 : 1);
        QCOMPARE(c.serviceLabel(), u"Hébergement"_s);
    }

    void labelsOfStatusAndDepartment()
    {
        Creance c;
        c.service = u"salle_conference"_s;
        QCOMPARE(c.serviceLabel(), u"Salle conf."_s);
        QCOMPARE(c.statutLabel(), u"En attente"_s);
        c.service = u"restaurant"_s;
        c.statut = u"litige"_s;
        QCOMPARE(c.serviceLabel(), u"restaurant"_s);
        QCOMPARE(c.statutLabel(), u"litige"_s);
        QCOMPARE(CreanceCardDelegate::couleurStatut(c.statut), AppTheme::current().mutedText);
    }

    // The amount is offered as what is left, exactly, and accepted only above 0 and up to it: a remainder
    // with cents, even under half a franc, can be settled.
    void settlementAmount_data()
    {
        QTest::addColumn<double>("regle");
        QTest::addColumn<QString>("prefill");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("error");
        const QString depasse = u"Le montant dépasse le restant dû (%1)"_s;
        QTest::newRow("the remainder") << 20000.0 << u"30000"_s << u"30000"_s << true << QString();
        QTest::newRow("part of it, French groups")
            << 20000.0 << u"30000"_s << u"12 500"_s << true << QString();
        QTest::newRow("above the remainder")
            << 20000.0 << u"30000"_s << u"30001"_s << false << depasse.arg(Formatters::montant(30000));
        QTest::newRow("zero") << 20000.0 << u"30000"_s << u"0"_s << false << QString();
        QTest::newRow("cleared") << 20000.0 << u"30000"_s << QString() << false << QString();
        QTest::newRow("not a number") << 20000.0 << u"30000"_s << u"abc"_s << false << u"Montant invalide"_s;
        QTest::newRow("negative") << 20000.0 << u"30000"_s << u"-5"_s << false << u"Montant invalide"_s;
        QTest::newRow("half a franc") << 48749.5 << u"1250.5"_s << u"1250.5"_s << true << QString();
        QTest::newRow("half a franc, rounded up")
            << 48749.5 << u"1250.5"_s << u"1251"_s << false << depasse.arg(u"1250,5 FCFA"_s);
        QTest::newRow("under half a franc") << 49999.6 << u"0.4"_s << u"0.4"_s << true << QString();
    }
    void settlementAmount()
    {
        QFETCH(double, regle);
        QFETCH(QString, prefill);
        QFETCH(QString, typed);
        QFETCH(bool, allowed);
        QFETCH(QString, error);
        SignedInSession s;
        MoneyHotel serveur(s.server);
        serveur.creances = QJsonArray{creance(7, u"partiel"_s, 50000, regle)};
        CreancesService service(s.auth);
        ReglerDialog dialog(Creance::fromJson(creance(7, u"partiel"_s, 50000, regle)), service);
        QCOMPARE(dialog.montant()->text(), prefill);
        QVERIFY(dialog.submitButton()->isEnabled());
        dialog.montant()->setText(typed);
        QCOMPARE(dialog.submitButton()->isEnabled(), allowed);
        QCOMPARE(dialog.montant()->error(), error);
        dialog.submitButton()->click();
        QTRY_VERIFY(!dialog.isBusy());
        QCOMPARE(s.server.count(u"regler_creance.php"_s), allowed ? 1 : 0);
    }

    void settlementByTransferReloadsSilently()
    {
        SignedInSession s;
        s.server.on(u"get_creances.php"_s,
                    FakeReply::success(QJsonArray{creance(5, u"partiel"_s, 50000, 20000)}));
        s.server.on(u"regler_creance.php"_s,
                    FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}, {u"message"_s, u"OK"_s}}));
        CreancesTab tab(s.auth);
        tab.show();
        QTRY_COMPARE(tab.page()->state(), TabPage::State::Content);
        QList<TabPage::State> states;
        connect(tab.page(), &TabPage::stateChanged, this, [&](TabPage::State st) { states.append(st); });

        ReglerDialog *dialog = ouvrirReglement(tab, 0);
        QVERIFY(dialog);
        QCOMPARE(dialog->mode(), u"especes"_s);
        dialog->montant()->setText(u"12 500"_s);
        dialog->findChild<FilterChips *>(u"modesReglement"_s)->chip(u"virement"_s)->click();
        QCOMPARE(dialog->mode(), u"virement"_s);
        dialog->submitButton()->click();

        // Read when the tab opens, before the settlement is sent, and again once it is recorded.
        QTRY_COMPARE(s.server.count(u"get_creances.php"_s), 3);
        QCOMPARE(s.server.requestsTo(u"regler_creance.php"_s).at(0).body,
                 QByteArray(R"({"creance_id":5,"montant":12500.0,"mode_reglement":"virement"})"));
        QTRY_VERIFY(!tab.findChild<ReglerDialog *>());
        QCOMPARE(messageShown(&tab), u"Règlement enregistré"_s);
        QCOMPARE(MessageBar::current(&tab)->background(), MessageBar::colorOf(MessageBar::Success));
        QTRY_COMPARE(states, QList<TabPage::State>{TabPage::State::Content}); // no loading indicator
    }

    // A refused settlement, or one the server evidently did not record, closes the dialog all the same,
    // says why and shows the list as the server holds it.
    void refusedSettlement_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("server's message")
            << FakeReply::error(u"Créance déjà soldée"_s) << u"Créance déjà soldée"_s;
        QTest::newRow("no message") << FakeReply::json(QJsonObject{{u"status"_s, u"error"_s}}) << u"Erreur"_s;
        QTest::newRow("error page, and nothing settled on the server")
            << FakeReply::html(500) << Api::WriteText::absent;
    }
    void refusedSettlement()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, message);
        SignedInSession s;
        s.server.on(u"get_creances.php"_s, FakeReply::success(troisCreances));
        s.server.on(u"regler_creance.php"_s, reply);
        CreancesTab tab(s.auth);
        tab.show();
        QTRY_COMPARE(tab.page()->state(), TabPage::State::Content);
        ReglerDialog *dialog = ouvrirReglement(tab, 0);
        QVERIFY(dialog);
        dialog->submitButton()->click();
        QTRY_VERIFY(!tab.findChild<ReglerDialog *>());
        QCOMPARE(messageShown(&tab), message);
        QCOMPARE(MessageBar::current(&tab)->background(), MessageBar::colorOf(MessageBar::Failure));
        QTRY_COMPARE(tab.creances().size(), 3);
        QCOMPARE(s.server.count(u"regler_creance.php"_s), 1);
    }

    // The settlement answered after the time-out, cut off after or before the server recorded it, or
    // refused, with the dialog closed and opened again or not: the receivable is settled once, and
    // "Règlement enregistré" is said only once it is.
    void settlementOnceWhateverBecomesOfItsReply_data() { MoneyHotel::lignesPannesEtReouverture(); }
    void settlementOnceWhateverBecomesOfItsReply()
    {
        QFETCH(MoneyHotel::Panne, panne);
        QFETCH(bool, rouvrir);
        Guichet g(panne);
        TestClock &horloge = g.horloge;
        MoneyHotel &serveur = g.serveur;
        CreancesTab &tab = g.tab;
        for (int tentative = 0; tentative < 3 && messageShown(&tab) != u"Règlement enregistré"_s;
             ++tentative) {
            QPointer<ReglerDialog> dialog = tab.findChild<ReglerDialog *>();
            if (dialog && !dialog->isVisible()) // closed after the last attempt, and on its way out
                QTRY_VERIFY(!dialog);
            if (dialog && rouvrir) {
                dialog->reject();
                QTRY_VERIFY(!tab.findChild<ReglerDialog *>());
                dialog = nullptr;
            }
            if (!dialog) {
                QTRY_COMPARE(tab.page()->state(), TabPage::State::Content);
                dialog = ouvrirReglement(tab, 0);
                QVERIFY(dialog);
                dialog->montant()->setText(u"10000"_s);
            }
            // Each attempt comes once the server could have finished the one before.
            horloge.advance(120);
            dialog->submitButton()->click();
            // Done or not, the dialog closes (and goes) unless the outcome is unknown.
            QTRY_VERIFY_WITH_TIMEOUT(
                !dialog || !dialog->isVisible() || (!dialog->isBusy() && dialog->aVerifier()), 10000);
        }
        QCOMPARE(messageShown(&tab), u"Règlement enregistré"_s);
        QCOMPARE(serveur.creances.at(0)[u"montant_regle"_s].toDouble(), 30000.0);
    }

    // A settlement whose reply was lost and which the server does not show yet: "Vérifier" says nothing
    // was recorded only once the server could have finished; sooner, it stays unknown and settles nothing.
    void checkedSettlementSaysAbsentOnlyOnceItCouldTell_data() { MoneyHotel::lignesVerification(); }
    void checkedSettlementSaysAbsentOnlyOnceItCouldTell()
    {
        QFETCH(MoneyHotel::Panne, panne);
        QFETCH(int, attente);
        QFETCH(int, issue);
        Guichet g(panne);
        TestClock &horloge = g.horloge;
        MoneyHotel &serveur = g.serveur;
        CreancesTab &tab = g.tab;
        QPointer<ReglerDialog> dialog = ouvrirReglement(tab, 0);
        dialog->montant()->setText(u"10000"_s);
        dialog->submitButton()->click();
        QTRY_VERIFY(dialog->aVerifier() && !dialog->isBusy());
        QCOMPARE(messageShown(dialog), Api::WriteText::tooSoon);

        horloge.advance(attente);
        serveur.finirLesEcrituresLentes();
        dialog->submitButton()->click();
        QTRY_VERIFY(!dialog || !dialog->isBusy());
        switch (Api::WriteOutcome::Kind(issue)) {
        case Api::WriteOutcome::Kind::Unknown:
            QVERIFY(dialog && dialog->isVisible());
            QCOMPARE(dialog->submitButton()->text(), u"Vérifier"_s);
            QCOMPARE(messageShown(dialog), Api::WriteText::tooSoon);
            QCOMPARE(serveur.creances.at(0)[u"montant_regle"_s].toDouble(), 20000.0);
            break;
        case Api::WriteOutcome::Kind::NotDone:
            // Evidently not recorded: said so, and the settlement may be made again, once.
            QTRY_VERIFY(!tab.findChild<ReglerDialog *>());
            QCOMPARE(messageShown(&tab), Api::WriteText::absent);
            QTRY_COMPARE(tab.page()->state(), TabPage::State::Content);
            dialog = ouvrirReglement(tab, 0);
            dialog->montant()->setText(u"10000"_s);
            dialog->submitButton()->click();
            QTRY_COMPARE(messageShown(&tab), u"Règlement enregistré"_s);
            QCOMPARE(serveur.creances.at(0)[u"montant_regle"_s].toDouble(), 30000.0);
            break;
        case Api::WriteOutcome::Kind::Done:
            QTRY_COMPARE(messageShown(&tab), u"Règlement enregistré"_s);
            QCOMPARE(serveur.creances.at(0)[u"montant_regle"_s].toDouble(), 30000.0);
            break;
        }
        QCOMPARE(g.s.server.count(u"regler_creance.php"_s),
                 issue == int(Api::WriteOutcome::Kind::NotDone) ? 2 : 1);
    }

    // A lost reply whose read-back fails keeps the dialog open on "Vérifier", which settles nothing.
    void unknownSettlementOffersACheck()
    {
        SignedInSession s;
        MoneyHotel serveur(s.server);
        serveur.creances = QJsonArray{creance(5, u"partiel"_s, 50000, 20000)};
        serveur.panne(u"regler_creance.php"_s, MoneyHotel::Panne::Coupee);
        serveur.relectureEnPanne(u"regler_creance.php"_s, 1, u"get_creances.php"_s, 1);
        CreancesTab tab(s.auth);
        tab.show();
        QTRY_COMPARE(tab.page()->state(), TabPage::State::Content);
        ReglerDialog *dialog = ouvrirReglement(tab, 0);
        dialog->submitButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->aVerifier(), 10000);
        QTRY_VERIFY(!dialog->isBusy());
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->submitButton()->text(), u"Vérifier"_s);
        QVERIFY(!dialog->montant()->isEnabled());
        dialog->submitButton()->click();
        QTRY_VERIFY(!tab.findChild<ReglerDialog *>());
        QCOMPARE(messageShown(&tab), u"Règlement enregistré"_s);
        QCOMPARE(s.server.count(u"regler_creance.php"_s), 1);
    }

    // 30 000 in cash is settled on a receivable of 80 000 with 20 000 settled, and its reply lost: found
    // recorded later, found absent once the server could have finished, or left unknown while the
    // receivables cannot be read; the dialog is put away. Then the same settlement is pressed again, or
    // 20 000 by Mobile Money, or another receivable's. Each instalment reaches the server once, none is
    // lost, and "Règlement enregistré" is said only of one that was made.
    void aLaterInstalmentIsNeverTakenForAnEarlierOne_data()
    {
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QString>("ensuite");
        for (const char *avant : {"found", "absent", "unknown"})
            for (const char *ensuite : {"same", "other amount and mode", "other receivable"})
                QTest::addRow("%s, %s", avant, ensuite)
                    << QString::fromUtf8(avant) << QString::fromUtf8(ensuite);
    }
    void aLaterInstalmentIsNeverTakenForAnEarlierOne()
    {
        QFETCH(QString, avant);
        QFETCH(QString, ensuite);
        const bool autreCreance = ensuite == u"other receivable";
        const bool autreMontant = ensuite == u"other amount and mode";
        Guichet g(avant == u"absent" ? MoneyHotel::Panne::CoupeeAvant : MoneyHotel::Panne::Coupee, 80000,
                  {creance(6, u"en_attente"_s, 10000, 0)});
        const QString regler = u"regler_creance.php"_s;
        // Found: the read right after the write fails, the next one shows it. Unknown: the next one of
        // this receivable's fails too.
        if (avant != u"absent")
            g.serveur.relectureEnPanne(regler, 1, u"get_creances.php"_s,
                                       avant == u"unknown" && !autreCreance ? 2 : 1);
        QPointer<ReglerDialog> dialog = ouvrirReglement(g.tab, 0);
        dialog->montant()->setText(u"30000"_s);
        dialog->submitButton()->click();
        QTRY_VERIFY(dialog->aVerifier() && !dialog->isBusy());
        dialog->reject(); // "Annuler": the settlement stays unknown, the dialog goes
        QTRY_VERIFY(!dialog);
        g.horloge.advance(120);

        dialog = ouvrirReglement(g.tab, autreCreance ? 1 : 0);
        dialog->montant()->setText(autreCreance ? u"10000"_s : autreMontant ? u"20000"_s : u"30000"_s);
        if (autreMontant)
            dialog->findChild<FilterChips *>(u"modesReglement"_s)->chip(u"mobile_money"_s)->click();
        const auto appuyer = [&] {
            dialog->submitButton()->click();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isBusy(), 10000);
        };
        appuyer();

        const bool matinEnregistre = avant != u"absent";
        const auto fini = [&](double regle5, int envois) {
            QTRY_VERIFY(!g.tab.findChild<ReglerDialog *>());
            QVERIFY(messageShown(&g.tab).startsWith(u"Règlement enregistré"_s));
            QCOMPARE(g.regle(5), regle5);
            QCOMPARE(g.s.server.count(regler), envois);
        };
        if (autreCreance) {
            // Another receivable, another settlement: it goes at once.
            fini(matinEnregistre ? 50000 : 20000, 2);
            QCOMPARE(g.regle(6), 10000.0);
            // The list read again after it settles the first one on receivable 5, said beside it.
            const QString premier = u"le règlement de %1 en Espèces"_s.arg(Formatters::montant(30000));
            if (avant != u"unknown")
                QTRY_COMPARE(messageShown(&g.tab),
                             u"Règlement enregistré. "_s + (matinEnregistre
                                                                ? Api::WriteText::settledRecorded(premier)
                                                                : Api::WriteText::settledAbsent(premier)));
            return;
        }
        if (avant == u"absent") {
            fini(autreMontant ? 40000 : 50000, 2);
            return;
        }
        if (avant == u"unknown") {
            // Nothing is sent while the first stays unknown; "Vérifier" looks again once it can be read.
            QVERIFY(dialog && dialog->aVerifier());
            // The same settlement on the receivable as it was shown is the first one retried; another one
            // is told which settlement waits to be checked.
            QVERIFY(messageShown(dialog).startsWith(
                autreMontant ? Api::WriteText::heldBy(
                                   u"le règlement de %1 en Espèces"_s.arg(Formatters::montant(30000)))
                             : u"Résultat inconnu"_s));
            QCOMPARE(g.s.server.count(regler), 1);
            appuyer();
        }
        if (!autreMontant) {
            // The same settlement: the one found is this one.
            fini(50000, 1);
            return;
        }
        // Another settlement: the first is said recorded, with its amount and mode, this one not sent, and
        // what is left read again; the next press sends this one.
        QVERIFY(dialog && dialog->isVisible() && !dialog->aVerifier());
        QCOMPARE(messageColoured(dialog),
                 u"orange|"_s +
                     Api::WriteText::earlierMadeOf(u"le règlement de "_s + Formatters::montant(30000) +
                                                   u" en Espèces"_s) +
                     u" Restant dû : "_s + Formatters::montant(30000) + u'.');
        QCOMPARE(dialog->findChild<QLabel *>(u"restantCreance"_s)->text(),
                 u"Restant : "_s + Formatters::montant(30000));
        QCOMPARE(g.regle(5), 50000.0);
        QCOMPARE(g.s.server.count(regler), 1);
        QVERIFY(dialog->montant()->isEnabled());
        appuyer();
        fini(70000, 2);
    }

    // The same first settlement of 30 000 in cash, its reply lost, the dialog put away; then the desk
    // refreshes the list before the next settlement. That read settles the first one and says so once:
    // recorded, the card shows what is left and the next settlement, of the same amount and mode or not, is
    // a new instalment and reaches the server; not recorded, the desk is told it may be made again.
    void aRefreshThatShowsTheEarlierInstalmentSettlesIt_data()
    {
        QTest::addColumn<bool>("enregistre");
        QTest::addColumn<bool>("autreMontant");
        QTest::addColumn<double>("regle"); // settled on the server at the end
        QTest::newRow("recorded, the same amount and mode") << true << false << 80000.0;
        QTest::newRow("recorded, another amount and mode") << true << true << 70000.0;
        QTest::newRow("not recorded, the same amount and mode") << false << false << 50000.0;
        QTest::newRow("not recorded, another amount and mode") << false << true << 40000.0;
    }
    void aRefreshThatShowsTheEarlierInstalmentSettlesIt()
    {
        QFETCH(bool, enregistre);
        QFETCH(bool, autreMontant);
        Guichet g(enregistre ? MoneyHotel::Panne::Coupee : MoneyHotel::Panne::CoupeeAvant, 80000);
        const QString regler = u"regler_creance.php"_s;
        g.serveur.relectureEnPanne(regler, 1, u"get_creances.php"_s, 1);
        QPointer<ReglerDialog> dialog = ouvrirReglement(g.tab, 0);
        dialog->montant()->setText(u"30000"_s);
        dialog->submitButton()->click();
        QTRY_VERIFY(dialog->aVerifier() && !dialog->isBusy());
        dialog->reject();
        QTRY_VERIFY(!dialog);
        g.horloge.advance(120);

        g.tab.page()->refreshAction()->trigger(); // "Actualiser"
        QTRY_COMPARE(g.tab.page()->state(), TabPage::State::Content);
        const QString premier = u"le règlement de %1 en Espèces"_s.arg(Formatters::montant(30000));
        QTRY_COMPARE(messageColoured(&g.tab), enregistre
                                                  ? u"vert|"_s + Api::WriteText::settledRecorded(premier)
                                                  : u"orange|"_s + Api::WriteText::settledAbsent(premier));
        const double restant = enregistre ? 30000 : 60000;
        QTRY_COMPARE(g.tab.creances().at(0).restant(), restant);
        QCOMPARE(g.s.server.count(regler), 1);

        dialog = ouvrirReglement(g.tab, 0);
        QCOMPARE(dialog->montant()->text(), ReglerDialog::texteMontant(restant));
        dialog->montant()->setText(autreMontant ? u"20000"_s : u"30000"_s);
        if (autreMontant)
            dialog->findChild<FilterChips *>(u"modesReglement"_s)->chip(u"mobile_money"_s)->click();
        dialog->submitButton()->click();
        QTRY_VERIFY(!g.tab.findChild<ReglerDialog *>());
        QCOMPARE(messageShown(&g.tab), u"Règlement enregistré"_s);
        QCOMPARE(g.s.server.count(regler), 2);
        QTEST(g.regle(5), "regle");
    }

    void rightToSettlePerRole_data()
    {
        QTest::addColumn<QString>("serverRole");
        QTest::addColumn<bool>("settles");
        QTest::newRow("accountant") << u"comptable"_s << true;
        QTest::newRow("cashier") << u"caissier"_s << false;
        QTest::newRow("receptionist") << u"receptionniste"_s << false;
        QTest::newRow("ADMIN in capitals") << u"ADMIN"_s << true;
        QTest::newRow("super admin") << u"super_admin"_s << true;
        QTest::newRow("director") << u"directeur"_s << true;
        QTest::newRow("waiter") << u"serveur"_s << false;
    }
    void rightToSettlePerRole()
    {
        QFETCH(QString, serverRole);
        QFETCH(bool, settles);
        SignedInSession s;
        signIn(s, serverRole);
        s.server.on(u"get_creances.php"_s, FakeReply::success(troisCreances));
        QCOMPARE(CreancesTab::peutRegler(s.auth), settles);

        CreancesTab tab(s.auth);
        tab.show();
        QTRY_COMPARE(tab.page()->state(), TabPage::State::Content);
        QCOMPARE(ouvrirReglement(tab, 0) != nullptr, settles); // a pending receivable
        // Restored at the next start, the right stays the same.
        AuthService next;
        next.chargerSession();
        QCOMPARE(CreancesTab::peutRegler(next), settles);
    }

    void noSessionNoRight()
    {
        TempPreferences prefs;
        AuthService auth;
        QVERIFY(!CreancesTab::peutRegler(auth));
    }

    void failedLoadOffersRetry()
    {
        SignedInSession s;
        s.server.on(u"get_creances.php"_s, FakeReply::error(u"Base indisponible"_s, 500));
        CreancesTab tab(s.auth);
        QTRY_COMPARE(tab.page()->state(), TabPage::State::Failed);
        QCOMPARE(tab.findChild<KpiFigure *>(u"totalRestant"_s)->value(), u"—"_s);
        QCOMPARE(tab.findChild<KpiFigure *>(u"enAttente"_s)->value(), u"—"_s);

        s.server.on(u"get_creances.php"_s, FakeReply::success(troisCreances));
        tab.findChild<QPushButton *>(u"retryButton"_s)->click();
        QTRY_COMPARE(tab.page()->state(), TabPage::State::Content);
        QCOMPARE(tab.findChild<KpiFigure *>(u"totalRestant"_s)->value(), Formatters::montant(15000));
    }

    void looks()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS names no folder");
        SignedInSession s;
        s.server.on(u"get_creances.php"_s,
                    FakeReply::success(QJsonArray{
                        creance(1, u"en_attente"_s, 125000, 0, {{u"autorise_par"_s, u"M. Diallo"_s}}),
                        creance(2, u"partiel"_s, 50000, 20000, {{u"service"_s, u"salle_conference"_s}}),
                        creance(3, u"solde"_s, 7000, 7000)}));
        Screenshots::inBothThemes([&](bool dark) {
            for (const int largeur : {1400, 560}) {
                CreancesTab tab(s.auth);
                tab.resize(largeur, 720);
                tab.show();
                QTRY_COMPARE(tab.page()->state(), TabPage::State::Content);
                const QString nom = u"creances-%1-%2"_s.arg(dark ? u"dark"_s : u"light"_s).arg(largeur);
                QVERIFY(Screenshots::save(&tab, nom));
                if (largeur == 560) {
                    ReglerDialog *dialog = ouvrirReglement(tab, 1);
                    dialog->montant()->setText(u"40000"_s);
                    QVERIFY(Screenshots::save(dialog, nom + u"-dialog"_s));
                    dialog->reject();
                }
            }
        });
    }
};

QTEST_MAIN(CreancesTabTest)
#include "creances_tab_test.moc"
