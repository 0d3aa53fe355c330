// The pool's tariffs in the settings against the fake server: the fields and the preview from the stored
// tariffs (a free entry stays free), what a save sends, a refused save keeping the edits, a negative
// tariff refused.
#include "base/formatters.h"
#include "screens/parametres/piscine/piscine_param_tab.h"
#include "support/catalogue_steps.h"
#include "support/parametres_fixture.h"
#include "support/screenshots.h"
#include "widgets/kpi_figure.h"
#include "widgets/money_field.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace piscine_param_tab_test {

// Reads the raw text of the money field with this object name, before any parsing, so a check sees
// exactly what the user sees, including an empty field.
QString champ(PiscineParamTab *tab, const QString &nom)
{
    return tab->findChild<MoneyField *>(nom)->text();
}

// Preview figures are named "apercu" followed by the label, for example "apercuExterne"; this
// returns the value the figure displays.
QString apercu(PiscineParamTab *tab, const QString &nom)
{
    return tab->findChild<KpiFigure *>(u"apercu"_s + nom)->value();
}

class PiscineParamTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row holds the stored tariffs as single-quoted JSON, the three field texts expected and
    // the three previews expected, always in the order resident, outside, group.
    void storedTariffsFillTheFieldsAndThePreview_data()
    {
        QTest::addColumn<QByteArray>("stockes");
        QTest::addColumn<QStringList>("champs");
        QTest::addColumn<QStringList>("apercus");
        // Amounts are built with the same formatter the tab uses, so a change of amount formatting
        // does not break these rows.
        const QString cinqMille = Formatters::montant(5000);
        QTest::newRow("defaults") << QByteArray(
                                         "{'tarif_resident':0,'tarif_externe':5000,'tarif_groupe':5000}")
                                  << QStringList{u"0"_s, u"5000"_s, u"5000"_s}
                                  << QStringList{u"Gratuit"_s, cinqMille, cinqMille};
        // A free entry stays free for outside clients too.
        QTest::newRow("free outside")
            << QByteArray("{'tarif_resident':1000,'tarif_externe':0,'tarif_groupe':'0'}")
            << QStringList{u"1000"_s, u"0"_s, u"0"_s}
            << QStringList{Formatters::montant(1000), u"Gratuit"_s, u"Gratuit"_s};
        // A stored 2500.5 is rounded to 2501 in both the field and the preview. The group tariff
        // given as the string '0' in the row above still reads as a free entry.
        QTest::newRow("decimals rounded")
            << QByteArray("{'tarif_resident':0,'tarif_externe':2500.5,'tarif_groupe':3000}")
            << QStringList{u"0"_s, u"2501"_s, u"3000"_s}
            << QStringList{u"Gratuit"_s, Formatters::montant(2501), Formatters::montant(3000)};
        // A tariff no amount can hold is left to be typed, not written out as digits nobody stored.
        QTest::newRow("beyond any amount")
            << QByteArray("{'tarif_resident':0,'tarif_externe':1e300,'tarif_groupe':3000}")
            << QStringList{u"0"_s, QString(), u"3000"_s}
            << QStringList{u"Gratuit"_s, u"Gratuit"_s, Formatters::montant(3000)};
    }
    void storedTariffsFillTheFieldsAndThePreview()
    {
        QFETCH(QByteArray, stockes);
        QFETCH(QStringList, champs);
        QFETCH(QStringList, apercus);
        ParametresFixture f;
        // The stored tariffs are registered before the screen is built, since the tab reads them
        // while it is being created.
        f.session.server.on(u"get_tarifs_piscine.php"_s, FakeReply::success(jsonObject(stockes.constData())));
        EcranParametres e(f, 5);
        auto *tab = e.tab<PiscineParamTab>();
        // Guards the field and preview lookups below, which dereference children of the tab.
        QVERIFY(tab);
        QCOMPARE((QStringList{champ(tab, u"tarifResident"_s), champ(tab, u"tarifExterne"_s),
                              champ(tab, u"tarifGroupe"_s)}),
                 champs);
        QCOMPARE(
            (QStringList{apercu(tab, u"Résident"_s), apercu(tab, u"Externe"_s), apercu(tab, u"Groupe"_s)}),
            apercus);
        QCOMPARE(tab->boutonEnregistrer()->text(), u"Enregistrer les tarifs"_s);
        // Right after loading, nothing has been edited, so there is nothing to save.
        QVERIFY(!tab->boutonEnregistrer()->isEnabled());
    }

    void aSaveSendsTheTariffsAsTypedAndAFreeEntryAsZero()
    {
        ParametresFixture f;
        f.session.server.on(
            u"get_tarifs_piscine.php"_s,
            FakeReply::success(jsonObject("{'tarif_resident':0,'tarif_externe':0,'tarif_groupe':4000}")));
        EcranParametres e(f, 5);
        auto *tab = e.tab<PiscineParamTab>();
        QVERIFY(tab);

        // A negative amount still enables the button; the refusal only comes on the click. The
        // zero request count then shows that validation stops before anything is sent.
        typeInto(tab, u"tarifGroupe"_s, u"-100"_s);
        QVERIFY(tab->boutonEnregistrer()->isEnabled());
        tab->boutonEnregistrer()->click();
        QCOMPARE(tab->findChild<MoneyField *>(u"tarifGroupe"_s)->error(), u"Montant invalide"_s);
        QCOMPARE(f.session.server.count(u"save_tarifs_piscine.php"_s), 0);

        // A comma is read as the decimal mark: "1500,5" previews as 1500.5 while the field keeps
        // the typed text.
        typeInto(tab, u"tarifGroupe"_s, u"1500,5"_s);
        QCOMPARE(apercu(tab, u"Groupe"_s), Formatters::montant(1500.5));
        // The error is queued for the next save only; the later save gets the fake server's
        // ordinary answer.
        f.session.server.enqueue(u"save_tarifs_piscine.php"_s, FakeReply::error(u"Refusé"_s));
        tab->boutonEnregistrer()->click();
        QTRY_COMPARE(messageBarText(tab), u"Erreur lors de la sauvegarde"_s);
        QVERIFY(tab->boutonEnregistrer()->isEnabled());
        // After the refusal the button stays enabled and the typed text is untouched, so the user
        // can send it again unchanged.
        QCOMPARE(champ(tab, u"tarifGroupe"_s), u"1500,5"_s);

        // The number of reads so far, so the reload that follows a successful save can be seen as
        // exactly one more.
        const int lectures = f.session.server.count(u"get_tarifs_piscine.php"_s);
        tab->boutonEnregistrer()->click();
        QTRY_COMPARE(messageBarText(tab), u"Tarifs piscine enregistrés"_s);
        // Both free entries go out as 0.0 and the typed tariff goes out as the parsed 1500.5, all
        // as floating-point numbers.
        QCOMPARE(lastBody(f.session.server, u"save_tarifs_piscine.php"_s),
                 QByteArray(R"({"tarif_resident":0.0,"tarif_externe":0.0,"tarif_groupe":1500.5})"));
        QVERIFY(!tab->boutonEnregistrer()->isEnabled());
        // A successful save is followed by one fresh read of the tariffs, which arrives
        // asynchronously, hence the waiting compare.
        QTRY_COMPARE(f.session.server.count(u"get_tarifs_piscine.php"_s), lectures + 1);
    }

    void shots()
    {
        // Screenshots are only taken when a folder is configured; otherwise the test is skipped,
        // not failed.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        ParametresFixture f;
        EcranParametres e(f, 5);
        auto *tab = e.tab<PiscineParamTab>();
        QVERIFY(tab);
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"sombre"_s : u"clair"_s;
            for (const auto &[largeur, nom] : {std::pair{1100, u"large"_s}, std::pair{500, u"etroit"_s}}) {
                e.screen.resize(largeur, 760);
                // Lets the layout settle at the new width before the screen is grabbed.
                QTest::qWait(100);
                Screenshots::save(&e.screen, u"parametres_piscine_%1_%2"_s.arg(nom, theme));
            }
        });
    }
};

} // namespace piscine_param_tab_test

QTEST_MAIN(piscine_param_tab_test::PiscineParamTabTest)
#include "piscine_param_tab_test.moc"
