// The lists of codes the stay and client forms offer: each code shows a label of its own, none twice, and
// "autre", which a new stay starts on, is among them.
#include "models/client.h"
#include "models/sejour.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

using Libelle = QString (*)(const QString &);
Q_DECLARE_METATYPE(Libelle)

class ListesCodesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chaqueCodeALeSien_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<Libelle>("libelle");
        QTest::newRow("travel purposes") << Sejour::motifs() << Libelle(&Sejour::labelMotif);
        QTest::newRow("transports") << Sejour::transports() << Libelle(&Sejour::labelTransport);
        QTest::newRow("identity documents") << Client::typesPiece() << Libelle(&Client::labelTypePiece);
    }

    void chaqueCodeALeSien()
    {
        QFETCH(QStringList, codes);
        QFETCH(Libelle, libelle);
        QVERIFY(codes.contains(u"autre"_s));
        QSet<QString> libelles;
        for (const QString &code : codes) {
            const QString texte = libelle(code);
            QVERIFY2(!texte.isEmpty() && texte != code, qPrintable(code));
            libelles.insert(texte);
        }
        QCOMPARE(libelles.size(), codes.size());
        QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());
    }
};

QTEST_MAIN(ListesCodesTest)
#include "listes_codes_test.moc"
