// The field reading rules, one table of cases per family of rules.
#include "base/json_fields.h"
#include "support/test_clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;
using namespace JsonFields;

namespace {
// Every row and rule reads this one key, so a table row only has to give the value.
const QLatin1StringView key("v");

// A row {"v": value}; "absent" gives a row without the key.
QJsonObject row(const QByteArray &value)
{
    // "absent" leaves the key out entirely, unlike "null", which keeps the key with a null value.
    if (value == "absent")
        return {};
    // The value is spliced into the JSON text as it is. Text that does not parse gives a null
    // document, whose object() is empty, so it reads like "absent".
    return QJsonDocument::fromJson("{\"v\":" + value + "}").object();
}

QString show(std::optional<int> n)
{
    // An empty optional shows as "nothing", so "no value" and "0" stay distinct in the compared
    // text.
    return n ? QString::number(*n) : u"nothing"_s;
}

QString show(std::optional<double> d)
{
    // QString::number uses six significant digits by default, which is why 12345678901234567.5 is
    // expected as 1.23457e+16.
    return d ? QString::number(*d) : u"nothing"_s;
}

QString show(std::optional<QString> t)
{
    return t ? u"\""_s + *t + u'"' : u"nothing"_s;
}

QString show(std::optional<QDateTime> d)
{
    // Milliseconds are kept in the text so that fractional seconds, and their truncation, can be
    // checked.
    return d ? d->toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s) : u"nothing"_s;
}

QString show(bool b)
{
    return b ? u"true"_s : u"false"_s;
}

using Reader = std::function<QString(const QJsonObject &)>;

// Runs the named rule on the row: its value shown as text, or "fails" when the row fails.
QString read(const std::map<QString, Reader> &rules, const QString &rule, const QByteArray &value)
{
    const auto it = rules.find(rule);
    // An unknown rule name returns a message instead of throwing, so a misspelt data row fails its
    // compare and shows the name.
    if (it == rules.end())
        return u"unknown rule "_s + rule;
    try {
        return it->second(row(value));
    } catch (const RecordError &) {
        return u"fails"_s;
    }
}

void addColumns()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");
}

void add(const char *rule, const QByteArray &value, const QString &expected)
{
    // The row name joins the rule and the raw value, for example: strict whole "12".
    QTest::addRow("%s %s", rule, value.constData()) << QString::fromLatin1(rule) << value << expected;
}
} // namespace

class JsonFieldsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeNumbers_data()
    {
        addColumns();
        add("strict whole", "12", u"12"_s);
        add("strict whole", "\"12\"", u"12"_s);
        // strictWhole fails on unreadable text, where whole falls back to its default.
        add("strict whole", "\"abc\"", u"fails"_s);
        add("strict whole", "\"\"", u"fails"_s);
        add("strict whole", "absent", u"fails"_s);
        add("strict whole", "null", u"fails"_s);
        add("strict whole", "12.5", u"fails"_s);
        add("strict whole", "true", u"fails"_s);
        // 3000000000 is above the 32-bit int maximum of 2147483647, so it fails rather than
        // wrapping.
        add("strict whole", "3000000000", u"fails"_s);
        // Qt's reader keeps no difference between 12.0 and 12: the lenient reading is kept.
        add("strict whole", "12.0", u"12"_s);
        add("whole 5", "\"7\"", u"7"_s);
        add("whole 5", "\"abc\"", u"5"_s);
        add("whole 5", "\"\"", u"5"_s);
        // The text "12.0" is not a whole number for the text reading, unlike the JSON number 12.0
        // above.
        add("whole 5", "\"12.0\"", u"5"_s);
        add("whole 5", "absent", u"5"_s);
        add("whole 5", "null", u"5"_s);
        add("whole 5", "[1]", u"5"_s);
        add("whole or nothing", "\"-3\"", u"-3"_s);
        // Surrounding spaces, a plus sign and leading zeros are accepted: " +007 " reads as 7,
        // while an inner space ("1 2") gives nothing.
        add("whole or nothing", "\" +007 \"", u"7"_s);
        add("whole or nothing", "\"1 2\"", u"nothing"_s);
        add("whole or nothing", "\"-\"", u"nothing"_s);
        add("whole or nothing", "\"x\"", u"nothing"_s);
        add("whole or nothing", "absent", u"nothing"_s);
        // The 0 only stands in for an absent or null value; unreadable text such as "x" still
        // fails.
        add("strict whole or 0", "absent", u"0"_s);
        add("strict whole or 0", "null", u"0"_s);
        add("strict whole or 0", "\"4\"", u"4"_s);
        add("strict whole or 0", "\"x\"", u"fails"_s);
        // JSON numbers are cut toward zero: 12.9 gives 12 and -2.5 gives -2.
        add("JSON number 0", "12.9", u"12"_s);
        add("JSON number 0", "-2.5", u"-2"_s);
        add("JSON number 0", "absent", u"0"_s);
        add("JSON number 0", "\"12\"", u"fails"_s);
        // 1e20 does not fit an int, so jsonNumber fails instead of falling back to 0.
        add("JSON number 0", "1e20", u"fails"_s);
        add("JSON number or nothing", "null", u"nothing"_s);
        // Only JSON numbers are taken here; the text "3" fails, even though the rule can give
        // nothing.
        add("JSON number or nothing", "\"3\"", u"fails"_s);
        add("strict whole", "{\"v\":1}", u"fails"_s);
        add("whole or nothing", "[\"7\"]", u"nothing"_s);
    }
    void wholeNumbers()
    {
        // The map is built once, on the first call. Rules that return a plain value are wrapped in
        // std::optional, so one set of show overloads covers every rule.
        static const std::map<QString, Reader> rules{
            {u"strict whole"_s,
             [](const QJsonObject &r) { return show(std::optional(strictWhole(r, key))); }},
            {u"whole 5"_s, [](const QJsonObject &r) { return show(std::optional(whole(r, key, 5))); }},
            {u"whole or nothing"_s, [](const QJsonObject &r) { return show(wholeOrNothing(r, key)); }},
            {u"strict whole or 0"_s,
             [](const QJsonObject &r) { return show(std::optional(strictWholeOr(r, key, 0))); }},
            {u"JSON number 0"_s,
             [](const QJsonObject &r) { return show(std::optional(jsonNumber(r, key))); }},
            {u"JSON number or nothing"_s,
             [](const QJsonObject &r) { return show(jsonNumberOrNothing(r, key)); }},
        };
        QFETCH(QString, rule);
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QCOMPARE(read(rules, rule, value), expected);
    }

    void decimals_data()
    {
        addColumns();
        // 12.0 is shown as "12" because show formats through QString::number.
        add("decimal 9", "12.0", u"12"_s);
        add("decimal 9", "12.5", u"12.5"_s);
        add("decimal 9", "\"2500\"", u"2500"_s);
        add("decimal 9", "\" 3.25 \"", u"3.25"_s);
        // A comma as the decimal separator is not read, so the default 9 is used.
        add("decimal 9", "\"12,5\"", u"9"_s);
        add("decimal 9", "\"abc\"", u"9"_s);
        // The text "NaN" is not taken as a number, so the default 9 applies.
        add("decimal 9", "\"NaN\"", u"9"_s);
        add("decimal 9", "true", u"9"_s);
        add("decimal 9", "absent", u"9"_s);
        add("decimal 9", "null", u"9"_s);
        add("decimal or nothing", "\"x\"", u"nothing"_s);
        add("decimal or nothing", "\"0.1\"", u"0.1"_s);
        // A fraction with no digit before the point (".5") is accepted.
        add("decimal or nothing", "\"-.5\"", u"-0.5"_s);
        add("decimal or nothing", "\"1e3\"", u"1000"_s);
        add("decimal or nothing", "\"1.2.3\"", u"nothing"_s);
        // The value reads with full precision; only show rounds it to six significant digits.
        add("decimal or nothing", "\"12345678901234567.5\"", u"1.23457e+16"_s);
        add("decimal or nothing", "-0.5", u"-0.5"_s);
        add("decimal or nothing", "12", u"12"_s);
        add("decimal or nothing", "null", u"nothing"_s);
        add("decimal or nothing", "absent", u"nothing"_s);
        add("decimal or nothing", "false", u"nothing"_s);
        add("decimal or nothing", "[\"2.5\"]", u"nothing"_s);
        add("decimal or nothing", "{\"v\":\"2.5\"}", u"nothing"_s);
        // Past 18 digits the digits no longer fit a 64-bit whole number on the way.
        add("decimal or nothing", "\"9223372036854775808\"", u"9.22337e+18"_s);
        add("decimal or nothing", "\"-123456789012345678901.25\"", u"-1.23457e+20"_s);
    }
    void decimals()
    {
        static const std::map<QString, Reader> rules{
            {u"decimal 9"_s, [](const QJsonObject &r) { return show(std::optional(decimal(r, key, 9.0))); }},
            {u"decimal or nothing"_s, [](const QJsonObject &r) { return show(decimalOrNothing(r, key)); }},
        };
        QFETCH(QString, rule);
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QCOMPARE(read(rules, rule, value), expected);
    }

    void texts_data()
    {
        addColumns();
        add("text d", "\"abc\"", u"\"abc\""_s);
        // An empty string is a value: the default "d" is used only for absent or null.
        add("text d", "\"\"", u"\"\""_s);
        add("text d", "absent", u"\"d\""_s);
        add("text d", "null", u"\"d\""_s);
        // text does not convert numbers or booleans; it fails, unlike textForm below.
        add("text d", "12", u"fails"_s);
        add("text d", "false", u"fails"_s);
        add("text or nothing", "\"x\"", u"\"x\""_s);
        add("text or nothing", "null", u"nothing"_s);
        add("text or nothing", "3", u"fails"_s);
        // Only this rule treats an empty string as nothing; textOrNothing returns it as it is.
        add("text or nothing, empty as nothing", "\"\"", u"nothing"_s);
        add("text or nothing, empty as nothing", "\"x\"", u"\"x\""_s);
        add("text or nothing, empty as nothing", "0", u"fails"_s);
        // textForm writes numbers and booleans as their JSON text: 12 gives "12" and true gives
        // "true".
        add("text form d", "12", u"\"12\""_s);
        add("text form d", "12.5", u"\"12.5\""_s);
        add("text form d", "true", u"\"true\""_s);
        add("text form d", "\"abc\"", u"\"abc\""_s);
        add("text form d", "absent", u"\"d\""_s);
        add("text form or nothing", "null", u"nothing"_s);
        add("text form or nothing", "1", u"\"1\""_s);
        add("text form or nothing", "false", u"\"false\""_s);
        // Arrays and objects come out as compact JSON text, keeping their inner quotes.
        add("text form or nothing", "[1,\"a\"]", u"\"[1,\"a\"]\""_s);
        add("text form or nothing", "{\"b\":2.5}", u"\"{\"b\":2.5}\""_s);
        add("text or nothing", "[\"x\"]", u"fails"_s);
        add("text or nothing", "{}", u"fails"_s);
    }
    void texts()
    {
        static const std::map<QString, Reader> rules{
            {u"text d"_s, [](const QJsonObject &r) { return show(std::optional(text(r, key, u"d"_s))); }},
            {u"text or nothing"_s, [](const QJsonObject &r) { return show(textOrNothing(r, key)); }},
            {u"text or nothing, empty as nothing"_s,
             [](const QJsonObject &r) { return show(textOrNothingEmptyAsNothing(r, key)); }},
            {u"text form d"_s,
             [](const QJsonObject &r) { return show(std::optional(textForm(r, key, u"d"_s))); }},
            {u"text form or nothing"_s, [](const QJsonObject &r) { return show(textFormOrNothing(r, key)); }},
        };
        QFETCH(QString, rule);
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QCOMPARE(read(rules, rule, value), expected);
    }

    void dates_data()
    {
        addColumns();
        // The test clock's fixed time, which the "now" fallbacks must equal.
        const QString now = u"2026-03-01 09:00:00.000"_s; // the test clock
        add("strict date", "\"2024-03-10\"", u"2024-03-10 00:00:00.000"_s);
        add("strict date", "\"2024-03-10 14:05:09\"", u"2024-03-10 14:05:09.000"_s);
        // Digits past milliseconds are dropped: .123456 keeps .123.
        add("strict date", "\"2024-03-10T14:05:09.123456\"", u"2024-03-10 14:05:09.123"_s);
        // A trailing Z marks UTC. The expected value is converted to local time, so the row holds
        // in any time zone the tests run in.
        add("strict date", "\"2024-03-10T14:05:09Z\"",
            QDateTime(QDate(2024, 3, 10), QTime(14, 5, 9), Qt::UTC)
                .toLocalTime()
                .toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s));
        add("strict date", "\"10/03/2024\"", u"fails"_s);
        // February 30 does not exist, so the date fails rather than rolling over into March.
        add("strict date", "\"2024-02-30\"", u"fails"_s);
        add("strict date", "absent", u"fails"_s);
        add("strict date or nothing", "absent", u"nothing"_s);
        add("strict date or nothing", "null", u"nothing"_s);
        // The "or nothing" variant covers only absent or null; unreadable text still fails.
        add("strict date or nothing", "\"x\"", u"fails"_s);
        add("date or now", "\"2024-05-01\"", u"2024-05-01 00:00:00.000"_s);
        add("date or now", "\"garbage\"", now);
        add("date or now", "null", now);
        // A JSON number is not taken as a date unless the text-form flag is set, as the next row
        // does.
        add("date or now", "20240501", u"fails"_s);
        add("date or now, text form", "20240501", now);
        add("date or nothing", "\"garbage\"", u"nothing"_s);
        add("date or nothing", "absent", u"nothing"_s);
        // dateOrNothing returns nothing for unreadable text but fails on a number.
        add("date or nothing", "5", u"fails"_s);
    }
    void dates()
    {
        // The clock is held for the whole test, so the fallback rows compare equal to the time
        // noted in dates_data.
        TestClock clock;
        static const std::map<QString, Reader> rules{
            {u"strict date"_s, [](const QJsonObject &r) { return show(std::optional(strictDate(r, key))); }},
            {u"strict date or nothing"_s,
             [](const QJsonObject &r) { return show(strictDateOrNothing(r, key)); }},
            {u"date or now"_s, [](const QJsonObject &r) { return show(std::optional(dateOrNow(r, key))); }},
            {u"date or now, text form"_s,
             [](const QJsonObject &r) { return show(std::optional(dateOrNow(r, key, true))); }},
            {u"date or nothing"_s, [](const QJsonObject &r) { return show(dateOrNothing(r, key)); }},
        };
        QFETCH(QString, rule);
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QCOMPARE(read(rules, rule, value), expected);
    }

    void flags_data()
    {
        addColumns();
        add("flag by text 1", "1", u"true"_s);
        add("flag by text 1", "\"1\"", u"true"_s);
        // flagText1 compares text with "1", so JSON true does not count.
        add("flag by text 1", "true", u"false"_s);
        // The comparison is exact: "01" is not "1".
        add("flag by text 1", "\"01\"", u"false"_s);
        add("flag by text 1", "absent", u"false"_s);
        add("flag by text 1", "[1]", u"false"_s);
        add("flag 1 or true", "1", u"true"_s);
        add("flag 1 or true", "true", u"true"_s);
        // flag1OrTrue takes the number 1 or JSON true, but not the text "1".
        add("flag 1 or true", "\"1\"", u"false"_s);
        add("flag 1 or true", "0", u"false"_s);
        add("flag number 1", "1", u"true"_s);
        add("flag number 1", "true", u"false"_s);
        add("flag number 1", "\"1\"", u"false"_s);
        add("flag number 1", "absent", u"false"_s);
        add("flag unless 0", "0", u"false"_s);
        add("flag unless 0", "\"0\"", u"false"_s);
        // flagUnless0 is true for everything except 0 or "0", including absent, null and false.
        add("flag unless 0", "absent", u"true"_s);
        add("flag unless 0", "null", u"true"_s);
        add("flag unless 0", "false", u"true"_s);
        add("JSON true", "true", u"true"_s);
        // jsonTrue accepts only the JSON literal true, not 1 and not the text "true".
        add("JSON true", "1", u"false"_s);
        add("JSON true", "\"true\"", u"false"_s);
    }
    void flags()
    {
        static const std::map<QString, Reader> rules{
            {u"flag by text 1"_s, [](const QJsonObject &r) { return show(flagText1(r, key)); }},
            {u"flag 1 or true"_s, [](const QJsonObject &r) { return show(flag1OrTrue(r, key)); }},
            {u"flag number 1"_s, [](const QJsonObject &r) { return show(flagNumber1(r, key)); }},
            {u"flag unless 0"_s, [](const QJsonObject &r) { return show(flagUnless0(r, key)); }},
            {u"JSON true"_s, [](const QJsonObject &r) { return show(jsonTrue(r, key)); }},
        };
        QFETCH(QString, rule);
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QCOMPARE(read(rules, rule, value), expected);
    }

    // The rows of a list are read one after another with the same keys; each row gives its own value,
    // wherever its key lies among its others and whatever the row before held.
    void rowsOfOneListReadInTurn_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("expected"); // the text form (or nothing) of "v" in each row, in turn
        QTest::newRow("same shape") << QByteArray(R"([{"a":1,"v":"2.5"},{"a":2,"v":3}])") << u"2.5 3"_s;
        QTest::newRow("key at other places")
            << QByteArray(R"([{"a":1,"v":1},{"v":2},{"a":0,"b":0,"c":0,"v":3},{"v":4,"z":0},{"u":0,"v":5}])")
            << u"1 2 3 4 5"_s;
        QTest::newRow("another key where it was")
            << QByteArray(R"([{"a":1,"v":1},{"a":1,"w":2},{"a":1,"u":3},{"a":1,"v":4}])")
            << u"1 nothing nothing 4"_s;
        // Empty rows, rows without the key and a null value each read as nothing.
        QTest::newRow("shorter rows") << QByteArray(R"([{"a":0,"b":0,"v":1},{},{"a":0},{"v":null},{"v":6}])")
                                      << u"1 nothing nothing nothing 6"_s;
        QTest::newRow("types change")
            << QByteArray(R"([{"a":0,"v":"x"},{"a":0,"v":true},{"a":0,"v":[1]},{"a":0,"v":-0.5}])")
            << u"x true [1] -0.5"_s;
        // "v" must match only itself, never the longer keys "vv" or "vvv" that start with it.
        QTest::newRow("key beside a longer one")
            << QByteArray(R"([{"v":1,"vv":2},{"vv":3,"vvv":4},{"v":5,"vv":6}])") << u"1 nothing 5"_s;
    }
    void rowsOfOneListReadInTurn()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QString, expected);
        // Read alone, then within the row's scope, as a list's reader reads it.
        QStringList read, readInScope;
        // Each row is read twice, first with no scope and then inside its own RowScope; both
        // passes must give the same sequence.
        for (const auto r : QJsonDocument::fromJson(rows).array()) {
            const QJsonObject row = r.toObject();
            read << textFormOrNothing(row, key).value_or(u"nothing"_s);
            // The scope lasts until the end of the loop body, so the second read happens inside it
            // and each row's scope ends before the next row starts.
            const RowScope scope(row);
            readInScope << textFormOrNothing(row, key).value_or(u"nothing"_s);
        }
        QCOMPARE(read.join(u' '), expected);
        QCOMPARE(readInScope.join(u' '), expected);
    }

    // A row's nested rows read within scopes of their own, and the row read again around and after them:
    // each read gives its own row's value, never one found where the innermost scope's row holds the key
    // (here "z", third in each nested row and fourth in the outer one, whose third is "k").
    void nestedRowsReadWithinTheirScopes()
    {
        const QJsonObject outer =
            QJsonDocument::fromJson(
                R"({"a":"outer","items":[{"b":1,"c":2,"z":"first"},{"b":3,"c":4,"z":"second"}],)"
                R"("k":"kk","z":"outer"})")
                .object();
        QStringList read;
        // The outer scope stays open for the whole test, while each item's scope opens and closes
        // inside it.
        const RowScope scope(outer);
        read << text(outer, "z"_L1);
        for (const auto item : outer.value(u"items").toArray()) {
            const QJsonObject inner = item.toObject();
            const RowScope innerScope(inner);
            // Reading the outer row while an inner scope is open must still give the outer row's
            // own "z".
            read << text(inner, "z"_L1) << text(outer, "z"_L1) << textForm(inner, "b"_L1);
        }
        // After the inner scopes close, the outer row reads as before; its "k" sits third, where
        // the inner rows held "z".
        read << text(outer, "z"_L1) << text(outer, "k"_L1);
        QCOMPARE(read.join(u' '), u"outer first outer 1 second outer 3 outer kk"_s);
    }

    // Many keys lying side by side in one buffer, as a record's literals do, read in turn row after row:
    // more keys than a few hints can hold near one another, each still reads its own value.
    void manyNeighbouringKeysReadInTurn()
    {
        constexpr int nbCles = 40;
        // The keys are packed end to end, each ended by a zero byte, so their texts lie a few
        // bytes apart in one buffer.
        QByteArray cles; // "k0\0k1\0k2\0…", each key two or three bytes from the one before
        QList<qsizetype> debuts;
        for (int i = 0; i < nbCles; ++i) {
            debuts.append(cles.size());
            cles += "k" + QByteArray::number(i) + '\0';
        }
        for (int ligne = 0; ligne < 3; ++ligne) {
            // The second row lacks every third key; the third has keys of its own besides, ahead of them.
            QJsonObject r;
            // The second row (ligne 1) leaves out k0, k3, k6 and every third key after them.
            for (int i = 0; i < nbCles; ++i)
                if (ligne != 1 || i % 3 != 0)
                    r.insert(u"k%1"_s.arg(i), i * 10 + ligne);
            if (ligne == 2)
                for (const QString &autre : {u"a"_s, u"b"_s, u"j"_s})
                    r.insert(autre, -1);
            for (int i = 0; i < nbCles; ++i) {
                // The view is built from a bare pointer, so its length runs to the zero byte
                // written after each key.
                const QLatin1StringView cle(cles.constData() + debuts[i]);
                const std::optional<int> attendu =
                    ligne == 1 && i % 3 == 0 ? std::nullopt : std::optional(i * 10 + ligne);
                QCOMPARE(jsonNumberOrNothing(r, cle), attendu);
            }
        }
    }

    // A key given by a buffer of the caller's, which then holds another key at the same address.
    void keyTextChangedInPlace()
    {
        const QJsonObject r = QJsonDocument::fromJson(R"({"a":"first","b":"second"})").object();
        QByteArray name("a");
        // The buffer's address is kept to check that the key text changes in place.
        const char *const address = name.constData();
        QCOMPARE(text(r, QLatin1StringView(name)), u"first"_s);
        name[0] = 'b';
        // The same address now holds "b": the read must follow the text, not the address.
        QCOMPARE(name.constData(), address);
        QCOMPARE(text(r, QLatin1StringView(name)), u"second"_s);
        name[0] = 'c';
        // No row holds "c", so the lookup gives nothing.
        QCOMPARE(textOrNothing(r, QLatin1StringView(name)), std::nullopt);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(JsonFieldsTest)
#include "json_fields_test.moc"
