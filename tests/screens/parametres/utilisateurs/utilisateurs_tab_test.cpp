// The user accounts in the settings against the fake server: an account created with two modules opens
// only those at its sign-in; roles kept or sent as chosen; the active switch stored and put back when
// refused; refused saves and deletions leaving the list as the server holds it; the form's checks.
#include "base/clock.h"
#include "screens/parametres/utilisateurs/roles_comptes.h"
#include "screens/parametres/utilisateurs/utilisateur_dialog.h"
#include "screens/parametres/utilisateurs/utilisateurs_tab.h"
#include "support/catalogue_steps.h"
#include "support/parametres_fixture.h"
#include "support/screenshots.h"
#include "widgets/busy_button.h"
#include "widgets/compteurs.h"
#include "widgets/interrupteur.h"
#include "widgets/search_field.h"
#include "widgets/text_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace utilisateurs_tab_test {

// Parses a captured request body into its top-level JSON object. A body that is not a JSON object
// gives an empty object, so the checks that follow see missing keys rather than a crash.
QJsonObject corps(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

// Picks a role by its visible label, as a user would. setCurrentIndex alone does not emit
// activated, so the signal is raised by hand to reach whatever the dialog ties to the user's
// choice. A label not in the list gives index -1.
void choisirRole(UtilisateurDialog *d, const QString &label)
{
    auto *roles = d->findChild<QComboBox *>(u"role"_s);
    const int index = roles->findText(label);
    roles->setCurrentIndex(index);
    Q_EMIT roles->activated(index);
}

// Three accounts: the administrator, a director whose role word lies outside the seven, a cashier.
void comptes(ParametresFixture &f)
{
    // The administrator has no permissions key. The cashier's modules are stored as [11,8], out of
    // numeric order, and theActiveSwitchIsStoredAndARefusalPutsItBack expects that order sent back
    // unchanged. The cashier is at index 2, the card the later tests press.
    f.utilisateurs = ParametresFixture::lire(
        "[{'id':1,'nom':'KABORE','prenom':'Ali','login':'admin','role':'admin','actif':1},"
        "{'id':2,'nom':'SANOU','prenom':'Issa','login':'isanou','role':'directeur','actif':1,"
        "'permissions':[1,2,8,9]},"
        "{'id':3,'nom':'OUEDRAOGO','prenom':'Mariam','login':'mariam','role':'comptable','actif':1,"
        "'permissions':[11,8]}]");
}

// Each slot builds its own fixture and screen, so fake-server replies and counters never carry
// over from one test to the next.
class UtilisateursTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clears the fixed clock that lastSignIn installs, so no later test reads that frozen time.
    void cleanup() { Clock::setSourceForTests({}); }

    void aComptableGivenTwoModulesOpensOnlyThoseAfterSigningIn()
    {
        ParametresFixture f;
        EcranParametres e(f, 6);
        auto *tab = e.tab<UtilisateursTab>();
        QVERIFY(tab);
        tab->findChild<QPushButton *>(u"ajouterUtilisateur"_s)->click();
        // A QPointer becomes null once the dialog is deleted, which lets QTRY_VERIFY(!d) below
        // wait for a successful save to close it.
        QPointer<UtilisateurDialog> d = openDialog<UtilisateurDialog>(tab);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Nouvel utilisateur"_s);
        // A new account starts as a receptionist with modules 1, 2, 6 and 12 ticked.
        QCOMPARE(d->findChild<QComboBox *>(u"role"_s)->currentText(), u"Réceptionniste"_s);
        QCOMPARE(d->permissions(), (QList<int>{1, 2, 6, 12}));
        QCOMPARE(d->findChild<QPushButton *>(u"toutCocher"_s)->text(), u"Tout cocher"_s);

        // Choosing the role again drops what was ticked by hand.
        choisirRole(d, u"Comptable"_s);
        // Ticking module 1 by hand and then choosing Comptable again replaces the whole set with
        // the role's own 11, 8, 12. Module 1 is gone, and the order is the role's, not numeric.
        d->findChild<QCheckBox *>(u"module1"_s)->click();
        choisirRole(d, u"Comptable"_s);
        QCOMPARE(d->permissions(), (QList<int>{11, 8, 12}));
        // Unticking 12 removes only that number and keeps 11 before 8.
        d->findChild<QCheckBox *>(u"module12"_s)->click();
        QCOMPARE(d->permissions(), (QList<int>{11, 8}));

        typeInto(d, u"prenom"_s, u"Awa"_s);
        typeInto(d, u"nom"_s, u"Diallo"_s);
        // The login is trimmed before it is checked: "  aw  " becomes "aw", two characters, under
        // the three-character minimum. "abc" fails the six-character password rule. Both errors
        // show at once, and no save request leaves.
        typeInto(d, u"login"_s, u"  aw  "_s);
        typeInto(d, u"motDePasse"_s, u"abc"_s);
        d->submitButton()->click();
        QCOMPARE(d->findChild<TextField *>(u"login"_s)->error(), u"3 caractères minimum"_s);
        QCOMPARE(d->findChild<TextField *>(u"motDePasse"_s)->error(), u"6 caractères minimum"_s);
        QCOMPARE(f.session.server.count(u"save_utilisateur.php"_s), 0);

        // A password goes as typed, its blanks included.
        typeInto(d, u"login"_s, u" awa "_s);
        typeInto(d, u"motDePasse"_s, u" caisse7 "_s);
        d->submitButton()->click();
        // Waits for the dialog to be deleted, which happens only after the fake server accepted
        // the save.
        QTRY_VERIFY(!d);
        const QJsonObject envoye = corps(lastBody(f.session.server, u"save_utilisateur.php"_s));
        QCOMPARE(envoye.value(u"role"_s).toString(), u"comptable"_s);
        QCOMPARE(envoye.value(u"login"_s).toString(), u"awa"_s);
        QCOMPARE(envoye.value(u"mot_de_passe"_s).toString(), u" caisse7 "_s);
        // The array keeps the dialog's order, 11 then 8.
        QCOMPARE(envoye.value(u"permissions"_s).toArray(), (QJsonArray{11, 8}));

        // The server hands the modules saved back at sign-in; the session opens those and no other.
        f.session.server.on(u"promoteur_login.php"_s, FakeReply::error(u"Aucun compte promoteur"_s));
        f.session.server.on(u"login.php"_s,
                            FakeReply::json(QJsonObject{{u"status"_s, u"success"_s},
                                                        {u"token"_s, u"t1"_s},
                                                        {u"role"_s, u"comptable"_s},
                                                        {u"hotel_id"_s, 1},
                                                        {u"nom"_s, u"DIALLO"_s},
                                                        {u"prenom"_s, u"Awa"_s},
                                                        {u"permissions"_s, envoye.value(u"permissions"_s)}}));
        AuthService comptable;
        comptable.chargerSession();
        QVERIFY(QCoro::waitFor(comptable.connecter(u"awa"_s, u" caisse7 "_s)).value(u"success"_s).toBool());
        // Scans modules 1 to 12 in ascending order. The result is [8, 11] even though 11 was sent
        // first, and no module the account lacks is opened.
        QList<int> ouverts;
        for (int module = 1; module <= 12; ++module)
            if (comptable.hasAccess(module))
                ouverts.append(module);
        QCOMPARE(ouverts, (QList<int>{8, 11}));
    }

    void anEditKeepsTheRoleUnlessAnotherIsChosen()
    {
        ParametresFixture f;
        comptes(f);
        EcranParametres e(f, 6);
        auto *tab = e.tab<UtilisateursTab>();
        QVERIFY(tab);
        // Three accounts, all active, and only the one with role "admin" counts as an admin.
        QCOMPARE(tab->compteurs()->texte(), u"3 utilisateurs, 3 actifs, 1 admin"_s);

        // A director, a word outside the seven, stays a director.
        QVERIFY(pressCardButton(tab->vue(), 1, u"modifier"_s));
        QPointer<UtilisateurDialog> d = openDialog<UtilisateurDialog>(tab);
        QVERIFY(d);
        // "directeur" is not among the combo's labels, so the combo rests on index 0. Submitting
        // without activating a choice still sends the stored role word.
        QCOMPARE(d->findChild<QComboBox *>(u"role"_s)->currentIndex(), 0);
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        QJsonObject envoye = corps(lastBody(f.session.server, u"save_utilisateur.php"_s));
        QCOMPARE(envoye.value(u"role"_s).toString(), u"directeur"_s);
        QCOMPARE(envoye.value(u"permissions"_s).toArray(), (QJsonArray{1, 2, 8, 9}));
        // With the password field left empty on an edit, the mot_de_passe key is left out of the
        // body altogether.
        QVERIFY(!envoye.contains(u"mot_de_passe"_s));

        QVERIFY(pressCardButton(tab->vue(), 1, u"modifier"_s));
        d = openDialog<UtilisateurDialog>(tab);
        QVERIFY(d);
        // Activating Réceptionniste replaces both the role and the director's 1, 2, 8, 9 with that
        // role's defaults, 1, 2, 6, 12.
        choisirRole(d, u"Réceptionniste"_s);
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        envoye = corps(lastBody(f.session.server, u"save_utilisateur.php"_s));
        QCOMPARE(envoye.value(u"role"_s).toString(), u"receptionniste"_s);
        QCOMPARE(envoye.value(u"permissions"_s).toArray(), (QJsonArray{1, 2, 6, 12}));
    }

    // An account whose list of modules is empty opens what its role grants by default: the form shows
    // those, names the role as the session does, and a save of another field sends the list as read, so
    // that a director keeps modules 1 to 11; a module ticked then sends the whole list, as shown.
    void anAccountWithoutAListKeepsWhatItsRoleGrants_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QList<int>>("accordes");
        // Module 4 is absent from the director's default set. The sorted list of ticked boxes must
        // equal this exactly.
        const QList<int> direction{1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
        QTest::newRow("director") << u"directeur"_s << u"Directeur"_s << direction;
        QTest::newRow("super administrator") << u"super_admin"_s << u"Administrateur"_s << direction;
        QTest::newRow("receptionist") << u"receptionniste"_s << u"Réceptionniste"_s << QList<int>{1, 2, 6};
    }
    void anAccountWithoutAListKeepsWhatItsRoleGrants()
    {
        QFETCH(QString, role);
        QFETCH(QString, label);
        QFETCH(QList<int>, accordes);
        ParametresFixture f;
        // The permissions key is present but empty, which is the case under test, not a missing
        // key.
        f.utilisateurs = QJsonArray{QJsonObject{{u"id"_s, 5},
                                                {u"nom"_s, u"SANOU"_s},
                                                {u"prenom"_s, u"Issa"_s},
                                                {u"login"_s, u"isanou"_s},
                                                {u"role"_s, role},
                                                {u"actif"_s, 1},
                                                {u"permissions"_s, QJsonArray()}}};
        EcranParametres e(f, 6);
        auto *tab = e.tab<UtilisateursTab>();
        QVERIFY(tab);
        // Reopens the edit form for the only card. The QPointer lets each opening be checked for
        // closing on its own.
        const auto ouvrir = [&] {
            pressCardButton(tab->vue(), 0, u"modifier"_s);
            return QPointer<UtilisateurDialog>(openDialog<UtilisateurDialog>(tab));
        };
        QPointer<UtilisateurDialog> d = ouvrir();
        QVERIFY(d);
        QCOMPARE(d->findChild<QComboBox *>(u"role"_s)->currentText(), label);
        QList<int> coches;
        // Walks the modules the form offers and collects those whose box is ticked. Sorting makes
        // the comparison independent of the order the form lays them out in.
        for (const auto &module : RolesComptes::modules())
            if (d->findChild<QCheckBox *>(u"module%1"_s.arg(module.numero))->isChecked())
                coches.append(module.numero);
        std::sort(coches.begin(), coches.end());
        QCOMPARE(coches, accordes);

        auto *nom = d->findChild<TextField *>(u"nom"_s);
        // setText does not emit textEdited, which only user typing raises, so it is emitted by
        // hand for the dialog to see the change.
        nom->lineEdit()->setText(u"SANOU-KI"_s);
        Q_EMIT nom->lineEdit()->textEdited(nom->text());
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        QJsonObject envoye = corps(lastBody(f.session.server, u"save_utilisateur.php"_s));
        QCOMPARE(envoye.value(u"nom"_s).toString(), u"SANOU-KI"_s);
        QCOMPARE(envoye.value(u"role"_s).toString(), role);
        // Only the name changed, so the list goes out empty as read, not as the role defaults the
        // form displayed.
        QCOMPARE(envoye.value(u"permissions"_s).toArray(), QJsonArray());

        d = ouvrir();
        QVERIFY(d);
        // Ticking module 12 makes the form send every ticked box. For a receptionist that is [1,
        // 2, 6, 12]: the defaults in order, then the added 12.
        d->findChild<QCheckBox *>(u"module12"_s)->click();
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        envoye = corps(lastBody(f.session.server, u"save_utilisateur.php"_s));
        QList<int> envoyes;
        for (const QJsonValue &v : envoye.value(u"permissions"_s).toArray())
            envoyes.append(v.toInt());
        QCOMPARE(envoyes, accordes + QList<int>{12});
    }

    void theActiveSwitchIsStoredAndARefusalPutsItBack()
    {
        ParametresFixture f;
        comptes(f);
        EcranParametres e(f, 6);
        auto *tab = e.tab<UtilisateursTab>();
        QVERIFY(tab);

        // The refusal is queued for the next save only. The second press below reaches the fake
        // server's normal reply and succeeds.
        f.session.server.enqueue(u"save_utilisateur.php"_s, FakeReply::error(u"Refusé"_s));
        QVERIFY(pressCardButton(tab->vue(), 2, u"actif"_s));
        QTRY_COMPARE(messageBarText(tab), u"Impossible de désactiver ce compte"_s);
        // After the refusal, both the tab's model and the card's switch are back to active.
        QVERIFY(tab->utilisateurs().at(2).actif);
        QVERIFY(cardButton(tab->vue(), 2, u"actif"_s)->checked);

        QVERIFY(pressCardButton(tab->vue(), 2, u"actif"_s));
        QTRY_VERIFY(!tab->utilisateurs().at(2).actif);
        // The whole account goes out with actif 0, its other fields unchanged, and permissions
        // still in the stored order [11,8].
        QCOMPARE(lastBody(f.session.server, u"save_utilisateur.php"_s),
                 jsonText("{'id':3,'nom':'OUEDRAOGO','prenom':'Mariam','login':'mariam','role':'comptable',"
                          "'actif':0,'permissions':[11,8]}"));
        // The screen's own copy of the list is updated too, not only the tab's.
        QCOMPARE(e.screen.utilisateurs().at(2).actif, false);
        QCOMPARE(tab->compteurs()->texte(), u"3 utilisateurs, 2 actifs, 1 admin"_s);
    }

    void refusedCreationsAndDeletionsLeaveTheList()
    {
        ParametresFixture f;
        comptes(f);
        EcranParametres e(f, 6);
        auto *tab = e.tab<UtilisateursTab>();
        QVERIFY(tab);
        // Card 0 is the administrator, whose delete button starts disabled.
        QVERIFY(!cardButton(tab->vue(), 0, u"supprimer"_s)->enabled);

        // Called without an account, it opens an empty creation form.
        tab->ouvrirFormulaire();
        QPointer<UtilisateurDialog> d = openDialog<UtilisateurDialog>(tab);
        QVERIFY(d);
        typeInto(d, u"prenom"_s, u"Awa"_s);
        typeInto(d, u"nom"_s, u"Diallo"_s);
        typeInto(d, u"login"_s, u"awa"_s);
        typeInto(d, u"motDePasse"_s, u"secret"_s);
        f.session.server.enqueue(u"save_utilisateur.php"_s, FakeReply::error(u"Identifiant pris"_s));
        d->submitButton()->click();
        // A refused creation shows its error in the dialog's own message bar. The dialog stays
        // open and the tab still lists three accounts.
        QTRY_COMPARE(messageBarText(d), u"Erreur lors de la sauvegarde"_s);
        QVERIFY(d->isVisible());
        QCOMPARE(tab->utilisateurs().size(), 3);
        d->close();

        f.session.server.enqueue(u"delete_utilisateur.php"_s, FakeReply::error(u"Refusé"_s));
        // Answers in advance the confirmation question that a delete asks, so the press goes
        // straight on to the request.
        answerNextQuestion(true);
        QVERIFY(pressCardButton(tab->vue(), 2, u"supprimer"_s));
        QTRY_COMPARE(messageBarText(tab), u"Impossible de supprimer ce compte"_s);
        QCOMPARE(tab->utilisateurs().size(), 3);

        // A deletion the server took goes at once, without reading the list again.
        const int lectures = f.session.server.count(u"get_parametres.php"_s);
        answerNextQuestion(true);
        QVERIFY(pressCardButton(tab->vue(), 2, u"supprimer"_s));
        QTRY_COMPARE(tab->utilisateurs().size(), 2);
        QCOMPARE(lastBody(f.session.server, u"delete_utilisateur.php"_s), jsonText("{'id':3}"));
        QCOMPARE(f.session.server.count(u"get_parametres.php"_s), lectures);
        // The tab's badge now shows the new count of accounts.
        QCOMPARE(e.screen.badge(6)->text(), u"2"_s);
    }

    // An administrator's account cannot be deleted, also when its role was stored in another case or as
    // "super_admin" (which signs in as an administrator), and its greyed button says why; it counts with
    // the administrators. Any other role can be deleted.
    void anAdministratorIsNeverDeleted_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("supprimable");
        QTest::newRow("admin") << u"admin"_s << false;
        QTest::newRow("stored as Admin") << u"Admin"_s << false;
        QTest::newRow("super administrator") << u"super_admin"_s << false;
        QTest::newRow("super administrator in capitals") << u"SUPER_ADMIN"_s << false;
        QTest::newRow("a word outside the table") << u"directeur"_s << true;
    }
    void anAdministratorIsNeverDeleted()
    {
        QFETCH(QString, role);
        QFETCH(bool, supprimable);
        ParametresFixture f;
        f.utilisateurs = {QJsonObject{{u"id"_s, 1},
                                      {u"nom"_s, u"KABORE"_s},
                                      {u"prenom"_s, u"Ali"_s},
                                      {u"login"_s, u"ali"_s},
                                      {u"role"_s, role},
                                      {u"actif"_s, 1}}};
        EcranParametres e(f, 6);
        auto *tab = e.tab<UtilisateursTab>();
        QVERIFY(tab);
        // cardButton returns the button's state as drawn: enabled flag and tooltip.
        const auto bouton = cardButton(tab->vue(), 0, u"supprimer"_s);
        QVERIFY(bouton);
        QCOMPARE(bouton->enabled, supprimable);
        // Deletable accounts carry no tooltip at all. The others explain why the button is greyed.
        QCOMPARE(bouton->toolTip, supprimable ? QString() : u"Impossible de supprimer un admin"_s);
        // The admin count moves with the same case-insensitive test that blocks deletion.
        QCOMPARE(tab->compteurs()->texte(), supprimable ? u"1 utilisateurs, 1 actifs, 0 admin"_s
                                                        : u"1 utilisateurs, 1 actifs, 1 admin"_s);
    }

    // The link offers to untick only when every module offered is ticked; a number the form does not
    // offer (0, as the server may hand back) counts for nothing.
    void theLinkTicksOrUnticksEveryModule_data()
    {
        QTest::addColumn<QList<int>>("avant");
        QTest::addColumn<QString>("lien");
        QTest::addColumn<QList<int>>("apres");
        const QList<int> tous{1, 2, 3, 5, 6, 7, 10, 11, 8, 9, 12};
        QTest::newRow("all eleven") << QList<int>{12, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11} << u"Tout décocher"_s
                                    << QList<int>();
        QTest::newRow("ten") << QList<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11} << u"Tout cocher"_s << tous;
        QTest::newRow("eleven with 0")
            << QList<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11} << u"Tout cocher"_s << tous;
    }
    void theLinkTicksOrUnticksEveryModule()
    {
        QFETCH(QList<int>, avant);
        QFETCH(QString, lien);
        QFETCH(QList<int>, apres);
        // The dialog is built directly, without the tab, with a save callback that always reports
        // success. Only the link's behaviour is exercised.
        UtilisateurHotel compte;
        compte.id = 4;
        // The admin role is chosen so the form shows all modules, and the ticked state comes only
        // from `avant`.
        compte.role = RoleUtilisateur::admin;
        compte.permissions = avant;
        UtilisateurDialog d(
            compte, [](UtilisateurHotel, std::optional<QString>) -> QCoro::Task<bool> { co_return true; });
        auto *bouton = d.findChild<QPushButton *>(u"toutCocher"_s);
        // "all eleven" shows "Tout décocher", and the click empties the list. "ten" lacks 12 and
        // shows "Tout cocher", and the click ticks all in the form's order. With 0 in the list,
        // only ten offered modules are ticked, so it still offers to tick, and 0 is dropped from
        // the result.
        QCOMPARE(bouton->text(), lien);
        bouton->click();
        QCOMPARE(d.permissions(), apres);
    }

    void lastSignIn_data()
    {
        QTest::addColumn<int>("secondes");
        QTest::addColumn<QString>("texte");
        // Up to 90 s, and any time in the future, reads as online. From 120 s it reads as minutes,
        // from 3600 s as whole hours rounded down, so 86340 s gives 23h. At 24 h it reads as a
        // date.
        QTest::newRow("90 s") << 90 << u"En ligne"_s;
        QTest::newRow("future") << -300 << u"En ligne"_s;
        QTest::newRow("2 min") << 120 << u"Il y a 2 min"_s;
        QTest::newRow("59 min") << 59 * 60 << u"Il y a 59 min"_s;
        QTest::newRow("60 min") << 3600 << u"Il y a 1h"_s;
        QTest::newRow("23h59") << 24 * 3600 - 60 << u"Il y a 23h"_s;
        QTest::newRow("24h") << 24 * 3600 << u"3 mars"_s;
    }
    void lastSignIn()
    {
        QFETCH(int, secondes);
        QFETCH(QString, texte);
        // Fixes "now" at 4 March 2026, 10:00. Exactly 24 hours earlier is 3 March, hence "3 mars".
        const QDateTime maintenant(QDate(2026, 3, 4), QTime(10, 0));
        // connexionLabel reads the time through Clock, so the source is pinned for the duration of
        // this test.
        Clock::setSourceForTests([maintenant] { return maintenant; });
        QCOMPARE(UtilisateursTab::connexionLabel(maintenant.addSecs(-secondes)), texte);
        // No recorded sign-in gives its own label, whatever the clock says.
        QCOMPARE(UtilisateursTab::connexionLabel(std::nullopt), u"Jamais connecté"_s);
    }

    void shots()
    {
        // Screenshots are taken only when a capture folder is configured. Otherwise the test is
        // skipped, not failed.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        ParametresFixture f;
        comptes(f);
        EcranParametres e(f, 6);
        auto *tab = e.tab<UtilisateursTab>();
        QVERIFY(tab);
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"sombre"_s : u"clair"_s;
            // Each theme is captured at a wide width (1100) and a narrow one (400), both 760 high.
            for (const auto &[largeur, nom] : {std::pair{1100, u"large"_s}, std::pair{400, u"etroit"_s}}) {
                e.screen.resize(largeur, 760);
                // Gives the layout time to settle at the new width before capture.
                QTest::qWait(100);
                Screenshots::save(&e.screen, u"parametres_utilisateurs_%1_%2"_s.arg(nom, theme));
            }
            // Opens the edit form on the third account, for the dialog's own capture.
            tab->ouvrirFormulaire(tab->utilisateurs().at(2));
            QTest::qWait(100);
            Screenshots::save(openDialog<UtilisateurDialog>(tab),
                              u"parametres_utilisateur_dialog_"_s + theme);
            // Closes the dialog so the next theme pass opens and captures a fresh one.
            openDialog<UtilisateurDialog>(tab)->close();
        });
    }
};

} // namespace utilisateurs_tab_test

// QTEST_MAIN provides main() and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(utilisateurs_tab_test::UtilisateursTabTest)
#include "utilisateurs_tab_test.moc"
