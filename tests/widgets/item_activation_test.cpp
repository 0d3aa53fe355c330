// One activation of a list's item, one action: a click, a double click or Return on an item acts once, on
// a desktop that activates items on a single click as on one that asks for a double click.
#include "widgets/item_activation.h"

#include <QListView>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace ItemActivationTests {
namespace {
// A desktop's choice: items activated by a single click, or by a double click.
class ActivationStyle : public QProxyStyle
{
public:
    explicit ActivationStyle(bool simpleClic)
        : _simpleClic(simpleClic)
    {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_ItemView_ActivateItemOnSingleClick)
            return _simpleClic ? 1 : 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    bool _simpleClic;
};
} // namespace

class ItemActivationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneGestureActsOnce_data()
    {
        QTest::addColumn<bool>("simpleClic");
        QTest::addColumn<QString>("geste");
        QTest::addColumn<int>("actions");
        for (const bool simpleClic : {true, false}) {
            const char *bureau = simpleClic ? "single-click desktop" : "double-click desktop";
            QTest::addRow("%s, click", bureau) << simpleClic << u"clic"_s << 1;
            QTest::addRow("%s, double click", bureau) << simpleClic << u"double"_s << 1;
            QTest::addRow("%s, Return", bureau) << simpleClic << u"entree"_s << 1;
            QTest::addRow("%s, click then Return", bureau) << simpleClic << u"clicEntree"_s << 2;
            QTest::addRow("%s, click beside the items", bureau) << simpleClic << u"aCote"_s << 0;
        }
    }
    void oneGestureActsOnce()
    {
        QFETCH(bool, simpleClic);
        QFETCH(QString, geste);
        QFETCH(int, actions);
        QStandardItemModel modele;
        for (const char *texte : {"Table 1", "Table 2"})
            modele.appendRow(new QStandardItem(QString::fromLatin1(texte)));
        QListView vue;
        ActivationStyle style(simpleClic);
        vue.setStyle(&style);
        vue.setModel(&modele);
        vue.resize(200, 200);
        vue.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vue));
        QList<int> rangs;
        ItemActivation::follow(&vue, &vue, [&](const QModelIndex &index) { rangs.append(index.row()); });

        const QPoint sur = vue.visualRect(modele.index(1, 0)).center();
        if (geste == u"clic" || geste == u"clicEntree")
            QTest::mouseClick(vue.viewport(), Qt::LeftButton, {}, sur);
        if (geste == u"double") {
            // As a desktop delivers it: a first click, then a press that is a double click.
            QTest::mouseClick(vue.viewport(), Qt::LeftButton, {}, sur);
            QTest::mouseDClick(vue.viewport(), Qt::LeftButton, {}, sur);
        }
        if (geste == u"entree" || geste == u"clicEntree") {
            vue.setCurrentIndex(modele.index(1, 0));
            QTest::keyClick(&vue, Qt::Key_Return);
        }
        if (geste == u"aCote")
            QTest::mouseClick(vue.viewport(), Qt::LeftButton, {}, QPoint(100, 180));
        QCOMPARE(rangs, QList<int>(actions, 1));
    }
};

} // namespace ItemActivationTests

QTEST_MAIN(ItemActivationTests::ItemActivationTest)
#include "item_activation_test.moc"
