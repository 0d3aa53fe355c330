// The movements journalMouvements and the withdrawal of defective units against a small store room on the
// fake server: search and type filter, the rows' texts, a withdrawal recorded and one the server refuses.
#include "base/formatters.h"
#include "screens/stock/mouvements/mouvement_tile_delegate.h"
#include "screens/stock/mouvements/mouvements_tab.h"
#include "screens/stock/mouvements/retrait_defectueux_dialog.h"
#include "screens/stock/produits/produit_form_dialog.h"
#include "screens/stock/produits/stock_actuel_tab.h"
#include "screens/stock/stock_fixture.h"
#include "support/screenshots.h"
#include "widgets/app_theme.h"
#include "widgets/filter_chips.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

namespace {
// Five journal rows in the order the server would send them. The date is written with a space,
// with a "T", left out (so mouvementJson's default applies) and as a plain word. The rows also
// hold a fractional quantity and "transfert", a type the tests treat as unknown. rowTexts picks
// rows 0, 1, 3 and 4 by index, so reordering them changes what that test checks.
const QJsonArray journalMouvements{
    mouvementJson(u"Bière Flag"_s, u"sortie"_s, 6, u"Vente restaurant"_s, u"2026-03-05 10:30:00"_s),
    mouvementJson(u"Coca-Cola"_s, u"entree"_s, 24, u"Réception BC-000012"_s, u"2026-03-04T08:05:00"_s),
    mouvementJson(u"Eau"_s, u"defectueux"_s, 2, u"Bouteilles cassées"_s),
    mouvementJson(u"Eau"_s, u"inventaire"_s, 1.5, QString()),
    mouvementJson(u"Tonic"_s, u"transfert"_s, 3, u"Vers le bar"_s, u"hier"_s),
};

// Flattens each movement to "product/type", so one QCOMPARE checks both which rows are shown and
// in what order.
QStringList produitsEtTypes(const QList<StockMouvement> &mouvements)
{
    QStringList liste;
    for (const StockMouvement &m : mouvements)
        liste.append(m.produitNom + u'/' + m.type);
    return liste;
}

// Opens the withdrawal dialog the way a user does, from the product's context menu. It takes the
// menu's second action, so it relies on the withdrawal sitting at index 1. An id that matches no
// product triggers nothing, and no dialog appears.
void ouvrirRetraitDe(StockScreen &ecran, int produitId)
{
    for (const StockProduit &p : ecran.stockActuelTab()->produits())
        if (p.id == produitId) {
            QMenu *menu = ecran.stockActuelTab()->ouvrirMenu(p, QPoint());
            menu->actions().at(1)->trigger();
            menu->close();
        }
}
} // namespace

class MouvementsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a type chip (empty: no chip clicked) and a search text with the expected
    // "product/type" list. The search ignores case and reaches the reason, as "CASSÉES" finding
    // "Bouteilles cassées" shows. The "ajustement" row expects nothing, so the "transfert" row is
    // not filed under it.
    void theJournalFollowsSearchAndType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("recherche");
        QTest::addColumn<QStringList>("attendu");
        QTest::newRow("everything, in the server's order")
            << QString() << QString()
            << QStringList{u"Bière Flag/sortie"_s, u"Coca-Cola/entree"_s, u"Eau/defectueux"_s,
                           u"Eau/inventaire"_s, u"Tonic/transfert"_s};
        QTest::newRow("a word of the reason")
            << QString() << u"CASSÉES"_s << QStringList{u"Eau/defectueux"_s};
        QTest::newRow("type and product") << u"inventaire"_s << u"eau"_s << QStringList{u"Eau/inventaire"_s};
        QTest::newRow("adjustments: not the unknown type") << u"ajustement"_s << QString() << QStringList{};
    }
    void theJournalFollowsSearchAndType()
    {
        QFETCH(QString, type);
        QFETCH(QString, recherche);
        QFETCH(QStringList, attendu);
        Stock::MouvementsTab tab;
        // The rows are parsed from an aggregate that holds only "mouvements", the same key the
        // fixture's agregat() uses for the stock read.
        tab.setMouvements(StockAgregat::fromJson({{u"mouvements"_s, journalMouvements}}).mouvements);
        if (!type.isEmpty())
            tab.findChild<FilterChips *>(u"filtresType"_s)->chip(type)->click();
        tab.findChild<QLineEdit *>(u"rechercheMouvement"_s)->setText(recherche);
        QCOMPARE(produitsEtTypes(tab.mouvementsAffiches()), attendu);
        // isVisibleTo(&tab) is used because the tab itself is never shown, so plain isVisible()
        // would be false in every row.
        QCOMPARE(tab.findChild<QWidget *>(u"aucunMouvement"_s)->isVisibleTo(&tab), attendu.isEmpty());
        // The chosen type lets go when chosen again.
        if (!type.isEmpty()) {
            tab.findChild<FilterChips *>(u"filtresType"_s)->chip(type)->click();
            // current() gives an empty string once no chip is chosen, the same value the empty
            // "type" column stands for.
            QCOMPARE(tab.findChild<FilterChips *>(u"filtresType"_s)->current(), QString());
        }
    }

    // Each row gives an index into journalMouvements and the quantity text, formatted date and
    // colour expected for it. Among these rows the sign is "+" only for "entree"; "inventaire" and
    // "transfert" show a minus, as "sortie" does.
    void rowTexts_data()
    {
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QString>("quantite");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QColor>("couleur");
        QTest::newRow("out, in blue")
            << 0 << u"-6 bouteille"_s << u"05/03/2026 10:30"_s << AppTheme::stockMovementColor(u"sortie");
        QTest::newRow("in, with a T")
            << 1 << u"+24 bouteille"_s << u"04/03/2026 08:05"_s << AppTheme::positive();
        // Row 3 passes no date, so it carries mouvementJson's default and formats the same as row
        // 0.
        QTest::newRow("inventory: minus, whatever the quantity")
            << 3 << u"-1.5 bouteille"_s << u"05/03/2026 10:30"_s
            << AppTheme::stockMovementColor(u"inventaire");
        // "transfert" is expected to share the colour of "ajustement". The word "hier" passes
        // through dateHeureTexte unchanged, since it is no date.
        QTest::newRow("unknown type, date kept as written")
            << 4 << u"-3 bouteille"_s << u"hier"_s << AppTheme::stockMovementColor(u"ajustement");
    }
    void rowTexts()
    {
        QFETCH(int, ligne);
        QFETCH(QString, quantite);
        QFETCH(QString, date);
        QFETCH(QColor, couleur);
        // Each case parses one raw row with StockMouvement::fromJson and no tab, so only the
        // parsing and the three formatters take part.
        const StockMouvement m = StockMouvement::fromJson(journalMouvements[ligne].toObject());
        QCOMPARE(MouvementTileDelegate::quantiteTexte(m), quantite);
        QCOMPARE(Formatters::dateHeureTexte(m.createdAt), date);
        QCOMPARE(AppTheme::stockMovementColor(m.type), couleur);
    }

    // Formatters::quantite keeps at most one decimal and drops a trailing ".0": 3.0 gives "3" and
    // 2.26 rounds to "2.3". The output uses a decimal point, whereas the dialogs accept a typed
    // comma.
    void quantitiesKeepOneDecimal_data()
    {
        QTest::addColumn<double>("valeur");
        QTest::addColumn<QString>("texte");
        QTest::newRow("whole") << 3.0 << u"3"_s;
        QTest::newRow("zero") << 0.0 << u"0"_s;
        QTest::newRow("half") << 2.5 << u"2.5"_s;
        QTest::newRow("rounded") << 2.26 << u"2.3"_s;
        QTest::newRow("below zero") << -2.0 << u"-2"_s;
    }
    void quantitiesKeepOneDecimal()
    {
        QFETCH(double, valeur);
        QFETCH(QString, texte);
        QCOMPARE(Formatters::quantite(valeur), texte);
    }

    // Opens the dialog from the card's menu, fills it in, sends it and waits for the reread. The
    // stock and the journal are then checked as the screen received them from that read.
    void aDefectiveWithdrawalLowersTheStock()
    {
        StockFixture f;
        f.produits = {produitJson(1, u"Eau Possotomè"_s, u"eau"_s, 20, 12)};
        const auto ecran = f.ouvrir();
        ouvrirRetraitDe(*ecran, 1);
        auto *dialog = ecran->findChild<RetraitDefectueuxDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>(u"stockActuel"_s)->text(), u"Stock : 20 bouteille"_s);
        // Both fields start empty, so submit starts disabled, and a quantity alone does not enable
        // it either.
        QVERIFY(!dialog->submitButton()->isEnabled());
        // The comma is read as a decimal sign: "8,5" goes out as 8.5 in the body compared below.
        lineEditOf(dialog, u"quantiteRetrait"_s)->setText(u"8,5"_s);
        QVERIFY(!dialog->submitButton()->isEnabled()); // no reason yet
        // The surrounding spaces are trimmed before sending, as the reason in that body shows.
        dialog->findChild<QPlainTextEdit *>(u"motifRetrait"_s)->setPlainText(u"  Bouteilles fêlées "_s);
        // Counting stock reads just before the click lets attendreRelecture wait for the read that
        // follows the withdrawal, not for the opening one.
        const int avant = f.s.server.count(u"get_stock.php"_s);
        dialog->submitButton()->click();

        QVERIFY(StockFixture::attendreRelecture(*ecran, avant, f.s.server));
        QCOMPARE(f.s.server.requestsTo(u"save_mouvement_stock.php"_s).first().body,
                 jsonText("{'produit_id':1,'type':'defectueux','quantite':8.5,'motif':'Bouteilles fêlées'}"));
        QVERIFY(!ecran->findChild<RetraitDefectueuxDialog *>());
        QCOMPARE(messageShown(ecran.get()), u"Retrait défectueux enregistré"_s);
        // From the read that followed: the new stock, now in alert, and the journalMouvements's new line.
        const StockProduit p = ecran->donnees().produits.first();
        // The fixture's saveMouvement stored 20 − 8.5 = 11.5 before serving the reread; 11.5 is
        // below the minimum of 12, hence the alert.
        QCOMPARE(p.stockActuel, 11.5);
        QVERIFY(p.enAlerte());
        // nbAlertes counts over the whole screen, and the only product is now in alert.
        QCOMPARE(ecran->nbAlertes(), 1);
        QCOMPARE(ecran->mouvementsTab()->mouvementsAffiches().first().type, u"defectueux"_s);
    }

    // More than the stock in hand is sent as typed: the server refuses it, says why, and the dialog stays
    // with it.
    void aRefusedWithdrawalKeepsTheDialog()
    {
        // With a stock of 3 and a request for 5, the fixture's saveMouvement computes 3 − 5 = −2,
        // which is below zero. It answers "Stock insuffisant" and changes nothing.
        StockFixture f;
        f.produits = {produitJson(1, u"Eau"_s, u"eau"_s, 3, 1)};
        const auto ecran = f.ouvrir();
        ouvrirRetraitDe(*ecran, 1);
        auto *dialog = ecran->findChild<RetraitDefectueuxDialog *>();
        lineEditOf(dialog, u"quantiteRetrait"_s)->setText(u"5"_s);
        dialog->findChild<QPlainTextEdit *>(u"motifRetrait"_s)->setPlainText(u"Cassées"_s);
        dialog->submitButton()->click();
        // QTRY_ because the save is asynchronous; the message is shown on the dialog, not on the
        // screen.
        QTRY_COMPARE(messageShown(dialog), u"Stock insuffisant"_s);
        // Same pointer: the dialog was neither closed nor replaced by another one.
        QCOMPARE(ecran->findChild<RetraitDefectueuxDialog *>(), dialog);
        QCOMPARE(lineEditOf(dialog, u"quantiteRetrait"_s)->text(), u"5"_s);
        QCOMPARE(dialog->findChild<QPlainTextEdit *>(u"motifRetrait"_s)->toPlainText(), u"Cassées"_s);
        // The button comes back once the failed request is over, so the user can change the
        // quantity and send again.
        QTRY_VERIFY(dialog->submitButton()->isEnabled());
        // The screen's read, and the journal read before the withdrawal went: nothing read again after.
        QCOMPARE(f.s.server.count(u"get_stock.php"_s), 2);
    }

    // The reason is filled in for every row, so only the quantity decides whether submit is
    // enabled. Zero, a negative number and text are refused; 0.5 is accepted.
    void aQuantityMustBeAboveZero_data()
    {
        QTest::addColumn<QString>("quantite");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("zero") << u"0"_s << false;
        QTest::newRow("half a kilogram") << u"0.5"_s << true;
        QTest::newRow("no number") << u"deux"_s << false;
        QTest::newRow("below zero") << u"-1"_s << false;
    }
    void aQuantityMustBeAboveZero()
    {
        QFETCH(QString, quantite);
        QFETCH(bool, accepte);
        // Both write callbacks answer made() and the reader answers nothing. None of them runs
        // here, since the button is only inspected, never clicked.
        const auto fait = [](ProduitMontre, double, QString) -> QCoro::Task<Api::WriteOutcome> {
            co_return Api::WriteOutcome::made();
        };
        // Built without a fixture or server: the dialog takes the product and its callbacks as
        // arguments, so its validation can be checked on its own.
        RetraitDefectueuxDialog dialog(
            ProduitMontre{StockProduit::fromJson(produitJson(1, u"Riz"_s, u"autre"_s, 3, 1)), {}}, fait, fait,
            []() -> QCoro::Task<std::optional<ProduitMontre>> { co_return std::nullopt; });
        dialog.findChild<QPlainTextEdit *>(u"motifRetrait"_s)->setPlainText(u"Humidité"_s);
        lineEditOf(&dialog, u"quantiteRetrait"_s)->setText(quantite);
        QCOMPARE(dialog.submitButton()->isEnabled(), accepte);
    }

    void quantityLabelNamesTheUnit()
    {
        QCOMPARE(RetraitDefectueuxDialog::libelleQuantite(u"kg"_s), u"Quantité (kg) *"_s);
        // With no unit the parentheses are dropped, but the spaces on both sides remain, leaving
        // two spaces before the star.
        QCOMPARE(RetraitDefectueuxDialog::libelleQuantite(QString()), u"Quantité  *"_s);
    }

    // Runs only when Screenshots::folder() is set; otherwise the slot is reported as skipped.
    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS is not set");
        StockFixture f;
        f.produits = {produitJson(1, u"Eau Possotomè 1,5 L"_s, u"eau"_s, 20, 12, 400),
                      produitJson(2, u"Coca-Cola 33 cl"_s, u"sucrerie"_s, 40, 12, 450)};
        f.mouvements = journalMouvements;
        // Opens straight on the movements tab, fed with the journal rows above.
        const auto ecran = f.ouvrir(StockScreen::OngletMouvements);
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"sombre"_s : u"clair"_s;
            // Each theme is captured at a wide and a narrow width, so both layouts are saved.
            ecran->resize(1100, 700);
            Screenshots::save(ecran.get(), u"stock_mouvements_large_"_s + theme);
            ecran->resize(520, 700);
            Screenshots::save(ecran.get(), u"stock_mouvements_etroit_"_s + theme);
            // The withdrawal and product dialogs are opened anew in each theme pass and rejected
            // after their capture.
            ouvrirRetraitDe(*ecran, 1);
            auto *retrait = ecran->findChild<RetraitDefectueuxDialog *>();
            lineEditOf(retrait, u"quantiteRetrait"_s)->setText(u"2"_s);
            retrait->show();
            Screenshots::save(retrait, u"stock_retrait_"_s + theme);
            // reject closes without saving, so the fixture's data is the same for the next pass.
            retrait->reject();
            ecran->findChild<QPushButton *>(u"nouveauProduit"_s)->click();
            auto *produit = ecran->findChild<ProduitFormDialog *>();
            lineEditOf(produit, u"nomProduit"_s)->setText(u"Coca-Cola 33 cl"_s);
            produit->show();
            Screenshots::save(produit, u"stock_produit_form_"_s + theme);
            produit->reject();
            // Delivers pending deferred deletions before the next pass, so findChild there does
            // not meet an object from this pass that is already queued for deletion.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
    }
};

// QTEST_MAIN creates the application and runs the private slots in declaration order, each _data
// slot feeding the slot of the same name.
QTEST_MAIN(MouvementsTest)
#include "mouvements_test.moc"
