// The police registration forms read back from their PDF: two to a page, a blank form closing an odd
// count, the hotel's header, each field's value and the footer's date.
#include "documents/fiche_police_service.h"
#include "models/sejour.h"
#include "support/pdf_read_back.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Fixed date passed to the generator as today, so the blank form's footer date is known in advance
// and checked as 14/12/2026.
const QDate aujourdhuiFiche(2026, 12, 14);

// Every stay shares one client. Only the id and name vary, and the room number is "10" followed by
// the last digit of the id, so id 7 gives room 107 and id 12345 gives room 105. The dates are ISO
// text, and the piece type, purpose and transport are lower-case keys that the form prints as
// "Passeport", "Séminaire" and "Avion".
Sejour sejour(int id, const QString &nom)
{
    Sejour s;
    s.id = id;
    s.clientNom = nom;
    s.clientPrenom = u"Awa"_s;
    s.chambreNumero = u"10"_s + QString::number(id % 10);
    s.dateEntree = u"2026-12-01"_s;
    s.dateSortie = u"2026-12-04"_s;
    s.clientNationalite = u"Burkinabè"_s;
    s.clientNumeroPiece = u"B1234567"_s;
    s.clientTypePiece = u"passeport"_s;
    s.motifVoyage = u"seminaire"_s;
    s.moyenTransport = u"avion"_s;
    return s;
}

// Generates the forms with a fixed hotel name and the fixed today, then wraps the PDF bytes for
// reading back. Callers may pass empty address and telephone to test a bare header.
PdfReadBack lire(const QList<Sejour> &sejours,
                 const QString &adresse = u"Avenue Kwame Nkrumah - Ouagadougou"_s,
                 const QString &telephone = u"25 30 00 00"_s)
{
    return PdfReadBack(
        FichePoliceService::generer(adresse, u"Hôtel Les Palmiers"_s, telephone, sejours, aujourdhuiFiche));
}
} // namespace

class FichePoliceServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Three stays at two forms per page make two pages. The second page holds SANOU and a blank
    // form that closes the odd count.
    void threeStaysTwoToAPageThenABlankForm()
    {
        PdfReadBack pdf =
            lire({sejour(7, u"OUEDRAOGO"_s), sejour(12345, u"KABORE"_s), sejour(3, u"SANOU"_s)});
        // A picture of the pages is taken only when the environment variable asks for it.
        if (qEnvironmentVariableIsSet("BIVORA_SHOTS"))
            pdf.shoot(u"fiche_police"_s);
        QCOMPARE(pdf.pageCount(), 2);
        // The page is A4 portrait in points.
        QCOMPARE(pdf.pageSize(0), QSize(595, 842));
        const QString page1 = pdf.text(0);
        // Each form repeats the full hotel header. Form numbers are padded to four digits (7 gives
        // "N° 0007"), while 12345, already longer, prints as is.
        QVERIFY2(PdfReadBack::inOrder(page1,
                                      {u"Hôtel Les Palmiers"_s, u"Avenue Kwame Nkrumah - Ouagadougou"_s,
                                       u"Tel : 25 30 00 00"_s, u"FICHE DE POLICE"_s, u"N° 0007"_s,
                                       u"OUEDRAOGO"_s, u"Hôtel Les Palmiers"_s, u"N° 12345"_s, u"KABORE"_s}),
                 qPrintable(page1));
        // Two forms on every page.
        QCOMPARE(page1.count(u"FICHE DE POLICE"_s), 2);
        QVERIFY(page1.contains(u"Passeport B1234567"_s));
        QVERIFY(page1.contains(u"Séminaire"_s));
        QVERIFY(page1.contains(u"Avion"_s));
        // Room 107 comes from id 7, and the ISO dates print as dd/MM/yyyy.
        QVERIFY(PdfReadBack::inOrder(page1, {u"Chambre"_s, u"107"_s, u"01/12/2026"_s, u"04/12/2026"_s}));
        // Filled forms print the piece type and number, so the generic label belongs to the blank
        // form only.
        QVERIFY(!page1.contains(u"Piece d'identite"_s));

        const QString page2 = pdf.text(1);
        QCOMPARE(page2.count(u"FICHE DE POLICE"_s), 2);
        QVERIFY(page2.contains(u"SANOU"_s));
        QVERIFY(!page2.contains(u"OUEDRAOGO"_s));
        // The blank form: no number, the generic document label, today's date in its footer.
        QCOMPARE(page2.count(u"N° "_s), 1);
        QVERIFY(page2.contains(u"Piece d'identite"_s));
        QVERIFY(page2.contains(u"14/12/2026"_s));
    }

    // An even count fills its pages, so no blank form is added and two stays take a single page.
    void twoStaysOnePage()
    {
        PdfReadBack pdf = lire({sejour(1, u"A"_s), sejour(2, u"B"_s)});
        QCOMPARE(pdf.pageCount(), 1);
        QVERIFY(!pdf.text().contains(u"Piece d'identite"_s));
    }

    // Each row names the field to override, its value and the text expected. Full ISO birth dates
    // are reformatted while partial ones print unchanged. A time after the entry date is dropped.
    // An unknown purpose prints as given, and an empty one leaves the label followed directly by
    // the next label, "Moyen".
    void fieldValues_data()
    {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("birth date") << u"naissance"_s << u"1985-03-12"_s << u"Ne(e) le 12/03/1985"_s;
        QTest::newRow("birth year alone") << u"naissance"_s << u"1985"_s << u"Ne(e) le 1985"_s;
        QTest::newRow("birth year and month") << u"naissance"_s << u"1985-03"_s << u"Ne(e) le 1985-03"_s;
        QTest::newRow("entry with time") << u"entree"_s << u"2026-12-02T14:30:00"_s << u"Date :02/12/2026"_s;
        QTest::newRow("unknown purpose") << u"motif"_s << u"pelerinage"_s << u"Motif du sejour pelerinage"_s;
        QTest::newRow("empty purpose") << u"motif"_s << QString() << u"Motif du sejour Moyen"_s;
        // With no permanent contact, the client's telephone set in the test takes its place.
        QTest::newRow("telephone when no contact")
            << u"contact"_s << QString() << u"Contact permanent 70 11 22 33"_s;
        QTest::newRow("contact first")
            << u"contact"_s << u"76 00 00 01"_s << u"Contact permanent 76 00 00 01"_s;
    }
    void fieldValues()
    {
        QFETCH(QString, champ);
        QFETCH(QString, valeur);
        QFETCH(QString, attendu);
        // The telephone is set on every row so the fallback row has a number to show.
        Sejour s = sejour(5, u"ZONGO"_s);
        s.clientTelephone = u"70 11 22 33"_s;
        if (champ == u"naissance")
            s.clientDateNaissance = valeur;
        else if (champ == u"entree")
            s.dateEntree = valeur;
        else if (champ == u"motif")
            s.motifVoyage = valeur;
        else
            s.contactPermanent = valeur;
        // A second stay fills the page so no blank form adds its own labels. Both sides lose their
        // spaces, so "Date :02/12/2026" matches however the reader spaces the text.
        const QString texte = lire({s, sejour(6, u"YAMEOGO"_s)}).text().remove(u' ');
        QVERIFY2(texte.contains(QString(attendu).remove(u' ')), qPrintable(texte));
    }

    // With address and telephone empty, the header runs straight from the hotel name to the title
    // and form number, and no "Tel :" line appears.
    void headerWithoutAddressOrTelephone()
    {
        Sejour s = sejour(9, u"TRAORE"_s);
        // With no exit date, the 04/12/2026 set by the helper must not be printed.
        s.dateSortie.reset();
        const QString texte = lire({s}, {}, {}).text();
        QVERIFY2(texte.contains(u"Hôtel Les Palmiers FICHE DE POLICE N° 0009"_s), qPrintable(texte));
        QVERIFY(!texte.contains(u"Tel :"_s));
        QVERIFY(!texte.contains(u"04/12/2026"_s));
    }

    // fmt leaves empty text empty, prints a date or a date-time as dd/MM/yyyy, and returns text it
    // cannot read as a date unchanged.
    void dateFormat_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("imprime");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("date") << u"2026-01-05"_s << u"05/01/2026"_s;
        QTest::newRow("date-time") << u"2026-01-05T08:00:00"_s << u"05/01/2026"_s;
        QTest::newRow("unreadable") << u"demain"_s << u"demain"_s;
    }
    void dateFormat()
    {
        QFETCH(QString, texte);
        QFETCH(QString, imprime);
        QCOMPARE(FichePoliceService::fmt(texte), imprime);
    }
};

QTEST_MAIN(FichePoliceServiceTest)
#include "fiche_police_service_test.moc"
