// The PDF layout layer, read back from the documents it writes.
#include "pdf/pdf_document.h"

#include <QBuffer>
#include <QDir>
#include <QPdfDocument>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

using namespace Pdf;

namespace {

// Colours built from 0xRRGGBB values and shared by the invoice document and the tests below.
// translucentColoursArePaintedSolid compares rendered pixels against colours of the same kind.
const QColor dark(0x1A2332);
const QColor primary(0x1A6EA8);
const QColor greyLt(0xF5F7FA);

// Loads PDF bytes into a QPdfDocument so a test can read back text, page sizes, metadata and
// rendered pixels. The members are initialised in declaration order, so _bytes exists before
// _buffer points at it. They are destroyed in reverse order, so the document goes before the
// buffer it reads from.
struct ReadBack
{
    // Keeps its own copy of the bytes, so the buffer reads storage the struct owns and the
    // caller's array may go away.
    explicit ReadBack(const QByteArray &bytes)
        : _bytes(bytes)
        , _buffer(&_bytes)
    {
        // The buffer is opened read-only before load. Whether loading worked is not checked here:
        // callers see it through document.status() or pageCount().
        _buffer.open(QIODevice::ReadOnly);
        document.load(&_buffer);
    }
    // Pages are numbered from zero, so text(1) is the second page.
    QString text(int page) { return document.getAllText(page).text(); }

    QByteArray _bytes;
    QBuffer _buffer;
    QPdfDocument document;
};

// Two A4 pages: a header, a title and a table of 40 lines that continues on the second page.
Document invoiceLike(int lines)
{
    // QMarginsF takes left, top, right, bottom. That leaves 595.28 − 40 − 40 = 515.28 points of
    // width for the body.
    Document document(PageFormat::a4(), QMarginsF(40, 36, 40, 36));
    document.setTitle(u"Facture 000042 - Jean Dupont"_s);
    document.setAuthor(u"Hôtel du Lac"_s);
    // The header ignores its PageContext, so each page gets the same title block.
    // tableContinuesOnSecondPage checks for it on both pages.
    document.setHeader([](const PageContext &) -> Node {
        return Column({Text(u"HÔTEL DU LAC"_s, {Face::NunitoBold, 22, dark}).align(Qt::AlignHCenter),
                       Text(u"Avenue de la Paix - Ouagadougou"_s, {Face::NunitoSemiBold, 10, dark})
                           .align(Qt::AlignHCenter),
                       gap(4), Rule(1.5, primary), gap(8)});
    });
    // The footer reads page.number and page.count, so it is built per page once the total is
    // known. This gives "Page 2 / 2" on the second of two pages.
    document.setFooter([](const PageContext &page) -> Node {
        return Column({Rule(1.5, primary), gap(2),
                       Text(u"RCCM : BF-OUA-2020  |  Page %1 / %2"_s.arg(page.number).arg(page.count),
                            {Face::NunitoItalic, 9, dark})
                           .align(Qt::AlignHCenter)});
    });
    document.add(Text(u"DÉTAIL DES CHARGES"_s, {Face::NunitoSemiBold, 9, dark}));
    document.add(gap(8));
    const Style header{Face::NunitoBold, 9, dark};
    const Style body{Face::NunitoRegular, 9, dark};
    const QMarginsF padding(8, 6, 8, 6);
    // The four fixed columns take 78 + 32 + 88 + 92 = 290 of the 515.28 points between the
    // margins. The flex column is the description.
    Table table({fixed(78), flex(), fixed(32), fixed(88), fixed(92)});
    // Grid lines are 0.5 thick in dark, and the header row is filled with greyLt. That header row
    // is the only place "Description" appears, which lets the test see whether it repeats.
    table.lines(TableLines::grid(0.5, dark))
        .header({cell(u"Type"_s, header, Qt::AlignLeft, padding),
                 cell(u"Description"_s, header, Qt::AlignLeft, padding),
                 cell(u"Qté"_s, header, Qt::AlignLeft, padding),
                 cell(u"Prix unit."_s, header, Qt::AlignLeft, padding),
                 cell(u"Montant"_s, header, Qt::AlignLeft, padding)},
                greyLt);
    // Each row has its own "Ligne i" text, so the test can locate the first and last rows on their
    // pages. The quantity is centred and the amounts are right-aligned.
    for (int i = 1; i <= lines; ++i)
        table.row({cell(u"Nuitée"_s, body, Qt::AlignLeft, padding),
                   cell(u"Ligne %1"_s.arg(i), body, Qt::AlignLeft, padding),
                   cell(u"1"_s, body, Qt::AlignHCenter, padding),
                   cell(u"15 000 FCFA"_s, body, Qt::AlignRight, padding),
                   cell(u"15 000 FCFA"_s, {Face::NunitoSemiBold, 9, dark}, Qt::AlignRight, padding)});
    document.add(table);
    document.add(gap(8));
    // The expanded TOTAL label pushes the amount to the right edge of the 280-wide blue box, and
    // the box itself sits at the right margin. The amount is fixed text: it matches 40 × 15 000
    // but does not follow the lines argument.
    document.add(aligned(Box(Row({expanded(Text(u"TOTAL"_s, {Face::NunitoBold, 11, Qt::white})),
                                  Text(u"600 000 FCFA"_s, {Face::NunitoBold, 12, Qt::white})}))
                             .padding(12, 3)
                             .fill(primary)
                             .width(280),
                         Qt::AlignRight));
    return document;
}

} // namespace

class PdfLayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableContinuesOnSecondPage()
    {
        // Forty rows are enough to overflow the first A4 page but fit on two, which the page count
        // below pins down.
        const QByteArray bytes = invoiceLike(40).toPdf();
        ReadBack pdf(bytes);
        QCOMPARE(pdf.document.status(), QPdfDocument::Status::Ready);
        QCOMPARE(pdf.document.pageCount(), 2);
        const QString first = pdf.text(0);
        const QString second = pdf.text(1);
        // Header and footer text must be on every page. QVERIFY2 prints the whole page text when
        // the header is missing.
        for (const QString &page : {first, second}) {
            QVERIFY2(page.contains(u"HÔTEL DU LAC"_s), qPrintable(page));
            QVERIFY(page.contains(u"RCCM : BF-OUA-2020"_s));
        }
        QVERIFY(first.contains(u"Page 1 / 2"_s));
        QVERIFY(second.contains(u"Page 2 / 2"_s));
        QVERIFY(first.contains(u"Ligne 1"_s));
        QVERIFY(second.contains(u"Ligne 40"_s));
        QVERIFY(second.contains(u"TOTAL"_s));
        QVERIFY2(!second.contains(u"Description"_s), "the header row is not repeated by default");
        // The title and author set on the Document must come back as PDF metadata, accents
        // included.
        QCOMPARE(pdf.document.metaData(QPdfDocument::MetaDataField::Title).toString(),
                 u"Facture 000042 - Jean Dupont"_s);
        QCOMPARE(pdf.document.metaData(QPdfDocument::MetaDataField::Author).toString(), u"Hôtel du Lac"_s);

        // Writes renders of both pages to a fixed folder for a look by eye. Whether the save
        // succeeds is not checked. Each size is twice the A4 point size: 595.28 × 2 ≈ 1190 and
        // 841.89 × 2 ≈ 1684.
        QDir().mkpath(u"/tmp/bivora-shots"_s);
        pdf.document.render(0, QSize(1190, 1684)).save(u"/tmp/bivora-shots/pdf_layout_page1.png"_s);
        pdf.document.render(1, QSize(1190, 1684)).save(u"/tmp/bivora-shots/pdf_layout_page2.png"_s);
    }

    void repeatedHeaderRow()
    {
        // An A5 page with 20-point margins on every side.
        Document document(PageFormat::a5(), QMarginsF(20, 20, 20, 20));
        const Style style{Face::RobotoRegular, 9, Qt::black};
        // Lines wide enough to read as horizontal text: the reader takes two narrow columns of short
        // words for vertical writing.
        const QMarginsF padding(5, 4, 5, 4);
        // The quantity column is 60 points wide and the flex column takes the long product text.
        Table table({flex(), fixed(60)});
        // repeatHeader() makes the header row, and so "Quantité", appear on every page.
        // tableContinuesOnSecondPage shows that the default does not repeat it.
        table
            .header({cell(u"Article"_s, style, Qt::AlignLeft, padding),
                     cell(u"Quantité"_s, style, Qt::AlignLeft, padding)})
            .repeatHeader();
        // Each product text is long enough to wrap. Forty such rows must run past one A5 page, and
        // the page count is checked to be at least 2.
        for (int i = 1; i <= 40; ++i)
            table.row({cell(u"Produit %1 : eau minérale naturelle, carton de douze bouteilles"_s.arg(i),
                            style, Qt::AlignLeft, padding),
                       cell(QString::number(i), style, Qt::AlignRight, padding)});
        document.add(table);
        ReadBack pdf(document.toPdf());
        QVERIFY(pdf.document.pageCount() >= 2);
        for (int page = 0; page < pdf.document.pageCount(); ++page)
            QVERIFY(pdf.text(page).contains(u"Quantité"_s));
        // The last row must land on the last page, after the repeated headers.
        QVERIFY(pdf.text(pdf.document.pageCount() - 1).contains(u"Produit 40"_s));
    }

    // The expected sizes are in points, at 72 per inch. A4 is 595.28 × 841.89. Ticket widths are
    // converted from millimetres: 58 × 72 / 25.4 = 164.41 and 80 × 72 / 25.4 = 226.77. The 600
    // height comes through unchanged.
    void exactPageSizes_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("expectedWidth");
        QTest::addColumn<qreal>("expectedHeight");
        const PageFormat a4 = PageFormat::a4(), a5 = PageFormat::a5(),
                         landscape = PageFormat::a4().landscape();
        const PageFormat narrow = PageFormat::ticket(58, 600), wide = PageFormat::ticket(80, 600);
        QTest::newRow("A4") << a4.size.width() << a4.size.height() << 595.28 << 841.89;
        QTest::newRow("A5") << a5.size.width() << a5.size.height() << 419.53 << 595.28;
        QTest::newRow("A4 landscape")
            << landscape.size.width() << landscape.size.height() << 841.89 << 595.28;
        QTest::newRow("58 mm ticket") << narrow.size.width() << narrow.size.height() << 164.41 << 600.0;
        QTest::newRow("80 mm ticket") << wide.size.width() << wide.size.height() << 226.77 << 600.0;
    }

    void exactPageSizes()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        QFETCH(qreal, expectedWidth);
        QFETCH(qreal, expectedHeight);
        // The Document is rebuilt from the bare size, so the check covers the size PageFormat
        // computed, not the named format. The text keeps the page from being empty.
        Document document(PageFormat{QSizeF(width, height)}, QMarginsF(4, 4, 4, 4));
        document.add(Text(u"TOTAL : 6 000 FCFA"_s, {Face::RobotoBold, 10, Qt::black}));
        ReadBack pdf(document.toPdf());
        QCOMPARE(pdf.document.pageCount(), 1);
        const QSizeF size = pdf.document.pagePointSize(0);
        // A tolerance of 0.01 point absorbs the rounding of the stored page box. The failure
        // message prints the size that was read.
        QVERIFY2(qAbs(size.width() - expectedWidth) < 0.01 && qAbs(size.height() - expectedHeight) < 0.01,
                 qPrintable(u"%1 x %2"_s.arg(size.width()).arg(size.height())));
        QVERIFY(pdf.text(0).contains(u"TOTAL"_s));
    }

    // Nunito has no narrow no-break space: amounts must not pull a substitute face into the document.
    void embedsTheNunitoFacesAlone()
    {
        Document document(PageFormat::a4(), QMarginsF(40, 36, 40, 36));
        // The amount uses U+202F between digit groups, the character the comment above says Nunito
        // lacks.
        const QString amount = u"1\u202F234\u202F568 FCFA"_s;
        // Two spans in different faces on one line must read back as the single string "DOIT :
        // Jean Dupont".
        document.add(Text({Span{u"DOIT : "_s, {Face::NunitoSemiBold, 10, dark}},
                           Span{u"Jean Dupont"_s, {Face::NunitoBold, 14, dark}}}));
        document.add(Text(amount, {Face::NunitoRegular, 9, dark}));
        document.add(Text(u"Mentions légales"_s, {Face::NunitoItalic, 9, dark}));
        const QByteArray bytes = document.toPdf();
        QByteArrayList fonts;
        // Scans the raw PDF for each "/BaseFont /" entry and keeps the name after those 11
        // characters up to the end of that line. This relies on each entry ending with a newline.
        for (qsizetype at = bytes.indexOf("/BaseFont /"); at >= 0; at = bytes.indexOf("/BaseFont /", at + 1))
            fonts.append(bytes.mid(at + 11, bytes.indexOf('\n', at) - at - 11));
        // Sorting then unique drops repeated names, so the comparison is on the set of embedded
        // faces, not on how many entries name each one.
        std::sort(fonts.begin(), fonts.end());
        fonts.erase(std::unique(fonts.begin(), fonts.end()), fonts.end());
        QCOMPARE(fonts,
                 QByteArrayList({"Nunito-Bold", "Nunito-Italic", "Nunito-Regular", "Nunito-SemiBold"}));
        ReadBack pdf(bytes);
        QVERIFY(pdf.text(0).contains(u"DOIT : Jean Dupont"_s));
    }

    void groupingSpaceInEachFace_data()
    {
        QTest::addColumn<Face>("face");
        QTest::addColumn<QChar>("separator");
        // Nunito rows expect U+202F to become U+00A0, while Roboto keeps U+202F as it is.
        QTest::newRow("Nunito: plain no-break space") << Face::NunitoRegular << QChar(0x00A0);
        QTest::newRow("Nunito Bold") << Face::NunitoBold << QChar(0x00A0);
        QTest::newRow("Roboto keeps the narrow one") << Face::RobotoRegular << QChar(0x202F);
    }

    void groupingSpaceInEachFace()
    {
        QFETCH(Face, face);
        QFETCH(QChar, separator);
        // Only the first separator is U+202F. The ordinary space before "FCFA" must come through
        // unchanged, as the expected string shows.
        const QString drawable = Fonts::withDrawableSpaces(face, u"1\u202F234 FCFA"_s);
        QCOMPARE(drawable, u"1"_s + separator + u"234 FCFA"_s);
        // Whatever separator was chosen must have a glyph in that face, or drawing it would need a
        // substitute font.
        QVERIFY(Fonts::hasGlyph(face, separator.unicode()));
    }

    void missingFaceFailsTheDocument()
    {
        // Points the font lookup at a folder that does not exist, so no face can load.
        Fonts::setSourceForTests(u"/nonexistent/fonts"_s);
        // The guard's call runs on every exit from the function, including the return inside
        // QFAIL. Later tests are therefore not left with the missing folder.
        auto restore = qScopeGuard([] { Fonts::setSourceForTests(QString()); });
        try {
            // Building a Text with a face whose file is missing must throw FontError. The message
            // names the file that was not found.
            Text(u"Facture"_s, {Face::NunitoBold, 9, dark});
            QFAIL("a missing face must fail the document");
        } catch (const FontError &error) {
            QCOMPARE(error.message(), u"Police introuvable : Nunito-Bold.ttf"_s);
        }
        // require() on a Roboto face also throws, so the failure is not limited to the Nunito
        // files.
        QVERIFY_THROWS_EXCEPTION(FontError, Fonts::require({Face::RobotoRegular}));
    }

    // Opacity below 1 would make Qt's PDF engine rasterise: translucent colours are painted solid.
    void translucentColoursArePaintedSolid()
    {
        const QColor navy(0x1A3A5C);
        // 204 / 255 = 0.8, so blending white at that alpha over navy must give 0.8 + 0.2 × channel
        // for each channel, as an opaque colour.
        QCOMPARE(blend(QColor(255, 255, 255, 204), navy).name(),
                 QColor::fromRgbF(0.8f + 0.2f * navy.redF(), 0.8f + 0.2f * navy.greenF(),
                                  0.8f + 0.2f * navy.blueF())
                     .name());
        Document document(PageFormat::a4(), QMarginsF(14, 16, 14, 16));
        document.add(
            Box(Column({Text(u"FICHE DE POLICE"_s, {Face::RobotoBold, 15, Qt::white}),
                        Text(u"Tel : 70 00 00 00"_s, {Face::RobotoRegular, 9, QColor(255, 255, 255, 204)}),
                        Rule(0.5, QColor(255, 255, 255, 77))}))
                .fill(navy)
                .padding(10, 8)
                .radius(3, 3, 0, 0));
        const QByteArray bytes = document.toPdf();
        // "/ca" and "/CA" are the PDF fill and stroke opacity keys, so no value below 1 may
        // appear. A rasterised area would show up as an image XObject, which the third check rules
        // out.
        QVERIFY(!bytes.contains("/ca 0."));
        QVERIFY(!bytes.contains("/CA 0."));
        QVERIFY(!bytes.contains("/Subtype /Image"));
        // Rendering at 596 × 842 gives about one pixel per point. (20, 20) lies 6 right of and 4
        // below the box's top-left corner at (14, 16), past the 3-point rounding. Both offsets are
        // below either padding value, so the pixel must be the plain navy fill.
        const QImage page = ReadBack(bytes).document.render(0, QSize(596, 842));
        QCOMPARE(page.pixelColor(20, 20).name(), navy.name());
    }

    void fullPagesAndBreaks()
    {
        Document document(PageFormat::a4(), QMarginsF(20, 20, 20, 20));
        const Style style{Face::RobotoRegular, 9, Qt::black};
        document.add(Text(u"avant"_s, style));
        // fullPage gives the column a page of its own: two expanded bordered boxes split by a
        // dashed rule with 22 points of room.
        document.add(fullPage(Column({expanded(Box(Text(u"CLIENT"_s, style)).border(0.8, dark)),
                                      Rule(1, Qt::gray).dashed(3, 3).room(22),
                                      expanded(Box(Text(u"HOTEL"_s, style)).border(0.8, dark))})));
        document.add(Text(u"après"_s, style));
        document.add(pageBreak());
        document.add(gap(200)); // a gap never opens a page
        document.add(Text(u"fin"_s, style));
        ReadBack pdf(document.toPdf());
        // Four pages: "avant", the full page, "après", then the page opened by pageBreak that
        // holds "fin".
        QCOMPARE(pdf.document.pageCount(), 4);
        QCOMPARE(pdf.text(0).trimmed(), u"avant"_s);
        QVERIFY(pdf.text(1).contains(u"HOTEL"_s));
        QCOMPARE(pdf.text(2).trimmed(), u"après"_s);
        QCOMPARE(pdf.text(3).trimmed(), u"fin"_s);
        // With a 20-point top margin, a text top below 30 shows that the 200-point gap placed
        // right after the break took no room.
        QVERIFY(pdf.document.getAllText(3).boundingRectangle().top() < 30);
    }

    void imageScaledToFit()
    {
        // The source image is 2:1. Fitted into a 90 × 90 square it becomes 90 × 45, centred
        // vertically from y 22.5 to 67.5 on a page with no margins.
        QImage wide(200, 100, QImage::Format_RGB32);
        wide.fill(Qt::red);
        Document document(PageFormat::a4(), QMarginsF(0, 0, 0, 0));
        document.add(Row({Image(wide, QSizeF(90, 90)), expanded(Box())}));
        const QImage page = ReadBack(document.toPdf()).document.render(0, QSize(595, 842));
        // Counts a pixel as red only when it is nearly opaque, pure red, with no green or blue, so
        // anti-aliased edges do not count.
        const auto red = [&page](int x, int y) {
            const QColor c = page.pixelColor(x, y);
            return c.alpha() > 240 && c.red() > 240 && c.green() < 16 && c.blue() < 16;
        };
        QVERIFY(red(45, 45));   // centred in its square
        QVERIFY(!red(45, 10));  // kept its proportions: 90 x 45
        QVERIFY(!red(100, 45)); // within its square
    }

    void rowsShareTheirWidth()
    {
        const Style style{Face::RobotoRegular, 9, Qt::black};
        // The 90-wide box and the 14-point gap are fixed. The expanded children take what remains,
        // so the row's measured width equals the 500 offered.
        const Node row =
            Row({Box().width(90), expanded(Text(u"centre"_s, style)), expanded(Box(), 2), hgap(14)});
        QCOMPARE(row->measure(500).width(), 500.0);
        const Node text = Text(u"Un texte assez long pour passer à la ligne"_s, style);
        // Measured without a width limit the text is one line. Given half that width it must fold
        // within it into at least two lines.
        const QSizeF line = text->measure(unbounded);
        const QSizeF folded = text->measure(line.width() / 2);
        QVERIFY(folded.width() <= line.width() / 2 + 0.01);
        QVERIFY(folded.height() >= 2 * line.height() - 0.01);
        // Bytes that are not a picture still measure to the requested 90 × 90, keeping the layout,
        // while the node reports isNull.
        const Node logo = Image(QByteArray("not a picture"), QSizeF(90, 90));
        QCOMPARE(logo->measure(500), QSizeF(90, 90));
        QVERIFY(Image(QByteArray("not a picture"), QSizeF(90, 90)).isNull());
    }
};

QTEST_MAIN(PdfLayoutTest)
#include "pdf_layout_test.moc"
