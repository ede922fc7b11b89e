/*
 * Checks JsonText against QJsonDocument, which serves as the reference: the expected verdicts and
 * decoded strings are mostly computed by Qt at run time, not written down. Fixed tables cover
 * known edge cases, and two loops of seeded random edits look for disagreements the tables miss.
 * JsonText hands back fields as places in the text, so the tests slice the same bytes they passed
 * in to get at keys and values. Both random tests share one editing helper and one fixed starting
 * text each.
 */
#include "utilities/JsonText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtTest>

namespace {
// QJsonDocument's verdict on a text: an object read without error.
bool qtReadsAnObject(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // Both halves matter: "[1]" parses without error but is no object, so it counts as refused,
    // which is what objectFields is compared with.
    return error.error == QJsonParseError::NoError && document.isObject();
}

// One random edit of the text: a byte removed, one of the alphabet inserted, or one replaced.
void editOnce(QByteArray &text, QRandomGenerator &random, const QByteArray &alphabet)
{
    // The upper bound is excluded, so the position is a valid index and an insertion lands before
    // an existing byte, not after the last. The text must not be empty; the callers start from
    // long texts and make at most three edits.
    const qsizetype at = random.bounded(text.size());
    switch (random.bounded(3)) {
    case 0:
        text.remove(at, 1);
        break;
    case 1:
        text.insert(at, alphabet.at(random.bounded(alphabet.size())));
        break;
    default:
        // The byte drawn may equal the one it replaces, so a round can leave the text as it was.
        // The tests allow for that, as they compare verdicts and do not expect damage.
        text[at] = alphabet.at(random.bounded(alphabet.size()));
        break;
    }
}
} // namespace

// Qt Test runs a slot once for each row its _data twin adds, and fetches the values by column
// name, so the names in addColumn and QFETCH must stay the same.
class TestJsonText : public QObject
{
    Q_OBJECT

private slots:
    // The text is checked as QJsonDocument checks it: what one takes, the other does.
    void readsWhatQJsonDocumentReads_data()
    {
        QTest::addColumn<QByteArray>("text");
        // A literal passed here becomes a QByteArray that ends at its first NUL, so a row with a
        // NUL inside has to build its array with an explicit length.
        const auto row = [](const char *name, const QByteArray &text) { QTest::newRow(name) << text; };
        row("empty object", "{}");
        row("spaces around", " \t\r\n{ } \n");
        row("byte-order mark", "\xEF\xBB\xBF{}");
        row("nested", R"({"a": {"b": [1, -2.5e+3, true, false, null, "x", {}, []]}})");
        row("every escape", "{\"a\": \"\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u00e9 \\uD83D\\uDE00\"}");
        row("UTF-8 of every length", "{\"a\": \"\x7F \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"}");
        row("zero and fractions", R"({"a": [0, -0, 0.5, 1E9, 1e-9]})");
        row("an integer past 64 bits", R"({"a": 123456789012345678901234567890})");
        row("a number past a double's range", R"({"a": 1e400})");
        row("a number below a double's range", R"({"a": 1e-400})");
        row("a lone surrogate escape", "{\"a\": \"\\uD800\"}");
        row("an escaped NUL", "{\"a\": \"\\u0000\"}");
        // The length counts the NUL: six bytes up to the space, then quote, NUL, quote and brace
        // make 10.
        row("a raw NUL", QByteArray("{\"a\": \"\0\"}", 10));
        row("nothing", "");
        row("an array", "[1]");
        row("a string", R"("a")");
        row("two objects", "{}{}");
        row("trailing comma", R"({"a": 1,})");
        row("missing colon", R"({"a" 1})");
        row("a bare key", "{a: 1}");
        row("single quotes", "{'a': 1}");
        row("cut short", "{\"a\": \"b");
        row("an unknown escape", "{\"a\": \"\\x\"}");
        row("a short unicode escape", "{\"a\": \"\\u12\"}");
        row("a raw tab", "{\"a\": \"\t\"}");
        row("a raw line break", "{\"a\": \"\n\"}");
        row("a leading zero", R"({"a": 01})");
        row("a plus", R"({"a": +1})");
        row("a bare point", R"({"a": 1.})");
        row("no digits after the exponent", R"({"a": 1e})");
        row("hexadecimal", R"({"a": 0x1})");
        row("NaN", R"({"a": NaN})");
        row("a misspelt word", R"({"a": tru})");
        // C0 AF spells U+002F, the slash, in two bytes where UTF-8 allows one.
        row("an overlong form", "{\"a\": \"\xC0\xAF\"}");
        // ED A0 80 would decode to U+D800, a surrogate, which UTF-8 does not allow.
        row("a surrogate in UTF-8", "{\"a\": \"\xED\xA0\x80\"}");
        // F4 90 80 80 would decode to U+110000, one past the last code point.
        row("past U+10FFFF", "{\"a\": \"\xF4\x90\x80\x80\"}");
        row("a lone continuation byte", "{\"a\": \"\x80\"}");
        row("a cut sequence", "{\"a\": \"\xE2\x82\"}");
        row("a comment", "{} // note");
        // The outer object is a level too, so 1023 arrays inside it make 1024; the next row goes
        // one deeper.
        row("1024 deep", "{\"a\":" + QByteArray(1023, '[') + QByteArray(1023, ']') + "}");
        row("1025 deep", "{\"a\":" + QByteArray(1024, '[') + QByteArray(1024, ']') + "}");
    }

    void readsWhatQJsonDocumentReads()
    {
        QFETCH(QByteArray, text);
        // No row states whether its text is valid; Qt decides, so a new row needs just a name and
        // a text.
        QCOMPARE(JsonText::objectFields(text).has_value(), qtReadsAnObject(text));
    }

    // Random damage of a valid text: the verdicts agree on every one.
    void agreesOnDamagedTexts()
    {
        const QByteArray valid
            = "{\"name\": {\"type\": \"string\", \"value\": \"Raum \\u00e9 \\\"2\\\"\"}, \"n\": {\"type\": \"int\","
              R"( "value": -12}, "l": [true, null, 1.5e3]})";
        // The fixed seed gives the same edits on each run, so a failure can be reproduced.
        QRandomGenerator random(7);
        // Mostly bytes that carry meaning in JSON, to hit the structure often. The last three are
        // pieces of UTF-8 sequences, inserted one at a time, so they tend to break the encoding.
        const QByteArray alphabet = "{}[]\":,\\ 0123456789.eE+-tfnu\xC3\xA9\x80";
        for (int round = 0; round < 20000; ++round) {
            QByteArray text = valid;
            // The upper bound is excluded: one to three edits a round.
            for (int edits = random.bounded(1, 4); edits > 0; --edits)
                editOnce(text, random, alphabet);
            if (JsonText::objectFields(text).has_value() != qtReadsAnObject(text))
                QFAIL(text.constData());
        }
    }

    // One random edit of an indented document (as the preferences file is laid out) costs at
    // most the member it falls in: every member read is valid JSON on its own, all but one of
    // the others are read as they stood, and a text QJsonDocument reads is read whole.
    void oneEditCostsAtMostOneMember()
    {
        QJsonObject object;
        for (int i = 0; i < 6; ++i) {
            object.insert(QStringLiteral("key%1").arg(i),
                QJsonObject{{QStringLiteral("type"), QStringLiteral("string")},
                    {QStringLiteral("value"), QStringLiteral("va\"lue %1 \u00e9").arg(i)}});
        }
        // Each value holds a quote, written as an escape, and a two-byte character, so an edit can
        // also fall inside an escape or a UTF-8 sequence.
        const QByteArray valid = QJsonDocument(object).toJson(QJsonDocument::Indented);
        const auto membersOf = [](const QByteArray &text, const JsonText::Recovered &read) {
            // A member is identified by the raw text of its key and value, undecoded, so a change
            // to any of those bytes makes it a different member.
            QStringList members;
            for (const JsonText::Field &field : read.fields)
                members.append(QString::fromUtf8(field.key.in(text)) + QString::fromUtf8(field.value.in(text)));
            return members;
        };
        const QStringList original = membersOf(valid, *JsonText::readObject(valid));
        QCOMPARE(original.size(), 6);
        QRandomGenerator random(11);
        const QByteArray alphabet = "{}[]\":,\\ \n0123456789tfnu\xC3\xA9\x80\xEF\xBB\xBF";
        for (int round = 0; round < 20000; ++round) {
            QByteArray text = valid;
            editOnce(text, random, alphabet);
            const std::optional<JsonText::Recovered> read = JsonText::readObject(text);
            if (!read)
                continue; // the opening brace itself
            QCOMPARE(read->whole, qtReadsAnObject(text));
            for (const JsonText::Field &field : read->fields) {
                // The key's slice includes its quotes, so key, colon and value between braces make
                // a complete object.
                const QByteArray alone
                    = "{" + field.key.in(text).toByteArray() + ":" + field.value.in(text).toByteArray() + "}";
                QVERIFY2(qtReadsAnObject(alone), text.constData());
            }
            const QStringList members = membersOf(text, *read);
            // Counts the originals that are missing instead of comparing sizes, as an edit can
            // rename a member: "key2" turned into "key7" still leaves six, but one original is
            // lost.
            int lost = 0;
            for (const QString &member : original)
                lost += members.contains(member) ? 0 : 1;
            QVERIFY2(lost <= 1, text.constData());
        }
    }

    // A string decodes as QJsonDocument decodes it, its quirks included.
    void stringsDecodeAsQJsonDocumentDecodesThem_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("plain") << QByteArray("\"Raum 2\"");
        QTest::newRow("every escape") << QByteArray("\"\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u00e9\"");
        QTest::newRow("a pair of escapes") << QByteArray("\"\\uD83D\\uDE00\"");
        QTest::newRow("a lone surrogate") << QByteArray("\"a\\uDC00b\"");
        QTest::newRow("an escape of another letter") << QByteArray("\"va\\lue\"");
        QTest::newRow("a byte-order mark first") << QByteArray("\"\xEF\xBB\xBFname\"");
        QTest::newRow("a byte-order mark after an escape") << QByteArray("\"\\n\xEF\xBB\xBF\"");
        // Nine bytes with both quotes and the NUL, which would otherwise end the array.
        QTest::newRow("raw control characters") << QByteArray("\"a\tb\nc\0d\"", 9);
    }

    void stringsDecodeAsQJsonDocumentDecodesThem()
    {
        QFETCH(QByteArray, text);
        const QJsonObject object = QJsonDocument::fromJson("{\"k\": " + text + "}").object();
        // Without this check a text that Qt refuses would give an empty expected string, and the
        // comparison could pass without testing anything.
        QVERIFY(object.contains(QStringLiteral("k")));
        QCOMPARE(JsonText::decodeString(text), object.value(QStringLiteral("k")).toString());
    }

    // Fields stand where they are in the text, and their values decode as QJsonDocument reads them.
    void fieldsAndValuesAreWhereTheTextHasThem()
    {
        const QByteArray text
            = "{\"s\": \"a\\\"\\u00e9\\n\", \"i\": -12, \"big\": 123456789012, \"d\": 2.5, \"e\": 1e2,"
              R"( "t": true, "z": null, "o": {"type": "int", "value": 5}, "a": [1]})";
        // The second argument is how many levels of fields to collect: 2 takes in the members of
        // "o" as well.
        const std::optional<QList<JsonText::Field>> fields = JsonText::objectFields(text, 2);
        QVERIFY(fields);
        const QJsonObject expected = QJsonDocument::fromJson(text).object();
        // The keys in the text are all different, so the object, which holds a key once, has as
        // many members as there are fields.
        QCOMPARE(fields->size(), expected.size());
        for (const JsonText::Field &field : *fields) {
            const QString key = JsonText::decodeString(field.key.in(text));
            const QJsonValue value = JsonText::decodeValue(field.value.in(text));
            if (key == QLatin1String("o") || key == QLatin1String("a")) {
                // Objects and arrays are not decoded but come back undefined, so they must skip
                // the comparison with Qt's value below.
                QVERIFY(value.isUndefined());
                continue;
            }
            QCOMPARE(value, expected.value(key));
            // An integer is read as one, as QJsonDocument reads it.
            if (key == QLatin1String("big"))
                QCOMPARE(value.toInteger(), 123456789012);
        }
        // The nested object's own fields, at the second level only.
        const JsonText::Field &nested = fields->at(7);
        // Fields keep the order of the text, counted from 0, so index 7 is "o". Its second field
        // is "value", whose slice is the bare digit.
        QCOMPARE(nested.fields.size(), 2);
        QCOMPARE(nested.fields.at(1).value.in(text), QByteArrayView("5"));
        QVERIFY(JsonText::objectFields(text, 1)->at(7).fields.isEmpty());
    }
};

// Supplies a main with a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestJsonText)
#include "tst_json_text.moc"
