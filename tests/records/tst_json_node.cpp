// The strict JSON reader and the writers behind the records: number kinds, member order,
// malformed and hostile input, and the exact text of both written forms.

#include "model_Class/JsonNodeParser.h"

#include <QTest>

// Each test parses or builds a JsonNode and compares its kind, its key order or its exact bytes.
// Qt Test pairs a test with the function of the same name ending in _data and runs it once per
// row. A failed parse gives an empty optional, so the tests check the result before they
// dereference it.
class TestJsonNode : public QObject
{
    Q_OBJECT

private slots:
    void keepsNumberKinds_data();
    void keepsNumberKinds();
    void rejectsMalformedText_data();
    void rejectsMalformedText();
    void keepsMemberOrderAndLastDuplicate();
    void decodesEscapes();
    void limitsNesting();
    void writesCompactAndIndented();
    void writesTextThatReadsBack();
};

void TestJsonNode::keepsNumberKinds_data()
{
    QTest::addColumn<QString>("text");
    // The kind travels as an int, so the enum needs no metatype registration; the column names and
    // types must match the QFETCH calls.
    QTest::addColumn<int>("kind");
    QTest::newRow("integer") << "12" << int(JsonNode::Kind::Integer);
    QTest::newRow("negative integer") << "-12" << int(JsonNode::Kind::Integer);
    QTest::newRow("largest integer") << "9223372036854775807" << int(JsonNode::Kind::Integer);
    // One above the largest signed 64-bit value, 2^63 - 1 in the row before. It is accepted as a
    // Double instead of wrapping or failing.
    QTest::newRow("beyond 64 bits") << "9223372036854775808" << int(JsonNode::Kind::Double);
    QTest::newRow("decimal point") << "1.0" << int(JsonNode::Kind::Double);
    QTest::newRow("exponent") << "1e2" << int(JsonNode::Kind::Double);
    // Exponents outside the range of a double are still accepted in both directions; just the kind
    // is compared, not the value.
    QTest::newRow("overflowing exponent") << "1e999" << int(JsonNode::Kind::Double);
    QTest::newRow("underflowing exponent") << "1e-999" << int(JsonNode::Kind::Double);
}

void TestJsonNode::keepsNumberKinds()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    const std::optional<JsonNode> node = JsonNodeParser::parse(text);
    QVERIFY(node);
    QCOMPARE(int(node->kind()), kind);
}

void TestJsonNode::rejectsMalformedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "  \n";
    QTest::newRow("cut off object") << R"({"a":1)";
    QTest::newRow("cut off string") << R"({"a":"b)";
    QTest::newRow("missing comma") << R"({"a":[1]"subPaths":[]})";
    QTest::newRow("trailing comma") << "[1,]";
    QTest::newRow("two values") << "{} {}";
    QTest::newRow("single quotes") << "{'a':1}";
    QTest::newRow("leading zero") << "01";
    QTest::newRow("bare minus") << "-";
    QTest::newRow("dot without digits") << "1.";
    QTest::newRow("plus sign") << "+1";
    // An ordinary literal, so the string holds a real tab; the raw literals in the next two rows
    // pass their backslash on to the parser.
    QTest::newRow("control character in string") << QStringLiteral("\"a\tb\"");
    QTest::newRow("bad escape") << R"("\x")";
    QTest::newRow("short unicode escape") << R"("\u12")";
    QTest::newRow("word") << "nul";
    QTest::newRow("key not a string") << "{1:2}";
}

void TestJsonNode::rejectsMalformedText()
{
    QFETCH(QString, text);
    QString error;
    QVERIFY(!JsonNodeParser::parse(text, &error));
    QVERIFY(error.startsWith(QLatin1String("FormatException")));
}

void TestJsonNode::keepsMemberOrderAndLastDuplicate()
{
    const std::optional<JsonNode> node = JsonNodeParser::parse(uR"({"z":1,"a":2,"z":3})");
    QVERIFY(node);
    // The repeated "z" keeps its first position but takes its last value: z, a, z gives the keys
    // z, a with z = 3.
    QCOMPARE(node->keys(), (std::vector<QString>{QStringLiteral("z"), QStringLiteral("a")}));
    QCOMPARE(node->member(u"z")->toInteger(), 3);
    QCOMPARE(node->toCompactJson(), QByteArray(R"({"z":3,"a":2})"));
}

void TestJsonNode::decodesEscapes()
{
    const std::optional<JsonNode> node = JsonNodeParser::parse(uR"("\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00")");
    QVERIFY(node);
    // The surrogate pair joins into one character: 0x10000 + 0x3d * 0x400 + 0x200 = 0x1F600.
    QCOMPARE(node->toString(), QStringLiteral("\"\\/\b\f\n\r\t\u00e9\U0001F600"));
}

void TestJsonNode::limitsNesting()
{
    const int limit = JsonNodeParser::maximumDepth;
    // Exactly the maximum depth still parses; the limit itself is allowed.
    QVERIFY(JsonNodeParser::parse(QString(limit, u'[') + QString(limit, u']')));
    QString error;
    // These brackets are also never closed, so the word "deep" in the error shows that the depth
    // limit stopped the parser before it reached the end.
    QVERIFY(!JsonNodeParser::parse(QString(100000, u'['), &error));
    QVERIFY(error.contains(QLatin1String("deep")));
}

void TestJsonNode::writesCompactAndIndented()
{
    const std::optional<JsonNode> node
        = JsonNodeParser::parse(uR"({"options":{"b":[1,"x"],"a":{},"c":[],"d":null,"e":true,"f":1.5}})");
    QVERIFY(node);
    QCOMPARE(node->toCompactJson(), QByteArray(R"({"options":{"b":[1,"x"],"a":{},"c":[],"d":null,"e":true,"f":1.5}})"));
    // Empty containers stay on one line, and no newline follows the last brace.
    QCOMPARE(node->toIndentedJson(),
        QByteArray("{\n"
                   "  \"options\": {\n"
                   "    \"b\": [\n"
                   "      1,\n"
                   "      \"x\"\n"
                   "    ],\n"
                   "    \"a\": {},\n"
                   "    \"c\": [],\n"
                   "    \"d\": null,\n"
                   "    \"e\": true,\n"
                   "    \"f\": 1.5\n"
                   "  }\n"
                   "}"));
}

void TestJsonNode::writesTextThatReadsBack()
{
    JsonNode object = JsonNode::object();
    // A lone surrogate and control characters have to be escaped to stay valid UTF-8 JSON.
    const QString awkward = QStringLiteral("a\"b\\c\u0001") + QChar(0xd800) + QStringLiteral("é\U0001F600");
    object.insert(QStringLiteral("text"), JsonNode::fromString(awkward));
    // A whole-valued double: written as a bare 2 it would come back as an Integer and fail the
    // last check.
    object.insert(QStringLiteral("whole"), JsonNode::fromDouble(2));
    const QByteArray written = object.toCompactJson();
    // QString::fromUtf8 replaces invalid sequences, so the bytes survive this round trip only if
    // they were valid UTF-8.
    QVERIFY(QString::fromUtf8(written).toUtf8() == written);
    const std::optional<JsonNode> back = JsonNodeParser::parse(QString::fromUtf8(written));
    QVERIFY(back);
    QCOMPARE(*back, object);
    // A decimal number stays one.
    QCOMPARE(back->member(u"whole")->kind(), JsonNode::Kind::Double);
}

QTEST_GUILESS_MAIN(TestJsonNode)
#include "tst_json_node.moc"
