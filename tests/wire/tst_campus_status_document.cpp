/*
 * Checks, without a server, how a campus status document is read and which address it is asked
 * from. XmlToJson::convert turns XML text into a JSON object or nothing,
 * CampusStatusDocument::getDravikStatusCode draws a decision from the document's text, and
 * statusUrl builds the request URL from a configured address. These three are tested by tables in
 * which an empty or `error` entry stands for a refusal. Two more tests bound the cost of the
 * conversion, by nesting depth and by number of siblings.
 */
#include "utilities/XmlToJson.h"
#include "view_models/base_station/CampusStatusDocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <algorithm>
#include <ctime>
#include <limits>

// Stands for "no decision" in the int column `up`; statusDecision() turns it into an empty
// optional.
static constexpr int error = -1;

class TestCampusStatusDocument : public QObject
{
    Q_OBJECT

private slots:
    void parker_data();
    void parker();
    void depthLimit();
    void manySiblingsStayFast();
    void statusDecision_data();
    void statusDecision();
    void statusUrl_data();
    void statusUrl();
};

void TestCampusStatusDocument::parker_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QByteArray>("json"); // compact JSON; empty: not convertible
    QTest::newRow("empty root") << "<morvath/>" << QByteArray(R"({"morvath":null})");
    QTest::newRow("text") << "<morvath>up</morvath>" << QByteArray(R"({"morvath":"up"})");
    QTest::newRow("child with text") << "<morvath><status>ok</status></morvath>"
                                     << QByteArray(R"({"morvath":{"status":"ok"}})");
    QTest::newRow("pretty printed") << "<?xml version=\"1.0\"?>\n<morvath>\n  <status>ok</status>\n</morvath>\n"
                                    << QByteArray(R"({"morvath":{"status":"ok"}})");
    // The three <s> form one list in document order although <t/> stands between them. QJsonObject
    // keeps its keys sorted, so the expected text does not depend on the order of the elements.
    QTest::newRow("repeated children become a list")
        << "<r><s>1</s><t/><s>2</s><s><u>3</u></s></r>" << QByteArray(R"({"r":{"s":["1","2",{"u":"3"}],"t":null}})");
    QTest::newRow("attributes dropped") << "<r a=\"1\"><s b=\"2\"/></r>" << QByteArray(R"({"r":{"s":null}})");
    QTest::newRow("character data") << "<r><![CDATA[<up>]]></r>" << QByteArray(R"({"r":"<up>"})");
    QTest::newRow("text and character data joined") << "<r>a<![CDATA[ ]]>b</r>" << QByteArray(R"({"r":"a b"})");
    QTest::newRow("entities") << "<r>&lt;&amp;&#65;</r>" << QByteArray(R"({"r":"<&A"})");
    // In mixed content the first child sets the kind: here "up" makes the element a string, and
    // both <s/> and "more" are dropped. The next row is the reverse, where the element comes first
    // and the text is dropped.
    QTest::newRow("text first wins over children") << "<r>up<s/>more</r>" << QByteArray(R"({"r":"up"})");
    QTest::newRow("children first win over text") << "<r><s/>up</r>" << QByteArray(R"({"r":{"s":null}})");
    QTest::newRow("white space only is no child") << "<r>  \n </r>" << QByteArray(R"({"r":null})");
    QTest::newRow("comment is no child") << "<r><!-- x --></r>" << QByteArray(R"({"r":null})");
    QTest::newRow("namespaced name keeps its local name") << "<a:r xmlns:a=\"urn:x\"/>" << QByteArray(R"({"r":null})");
    // From here on the input is refused as a whole; no row accepts the part read before the fault.
    QTest::newRow("not closed") << "<morvath><status>" << QByteArray();
    QTest::newRow("mismatched") << "<morvath></status>" << QByteArray();
    // The first root is complete by itself, so the conversion has to read on to the end before it
    // can accept a document.
    QTest::newRow("two roots") << "<a/><b/>" << QByteArray();
    QTest::newRow("no element") << "just text" << QByteArray();
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("undeclared entity") << "<r>&nope;</r>" << QByteArray();
    QTest::newRow("json instead") << "{\"morvath\":1}" << QByteArray();
}

void TestCampusStatusDocument::parker()
{
    QFETCH(QString, xml);
    QFETCH(QByteArray, json);
    const std::optional<QJsonObject> converted = XmlToJson::convert(xml);
    if (json.isEmpty()) {
        // An empty `json` cannot be mistaken for a result, since even an empty object is written
        // as "{}".
        QVERIFY(!converted);
        return;
    }
    QVERIFY(converted);
    QCOMPARE(QJsonDocument(*converted).toJson(QJsonDocument::Compact), json);
}

void TestCampusStatusDocument::depthLimit()
{
    auto nested = [](int depth) {
        return QString(QStringLiteral("<a>")).repeated(depth) + QString(QStringLiteral("</a>")).repeated(depth);
    };
    // The limit is inclusive. Both documents have the same shape, nested(2) being <a><a></a></a>,
    // so depth alone makes the second one fail.
    QVERIFY(XmlToJson::convert(nested(XmlToJson::maximumDepth)));
    QVERIFY(!XmlToJson::convert(nested(XmlToJson::maximumDepth + 1)));
    // A hostile body far deeper than any status document ends quickly and without a crash.
    QVERIFY(!XmlToJson::convert(QString(QStringLiteral("<a>")).repeated(200000)));
}

namespace {
// The processor time this thread has used: what the conversion costs, however busy the machine.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // The seconds are widened before the multiplication, so a 32-bit time type cannot overflow: 2
    // s and 5 ns give 2000000005.
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}
} // namespace

void TestCampusStatusDocument::manySiblingsStayFast()
{
    // Eight times the siblings must cost about eight times as much, not sixty-four: compare the
    // best of three runs at two sizes in the thread's own processor time, so that a loaded
    // machine does not decide the outcome.
    auto document = [](int count, bool distinct) {
        // Distinct names (<s0/>, <s1/>, ...) make the root object grow by one key each, while the
        // repeated <s> makes a single list grow; either could turn quadratic on its own.
        QString text = QStringLiteral("<morvath>");
        for (int i = 0; i < count; ++i)
            text += distinct ? QStringLiteral("<s%1/>").arg(i) : QStringLiteral("<s>x</s>");
        return text + QStringLiteral("</morvath>");
    };
    auto bestTime = [](const QString &text) -> qint64 {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 3; ++run) {
            const qint64 start = threadCpuNs();
            const bool converted = XmlToJson::convert(text).has_value();
            // A failed conversion counts as the longest possible time, so a quick refusal never
            // passes for a fast run.
            best = std::min(best, converted ? threadCpuNs() - start : std::numeric_limits<qint64>::max());
        }
        return best;
    };
    for (bool distinct : {false, true}) {
        const QString small = document(2000, distinct);
        const QString large = document(16000, distinct);
        // Converted once outside the timing to check the content, because bestTime() returns
        // nothing but a time.
        const std::optional<QJsonObject> converted = XmlToJson::convert(large);
        QVERIFY(converted);
        const QJsonObject root = converted->value(QLatin1String("morvath")).toObject();
        if (distinct)
            QCOMPARE(root.size(), 16000);
        else
            QCOMPARE(root.value(QLatin1String("s")).toArray().size(), 16000);
        // The lower bound of 1 ns avoids a division by zero should the clock show no progress for
        // the small document.
        const double ratio = double(bestTime(large)) / double(std::max<qint64>(1, bestTime(small)));
        // 16000 / 2000 siblings makes a linear cost come out near 8 and a quadratic one near 64;
        // 24 leaves threefold room for noise and still tells them apart.
        QVERIFY2(ratio < 24.0,
            qPrintable(QStringLiteral("conversion is not linear in the number of siblings (x%1)").arg(ratio)));
    }
}

void TestCampusStatusDocument::statusDecision_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("up"); // 1 up, 0 down, error
    QTest::newRow("child with text") << "<morvath><status>running</status></morvath>" << 1;
    // One child element is enough, even without text; the bare or blank roots below, which
    // parker_data() expects to become null, give no decision.
    QTest::newRow("empty child") << "<morvath><status/></morvath>" << 1;
    QTest::newRow("text") << "<morvath>1</morvath>" << 1;
    QTest::newRow("empty root") << "<morvath/>" << error;
    QTest::newRow("empty root written out") << "<morvath></morvath>" << error;
    QTest::newRow("blank root") << "<morvath>   </morvath>" << error;
    QTest::newRow("another root") << "<status><morvath>x</morvath></status>" << error;
    QTest::newRow("name differs in case") << "<Morvath>x</Morvath>" << error;
    // This page is well-formed XML, so it is the name of its root that rules it out.
    QTest::newRow("html error page") << "<html><body>502</body></html>" << error;
    // The beginning looks like a running server, but a document cut short must not count as up.
    QTest::newRow("truncated") << "<morvath><status>ok</sta" << error;
    QTest::newRow("empty body") << "" << error;
}

void TestCampusStatusDocument::statusDecision()
{
    QFETCH(QString, document);
    QFETCH(int, up);
    QCOMPARE(
        CampusStatusDocument::getDravikStatusCode(document), up == error ? std::nullopt : std::optional<bool>(up == 1));
}

void TestCampusStatusDocument::statusUrl_data()
{
    QTest::addColumn<QString>("address");
    // Empty means that statusUrl() has to return an invalid URL.
    QTest::addColumn<QString>("url");
    QTest::newRow("address") << "10.1.2.3"
                             << "http://10.1.2.3/morvath/dravik/status";
    QTest::newRow("with port") << "10.1.2.3:8080"
                               << "http://10.1.2.3:8080/morvath/dravik/status";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("host name") << "campus.example"
                               << "";
    QTest::newRow("path smuggled in") << "10.1.2.3/admin?"
                                      << "";
    // A URL parser would take "user" as user info and accept the rest as the host, so the address
    // has to be checked before the URL is built.
    QTest::newRow("user info") << "user@10.1.2.3"
                               << "";
}

void TestCampusStatusDocument::statusUrl()
{
    QFETCH(QString, address);
    QFETCH(QString, url);
    const QUrl built = CampusStatusDocument::statusUrl(address);
    QCOMPARE(built.isValid(), !url.isEmpty());
    if (!url.isEmpty())
        QCOMPARE(built.toString(), url);
}

QTEST_GUILESS_MAIN(TestCampusStatusDocument)
#include "tst_campus_status_document.moc"
