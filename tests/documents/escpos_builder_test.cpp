// The ESC/POS command builder and its code page 1252 table, read back byte for byte.
#include "base/cp1252.h"
#include "documents/escpos_builder.h"

#include <QStringDecoder>
#include <QTest>

using namespace Qt::StringLiterals;
using EscPos::Align;
using EscPos::Column;

// Each test builds its bytes with a fresh EscPosBuilder and compares them byte for byte, so one
// stray style command fails the comparison.
class EscPosBuilderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A character in code page 1252 becomes its single byte. Anything else becomes one '?': a
    // whole emoji (a surrogate pair), a lone surrogate, the narrow no-break space and unassigned
    // C1 codes. The ESC and GS inside a name also become '?', as do other control characters,
    // while line breaks and tabs become spaces.
    void encodesCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain ASCII") << u"Table 4"_s << QByteArray("Table 4");
        QTest::newRow("Latin-1 letters")
            << u"Crème brûlée Ï"_s << QByteArray("Cr\xE8me br\xFBl\xE9\x65 \xCF");
        QTest::newRow("euro sign and ligatures") << u"5 € œuf Œ"_s
                                                 << QByteArray("5 \x80 \x9C"
                                                               "uf \x8C");
        QTest::newRow("quotes and dashes")
            << u"‘a’ “b” – —"_s << QByteArray("\x91\x61\x92 \x93\x62\x94 \x96 \x97");
        QTest::newRow("letter outside the page") << u"Gdańsk"_s << QByteArray("Gda?sk");
        QTest::newRow("arrow") << u"a → b"_s << QByteArray("a ? b");
        QTest::newRow("emoji is one character") << u"ok 🍕!"_s << QByteArray("ok ?!");
        QTest::newRow("narrow no-break space") << u"1\u202F000"_s << QByteArray("1?000");
        // The literal is split in two so that the digits after \xA0 are not read as part of the
        // escape.
        QTest::newRow("no-break space kept") << u"1\u00A0000"_s
                                             << QByteArray("1\xA0"
                                                           "000");
        QTest::newRow("unassigned C1 code") << u"a\u0081b"_s << QByteArray("a?b");
        QTest::newRow("printer command in a name") << u"Coca\u001BVx\u001Dm"_s << QByteArray("Coca?Vx?m");
        QTest::newRow("line breaks and tabs") << u"a\nb\tc\r"_s << QByteArray("a b c ");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
    }
    void encodesCharacters()
    {
        QFETCH(QString, text);
        QTEST(Cp1252::encode(text), "bytes");
    }

    // Every printable byte of the code page comes back from the character it stands for, and every
    // character of the first plane that is not replaced decodes to itself.
    void tableAgreesWithTheSystemCodec()
    {
        // The platform's windows-1252 codec serves as the reference table; the test stops if the
        // codec is missing.
        QStringDecoder decoder("windows-1252");
        QVERIFY(decoder.isValid());
        // 0x7F is skipped. Bytes that decode to a control character or to more than one code unit
        // are unassigned in the page.
        for (int byte = 0x20; byte <= 0xFF; ++byte) {
            if (byte == 0x7F)
                continue;
            const QString character = decoder.decode(QByteArray(1, char(byte)));
            if (character.size() != 1 || character[0].category() == QChar::Other_Control)
                continue; // unassigned in the code page
            QCOMPARE(Cp1252::encode(character), QByteArray(1, char(byte)));
        }
        // Every code unit below the surrogate range must encode to exactly one byte. When that
        // byte is not '?', decoding it must give the character back.
        for (char16_t c = 0x20; c < 0xD800; ++c) {
            const QByteArray encoded = Cp1252::encode(QString(QChar(c)));
            QCOMPARE(encoded.size(), 1);
            if (encoded != "?")
                QCOMPARE(decoder.decode(encoded), QString(QChar(c)));
        }
    }

    // A line longer than the paper is folded between words, on the characters a line holds at its width.
    void longLinesBreakBetweenWords_data()
    {
        // lineWidth counts characters at normal width, and width multiplies each character's
        // width. At double width, 32 holds 16: "Hotel Residence" is 15 characters, and adding "
        // Les" would make 19.
        QTest::addColumn<int>("lineWidth");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("lines");
        QTest::newRow("58 mm, double width") << 32 << 2 << u"Hotel Residence Les Jardins du Lac"_s
                                             << QByteArray("Hotel Residence\nLes Jardins du\nLac\n");
        QTest::newRow("80 mm, normal width")
            << 48 << 1 << u"* Montant HT - TVA applicable au reglement des consommations"_s
            << QByteArray("* Montant HT - TVA applicable au reglement des\nconsommations\n");
        // A 21-character word on 16-character lines is cut after "Bellevue-Grand-P", and the rest
        // goes on the next line.
        QTest::newRow("a word longer than the line is cut")
            << 32 << 2 << u"Hotel Bellevue-Grand-Palais"_s << QByteArray("Hotel\nBellevue-Grand-P\nalais\n");
        QTest::newRow("short line untouched") << 32 << 1 << u"Restaurant"_s << QByteArray("Restaurant\n");
    }
    void longLinesBreakBetweenWords()
    {
        QFETCH(int, lineWidth);
        QFETCH(int, width);
        QFETCH(QString, text);
        EscPosBuilder builder(lineWidth);
        builder.line(text, {Align::Left, false, width, 1});
        QByteArray bytes = builder.bytes();
        // Only a non-default width is preceded by a size command. At width 1 the text is the first
        // byte, since nothing differs from the builder's starting style.
        if (width > 1)
            bytes.remove(0, 3); // the size command
        QTEST(bytes, "lines");
    }

    // Columns are given in twelfths of the line. On 32 characters, 7 units give 19 and 5 give 13;
    // on 48, 8 give 32 and 4 give 16. The left column holds one character less of text than its
    // width, keeping one space before the next column.
    void rowsOnTheTwelveUnitGrid_data()
    {
        QTest::addColumn<int>("lineWidth");
        QTest::addColumn<QList<Column>>("columns");
        QTest::addColumn<QByteArray>("lines");
        const QList<Column> article{{u"x2 Fanta 33cl"_s, 8, Align::Left}, {u"2 000 FCFA"_s, 4, Align::Right}};
        QTest::newRow("80 mm, 8 + 4 units")
            << 48 << article
            << QByteArray("x2 Fanta 33cl") + QByteArray(18, ' ') + " " + QByteArray(6, ' ') + "2 000 FCFA\n";
        const QList<Column> article58{{u"x2 Fanta 33cl"_s, 7, Align::Left},
                                      {u"2 000 FCFA"_s, 5, Align::Right}};
        QTest::newRow("58 mm, 7 + 5 units")
            << 32 << article58 << QByteArray("x2 Fanta 33cl") + QByteArray(6, ' ') + "   2 000 FCFA\n";
        const QList<Column> tax{{u"Sous-total HT"_s, 6, Align::Left}, {u"10 000 FCFA"_s, 6, Align::Right}};
        QTest::newRow("58 mm, 6 + 6 units")
            << 32 << tax << QByteArray("Sous-total HT   ") + "     10 000 FCFA\n";
        const QList<Column> longName{{u"x1 Brochettes de capitaine sauce"_s, 7, Align::Left},
                                     {u"3 500 FCFA"_s, 5, Align::Right}};
        // The amount prints on the first line only; the left text wraps between words and
        // continues alone on the next line, with no padding.
        QTest::newRow("long text continues between words")
            << 32 << longName
            << QByteArray("x1 Brochettes de") + QByteArray(6, ' ') + "3 500 FCFA\ncapitaine sauce\n";
        const QList<Column> oneWord{{u"Supercalifragilistique"_s, 6, Align::Left}, {u"9"_s, 6, Align::Right}};
        // At 6 units of 32, the left column is 16 wide and holds 15 characters of text, so the
        // 22-letter word is cut into "Supercalifragil" and "istique".
        QTest::newRow("a word longer than its column is cut")
            << 32 << oneWord << QByteArray("Supercalifragil                9\nistique\n");
        const QList<Column> accented{{u"Crème"_s, 6, Align::Left}, {u"Été"_s, 6, Align::Right}};
        // "Crème" is five printed characters and one byte each in the page, so it gets 11 spaces
        // of padding to reach 16.
        QTest::newRow("widths counted in printed characters")
            << 32 << accented
            << QByteArray("Cr\xE8me") + QByteArray(11, ' ') + QByteArray(13, ' ') + "\xC9t\xE9\n";
    }
    void rowsOnTheTwelveUnitGrid()
    {
        QFETCH(int, lineWidth);
        QFETCH(QList<Column>, columns);
        EscPosBuilder builder(lineWidth);
        builder.row(columns);
        QTEST(builder.bytes(), "lines");
    }

    // Each line is preceded only by the commands whose value differs from what was last sent.
    // "Tel" turns bold and size back off but keeps the centring. "Titre" only turns bold on.
    // "TOTAL" only changes size: height 2 alone gives 0x01 where 2 × 2 gave 0x11. rule() sends
    // alignment, bold and size back to their defaults before its 48 dashes.
    void stylesAreSentOnlyWhenTheyChange()
    {
        EscPosBuilder builder(48);
        builder.reset().codeTable1252();
        builder.line(u"HOTEL"_s, {Align::Centre, true, 2, 2});
        builder.line(u"Tel"_s, {Align::Centre});
        builder.line(u"Titre"_s, {Align::Centre, true});
        builder.line(u"TOTAL"_s, {Align::Centre, true, 1, 2});
        builder.rule();
        // feed(3) and cut() each append one command at the end.
        builder.feed(3).cut();
        const QByteArray expected = QByteArray("\x1B@") + "\x1Bt\x10" //
                                    + "\x1B"
                                      "a\x01"
                                      "\x1B"
                                      "E\x01"
                                      "\x1D!\x11"
                                      "HOTEL\n" //
                                    + "\x1B"
                                      "E" +
                                    QByteArray(1, 0) + "\x1D!" + QByteArray(1, 0) + "Tel\n" //
                                    + "\x1B"
                                      "E\x01"
                                      "Titre\n" //
                                    + "\x1D!\x01"
                                      "TOTAL\n" //
                                    + "\x1B"
                                      "a" +
                                    QByteArray(1, 0) +
                                    "\x1B"
                                    "E" +
                                    QByteArray(1, 0) + "\x1D!" + QByteArray(1, 0) + QByteArray(48, '-') +
                                    "\n" //
                                    + "\x1B"
                                      "d\x03" +
                                    "\x1DV" + QByteArray(1, 0);
        QCOMPARE(builder.bytes(), expected);
    }

    // After reset(), the builder forgets what it had sent, so the same right-aligned bold style is
    // sent again after the reset command that cleared it on the printer.
    void resetForgetsTheStyle()
    {
        EscPosBuilder builder(32);
        builder.line(u"a"_s, {Align::Right, true});
        builder.reset();
        builder.line(u"b"_s, {Align::Right, true});
        QCOMPARE(builder.bytes(), QByteArray("\x1B"
                                             "a\x02"
                                             "\x1B"
                                             "E\x01"
                                             "a\n"
                                             "\x1B@"
                                             "\x1B"
                                             "a\x02"
                                             "\x1B"
                                             "E\x01"
                                             "b\n"));
    }

    // The row sends alignment, bold and size back to their defaults first, so the centred, bold,
    // tall title does not carry into the columns; "a", 30 spaces and "b" fill the 32 characters.
    void rowsAreLeftAlignedWhateverTheLineBefore()
    {
        EscPosBuilder builder(32);
        builder.line(u"T"_s, {Align::Centre, true, 1, 2});
        builder.row({{u"a"_s, 6, Align::Left}, {u"b"_s, 6, Align::Right}});
        QVERIFY(builder.bytes().endsWith(QByteArray("T\n") +
                                         "\x1B"
                                         "a" +
                                         QByteArray(1, 0) +
                                         "\x1B"
                                         "E" +
                                         QByteArray(1, 0) + "\x1D!" + QByteArray(1, 0) + "a" +
                                         QByteArray(30, ' ') + "b\n"));
    }
};

QTEST_GUILESS_MAIN(EscPosBuilderTest)
#include "escpos_builder_test.moc"
