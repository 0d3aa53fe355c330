// The client register: its counts, its search, its failed state, and the client form with its save.
#include "screens/hebergements/clients/client_dialog.h"
#include "screens/hebergements/clients/client_sheet.h"
#include "screens/hebergements/clients/clients_screen.h"
#include "support/json_text.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "widgets/app_theme.h"
#include "widgets/message_bar.h"
#include "widgets/tab_page.h"
#include "widgets/text_field.h"

#include <QComboBox>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Three clients. The first has three stays and a last stay inside the 30 days before the test
// clock, so it is the only one counted as loyal and as seen this month. The second has one stay,
// months earlier. The third has no stays, no phone and no document.
const char *troisClients =
    "{'status':'success','data':["
    "{'id':1,'nom':'OUEDRAOGO','prenom':'Awa','telephone':'+226 70 12 34 56','nationalite':'Burkinabè',"
    "'numero_piece':'B1234567','nb_sejours':3,'dernier_sejour':'2026-02-20 10:00:00','total_depense':85000},"
    "{'id':2,'nom':'MARTIN','prenom':'Paul','telephone':'0611223344','nationalite':'Française',"
    "'numero_piece':'FR-99 881','nb_sejours':1,'dernier_sejour':'2025-11-02 12:00:00','total_depense':0},"
    "{'id':3,'nom':'TRAORE','prenom':'Issa Bakary','telephone':'','nationalite':'Malienne',"
    "'numero_piece':'','nb_sejours':0}]}";

// Only the stay count and the last stay matter to the counters; the nom is set so the client is
// not blank.
Client clientAvec(int nbSejours, std::optional<QDateTime> dernier)
{
    Client c;
    c.nom = u"X"_s;
    c.nbSejours = nbSejours;
    c.dernierSejour = std::move(dernier);
    return c;
}

// The counter text is the pill's accessible name. A missing pill gives an empty string, so the
// comparison fails instead of crashing.
QString texteCompteur(const ClientsScreen &screen, const QString &nom)
{
    const auto *pastille = screen.findChild<QWidget *>(nom);
    return pastille ? pastille->accessibleName() : QString();
}
} // namespace

class ClientsScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The match is a case-insensitive substring over the nom, the prenom, "nom prenom" joined by a
    // space, the phone, the nationality and the document number. The query is not trimmed: "
    // bakary" matches because the prenom has a space before Bakary, while " martin" finds nothing
    // because MARTIN begins the joined name.
    void searchLooksIntoNamesTelephoneNationalityAndDocument_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("found");
        QTest::newRow("empty") << QString() << QList<int>{1, 2, 3};
        QTest::newRow("given name any case") << u"BAKA"_s << QList<int>{3};
        QTest::newRow("full name") << u"martin paul"_s << QList<int>{2};
        QTest::newRow("telephone part") << u"12 34"_s << QList<int>{1};
        QTest::newRow("nationality start") << u"fRAn"_s << QList<int>{2};
        QTest::newRow("document part") << u"99 8"_s << QList<int>{2};
        QTest::newRow("document lower case") << u"b123"_s << QList<int>{1};
        QTest::newRow("leading space kept") << u" bakary"_s << QList<int>{3};
        QTest::newRow("leading space matches none") << u" martin"_s << QList<int>{};
        QTest::newRow("nothing") << u"zzz"_s << QList<int>{};
    }
    void searchLooksIntoNamesTelephoneNationalityAndDocument()
    {
        QFETCH(QString, query);
        QFETCH(QList<int>, found);
        TestClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        SignedInSession s;
        s.server.on(u"get_clients.php"_s, FakeReply::json(jsonText(troisClients)));
        ClientsScreen screen(s.auth);
        auto *page = screen.findChild<TabPage *>();
        QTRY_COMPARE(page->state(), TabPage::State::Content);
        // keyClicks types one character at a time, so the filter is applied as the user would
        // type.
        QTest::keyClicks(screen.findChild<QLineEdit *>(u"recherche"_s), query);
        QCOMPARE(idsOf(screen.filtres()), found);
        // A search with no result shows the empty state, even though the list loaded.
        QCOMPARE(page->state(), found.isEmpty() ? TabPage::State::Empty : TabPage::State::Content);
        // The counts are over the whole list, whatever the search.
        QCOMPARE(texteCompteur(screen, u"compteClients"_s), u"3 clients"_s);
        QCOMPARE(texteCompteur(screen, u"compteCeMois"_s), u"1 ce mois"_s);
        QCOMPARE(texteCompteur(screen, u"compteFideles"_s), u"1 fidèle"_s);
    }

    void counts_data()
    {
        const QDateTime maintenant(QDate(2026, 3, 1), QTime(9, 0));
        QTest::addColumn<QList<Client>>("clients");
        QTest::addColumn<QStringList>("textes");
        // Zero takes the singular form ("0 client", "0 fidèle"); plurals begin at 2.
        QTest::newRow("none") << QList<Client>{} << QStringList{u"0 client"_s, u"0 ce mois"_s, u"0 fidèle"_s};
        // A client with no last stay is never counted this month, yet is still loyal with two
        // stays.
        QTest::newRow("one") << QList<Client>{clientAvec(2, std::nullopt)}
                             << QStringList{u"1 client"_s, u"0 ce mois"_s, u"1 fidèle"_s};
        // A last stay 30 days back counts this month, 31 days back does not, and a future one
        // does. Loyalty counts clients with two or more stays: here 2 and 5 count and 1 does not.
        QTest::newRow("30 days in, 31 out, future in")
            << QList<Client>{clientAvec(2, maintenant.addDays(-30)), clientAvec(5, maintenant.addDays(-31)),
                             clientAvec(1, maintenant.addDays(3))}
            << QStringList{u"3 clients"_s, u"2 ce mois"_s, u"2 fidèles"_s};
        // Thirty-one days minus one hour is 30 whole days and 23 hours. Only whole days are
        // compared, so the client counts this month.
        QTest::newRow("30 days and 23 hours is 30 whole days")
            << QList<Client>{clientAvec(0, maintenant.addDays(-31).addSecs(3600))}
            << QStringList{u"1 client"_s, u"1 ce mois"_s, u"0 fidèle"_s};
    }
    void counts()
    {
        QFETCH(QList<Client>, clients);
        QFETCH(QStringList, textes);
        // compteurs is given "now" explicitly, so no test clock is needed.
        QCOMPARE(ClientsScreen::compteurs(clients, QDateTime(QDate(2026, 3, 1), QTime(9, 0))), textes);
    }

    void colourFollowsFirstLetter()
    {
        Client a;
        a.nom = u"MARTIN"_s;
        Client b;
        b.nom = u"MOUSSA"_s;
        // Only the first letter picks the colour, so two noms starting with M share one.
        QCOMPARE(ClientsScreen::couleurClient(a), ClientsScreen::couleurClient(b));
        // 'M' is 77: 77 % 6 = 5, the green of the palette; an empty name is navy.
        QCOMPARE(ClientsScreen::couleurClient(a), AppTheme::clientColor(5));
        QCOMPARE(ClientsScreen::couleurClient(Client{}), AppTheme::clientColor(0));
    }

    // A failed read is told as such, not as an empty register, and "Réessayer" reads again.
    void failedLoadOffersRetry_data()
    {
        QTest::addColumn<FakeReply>("reply");
        // A refusal with a message and a 500 HTML page must both show the failed state, not an
        // empty register.
        QTest::newRow("refused") << FakeReply::error(u"Session expirée"_s);
        QTest::newRow("server down") << FakeReply::html(500);
    }
    void failedLoadOffersRetry()
    {
        QFETCH(FakeReply, reply);
        SignedInSession s;
        s.server.on(u"get_clients.php"_s, reply);
        ClientsScreen screen(s.auth);
        auto *page = screen.findChild<TabPage *>();
        QTRY_COMPARE(page->state(), TabPage::State::Failed);
        s.server.on(u"get_clients.php"_s, FakeReply::json(jsonText(troisClients)));
        page->findChild<QPushButton *>(u"retryButton"_s)->click();
        QTRY_COMPARE(page->state(), TabPage::State::Content);
        // After the retry the screen holds all three clients read on the second try.
        QCOMPARE(screen.clients().size(), 3);
    }

    void emptyRegisterInvitesToCreate()
    {
        SignedInSession s;
        s.server.on(u"get_clients.php"_s, FakeReply::success(QJsonArray()));
        ClientsScreen screen(s.auth);
        auto *page = screen.findChild<TabPage *>();
        QTRY_COMPARE(page->state(), TabPage::State::Empty);
        // isVisibleTo(page) checks the create button against the page, since the screen is never
        // shown as a window.
        QVERIFY(screen.findChild<QPushButton *>(u"nouveauClientVide"_s)->isVisibleTo(page));
        QCOMPARE(texteCompteur(screen, u"compteClients"_s), u"0 client"_s);
    }

    // The sheet stands over the window: when the register goes behind it (a tab switched with the
    // keyboard), the sheet goes too, and its "Modifier" can no longer reach a register that is gone.
    void sheetGoesWithTheRegister()
    {
        SignedInSession s;
        s.server.on(u"get_clients.php"_s, FakeReply::json(jsonText(troisClients)));
        QWidget fenetre;
        fenetre.resize(900, 700);
        // The screen is a child of the window so the sheet opens over that window.
        auto *screen = new ClientsScreen(s.auth, &fenetre);
        fenetre.show();
        QTRY_COMPARE(screen->findChild<TabPage *>()->state(), TabPage::State::Content);
        Client c;
        c.id = 1;
        c.nom = u"OUEDRAOGO"_s;
        screen->showDetail(c);
        // The QPointer turns null once the sheet is deleted.
        QPointer<ClientSheet> feuille = fenetre.findChild<ClientSheet *>();
        QVERIFY(feuille);
        delete screen;
        // QTRY waits because the sheet may go through a deferred delete.
        QTRY_VERIFY(feuille.isNull());
    }

    void birthDateRoundTrip_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("saved");
        // The stored date is split into the year, month and day lists and rebuilt by clientSaisi.
        // Values outside the lists, such as month 13 or an early year, come back unchanged. An
        // unreadable month drops the day and keeps only the year.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("year") << u"1985"_s << u"1985"_s;
        QTest::newRow("year and month") << u"1985-07"_s << u"1985-07"_s;
        QTest::newRow("full") << u"1985-07-04"_s << u"1985-07-04"_s;
        QTest::newRow("month 13 kept") << u"1985-13-02"_s << u"1985-13-02"_s;
        QTest::newRow("year before the list kept") << u"1890-01"_s << u"1890-01"_s;
        QTest::newRow("day without month dropped") << u"1985-x-04"_s << u"1985"_s;
    }
    void birthDateRoundTrip()
    {
        QFETCH(QString, stored);
        QFETCH(QString, saved);
        Client c;
        c.id = 4;
        c.nom = u"A"_s;
        c.dateNaissance = stored;
        // The save callback is never reached here: only clientSaisi is read.
        ClientDialog dialog(c, [](Client) -> QCoro::Task<bool> { co_return true; });
        QCOMPARE(dialog.clientSaisi().dateNaissance, saved);
    }

    // A stored birth date is saved as it stands, even with a day the list does not offer or one its
    // month does not have: only a date the user made is judged.
    void storedBirthDayNeverBlocksASave_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("day 00") << u"1990-05-00"_s;
        QTest::newRow("day 32") << u"1990-05-32"_s;
        QTest::newRow("31 February") << u"2000-02-31"_s;
    }
    void storedBirthDayNeverBlocksASave()
    {
        QFETCH(QString, stored);
        Client c;
        c.id = 4;
        c.nom = u"ZONGO"_s;
        c.dateNaissance = stored;
        std::optional<Client> envoye;
        // The callback captures the client the form sends.
        ClientDialog dialog(c, [&envoye](Client saisi) -> QCoro::Task<bool> {
            envoye = saisi;
            co_return true;
        });
        dialog.show();
        dialog.submitButton()->click();
        // QTRY is used because the submit goes through a coroutine before the callback runs.
        QTRY_VERIFY(envoye.has_value());
        QCOMPARE(envoye->dateNaissance, stored);
        QVERIFY(!dialog.findChild<QLabel *>(u"erreurNaissance"_s)->isVisible());
    }

    // What the form refuses sends nothing; what it sends is exactly the save body.
    void formRefusesBeforeSending_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("jour");
        QTest::addColumn<int>("mois");
        QTest::addColumn<QString>("nomErreur");
        QTest::addColumn<bool>("dateRefusee");
        // Spaces alone count as a blank name and give "Requis". A day index of 0 with a month
        // index of 0 leaves the birth date unjudged.
        QTest::newRow("blank name") << u"   "_s << 0 << 0 << u"Requis"_s << false;
        // Month indexes match month numbers and day indexes match day numbers, so 31 with 2 is the
        // 31st of February, refused whatever the year.
        QTest::newRow("31 February") << u"Kaboré"_s << 31 << 2 << QString() << true;
        QTest::newRow("31 April") << u"Kaboré"_s << 31 << 4 << QString() << true;
        QTest::newRow("both") << QString() << 30 << 2 << u"Requis"_s << true;
    }
    void formRefusesBeforeSending()
    {
        QFETCH(QString, nom);
        QFETCH(int, jour);
        QFETCH(int, mois);
        QFETCH(QString, nomErreur);
        QFETCH(bool, dateRefusee);
        SignedInSession s;
        s.server.on(u"get_clients.php"_s, FakeReply::success(QJsonArray()));
        s.server.on(u"save_client.php"_s, FakeReply::success(QJsonValue()));
        ClientsScreen screen(s.auth);
        screen.ouvrirFormulaire();
        auto *dialog = screen.findChild<ClientDialog *>();
        QVERIFY(dialog);
        dialog->findChild<TextField *>(u"nom"_s)->setText(nom);
        // Year index 1 is the first entry after index 0; no chosen year makes the 30th or 31st of
        // February valid.
        dialog->findChild<QComboBox *>(u"annee"_s)->setCurrentIndex(1);
        dialog->findChild<QComboBox *>(u"mois"_s)->setCurrentIndex(mois);
        dialog->findChild<QComboBox *>(u"jour"_s)->setCurrentIndex(jour);
        dialog->submitButton()->click();
        QCOMPARE(dialog->findChild<TextField *>(u"nom"_s)->error(), nomErreur);
        QCOMPARE(dialog->findChild<QLabel *>(u"erreurNaissance"_s)->isVisibleTo(dialog), dateRefusee);
        // The short wait gives any request that was sent time to reach the fake server before the
        // zero is checked.
        QTest::qWait(50);
        QCOMPARE(s.server.count(u"save_client.php"_s), 0);
        QVERIFY(dialog->isVisible());
    }

    void formSendsExactBody_data()
    {
        QTest::addColumn<bool>("existant");
        QTest::addColumn<QByteArray>("body");
        // A new client is sent with a null id and an empty profession. Empty fields are sent as ""
        // rather than left out, and the key order is fixed.
        QTest::newRow("new") << false
                             << QByteArray(R"({"id":null,"nom":"KABORÉ","prenom":"Jean Marc","telephone":)"
                                           R"("70 00 00 01","nationalite":"Burkinabè","date_naissance":)"
                                           R"("2000-02-29","lieu_naissance":"Bobo","profession":"",)"
                                           R"("type_piece":"cnib","numero_piece":"B77","date_delivrance":)"
                                           R"("2019-03-05","lieu_delivrance":""})");
        // An existing client keeps its id and its profession "Guide", which the form does not
        // touch, while the nom "OLD" is replaced by the typed one.
        QTest::newRow("existing") << true
                                  << QByteArray(
                                         R"({"id":42,"nom":"KABORÉ","prenom":"Jean Marc","telephone":)"
                                         R"("70 00 00 01","nationalite":"Burkinabè","date_naissance":)"
                                         R"("2000-02-29","lieu_naissance":"Bobo","profession":"Guide",)"
                                         R"("type_piece":"cnib","numero_piece":"B77","date_delivrance":)"
                                         R"("2019-03-05","lieu_delivrance":""})");
    }
    void formSendsExactBody()
    {
        QFETCH(bool, existant);
        QFETCH(QByteArray, body);
        TestClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        SignedInSession s;
        s.server.on(u"get_clients.php"_s, FakeReply::success(QJsonArray()));
        s.server.on(u"save_client.php"_s, FakeReply::success(QJsonValue()));
        ClientsScreen screen(s.auth);
        QTRY_COMPARE(screen.findChild<TabPage *>()->state(), TabPage::State::Empty);
        std::optional<Client> client;
        if (existant) {
            client = Client{};
            client->id = 42;
            client->nom = u"OLD"_s;
            client->profession = u"Guide"_s;
            client->nbSejours = 4;
        }
        screen.ouvrirFormulaire(client);
        auto *dialog = screen.findChild<ClientDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->submitButton()->text(), existant ? u"Enregistrer"_s : u"Créer"_s);
        // Typed without leaving the fields: the name is still trimmed and capitalised.
        dialog->findChild<TextField *>(u"nom"_s)->setText(u"  kaboré "_s);
        // The prenom is capitalised word by word, so "JEAN MARC" is sent as "Jean Marc"; the phone
        // is trimmed the same way as the name.
        dialog->findChild<TextField *>(u"prenom"_s)->setText(u"JEAN MARC"_s);
        dialog->findChild<TextField *>(u"telephone"_s)->setText(u" 70 00 00 01 "_s);
        dialog->findChild<TextField *>(u"nationalite"_s)->setText(u"Burkinabè"_s);
        dialog->findChild<TextField *>(u"lieuNaissance"_s)->setText(u"Bobo"_s);
        dialog->findChild<TextField *>(u"numeroPiece"_s)->setText(u"B77"_s);
        auto *annee = dialog->findChild<QComboBox *>(u"annee"_s);
        // Year items carry the year as data, so findData(2000) finds that year whatever its index.
        // The 29th of February then passes because that year is a leap year.
        annee->setCurrentIndex(annee->findData(2000));
        dialog->findChild<QComboBox *>(u"mois"_s)->setCurrentIndex(2);
        dialog->findChild<QComboBox *>(u"jour"_s)->setCurrentIndex(29);
        auto *type = dialog->findChild<QComboBox *>(u"typePiece"_s);
        // Index 1 of the document types is CNIB, sent as "cnib".
        QCOMPARE(type->itemText(1), u"CNIB (Burkina Faso)"_s);
        type->setCurrentIndex(1);
        // The issue date is set directly and sent in ISO form.
        dialog->choisirDateDelivrance(QDate(2019, 3, 5));
        // The read count before the save is kept, to check that exactly one more read follows it.
        const int lectures = s.server.count(u"get_clients.php"_s);
        dialog->submitButton()->click();
        QTRY_COMPARE(s.server.count(u"save_client.php"_s), 1);
        QCOMPARE(s.server.requestsTo(u"save_client.php"_s).first().body, body);
        // The dialog is either deleted or hidden after a successful save.
        QTRY_VERIFY(screen.findChild<ClientDialog *>() == nullptr || !dialog->isVisible());
        // The register reads its list again after a save.
        QTRY_COMPARE(s.server.count(u"get_clients.php"_s), lectures + 1);
    }

    void failedSaveKeepsTheFormOpen()
    {
        SignedInSession s;
        s.server.on(u"get_clients.php"_s, FakeReply::success(QJsonArray()));
        // The server's own message is not shown; the message bar over the dialog gives a fixed
        // text.
        s.server.on(u"save_client.php"_s, FakeReply::error(u"Refusé"_s));
        ClientsScreen screen(s.auth);
        screen.ouvrirFormulaire();
        auto *dialog = screen.findChild<ClientDialog *>();
        dialog->findChild<TextField *>(u"nom"_s)->setText(u"Zongo"_s);
        dialog->submitButton()->click();
        QTRY_VERIFY(MessageBar::current(dialog) != nullptr);
        QCOMPARE(MessageBar::current(dialog)->text(), u"Erreur lors de l'enregistrement"_s);
        QVERIFY(dialog->isVisible());
        // After the failure the button is enabled again and the typed name is kept, so the user
        // can send again.
        QVERIFY(dialog->submitButton()->isEnabled());
        QCOMPARE(dialog->findChild<TextField *>(u"nom"_s)->text(), u"Zongo"_s);
    }

    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        Screenshots::inBothThemes([](bool dark) {
            const QString theme = dark ? u"dark"_s : u"light"_s;
            TestClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
            SignedInSession s;
            s.server.on(u"get_clients.php"_s, FakeReply::json(jsonText(troisClients)));
            for (const QSize taille : {QSize(1200, 760), QSize(480, 760)}) {
                // Any width over 1000 is captured as "wide".
                const QString largeur = taille.width() > 1000 ? u"wide"_s : u"narrow"_s;
                ClientsScreen screen(s.auth);
                screen.resize(taille);
                screen.show();
                QTRY_COMPARE(screen.findChild<TabPage *>()->state(), TabPage::State::Content);
                QVERIFY(Screenshots::save(&screen, u"clients-%1-%2"_s.arg(largeur, theme)));
                // The form opens on the first client read, so the capture shows filled fields.
                screen.ouvrirFormulaire(screen.clients().first());
                auto *dialog = screen.findChild<ClientDialog *>();
                dialog->adjustSize();
                QVERIFY(Screenshots::save(dialog, u"client-form-%1-%2"_s.arg(largeur, theme)));
                // The form is closed before the next size builds a new screen.
                dialog->reject();
            }
        });
    }
};

// QTEST_MAIN builds the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(ClientsScreenTest)
#include "clients_screen_test.moc"
