// The text functions of the base station's answers: the events repair, the body's character
// set, the Bluetooth state, and the values read from the two status pages.

#include "view_models/BaseStationViewModel.h"
#include "view_models/CorvelViewModel.h"
#include "view_models/MicEventViewModel.h"
#include "view_models/base_station/BaseStationDocumentText.h"

#include <QTest>

// Runs four text readers over tables of input and expected result, one call for each row. The
// _data slot of a pair adds the rows and its partner fetches them by column name, so names and
// types must agree in both. The readers are called as static functions, so no server or view model
// is set up and no row depends on another. The two document readers signal failure through an
// empty optional, while the page readers answer false or -1.
class TestBaseStationText : public QObject
{
    Q_OBJECT

private slots:
    void fixJson_data();
    void fixJson();
    void decodeBody_data();
    void decodeBody();
    void pairState_data();
    void pairState();
    void getBaseStationStatusCode_data();
    void getBaseStationStatusCode();
    void extractFacePlateID_data();
    void extractFacePlateID();
};

// The repair acts where a closing bracket directly touches "subPaths": a comma and a blank go
// between them, so []"subPaths" becomes [], "subPaths".
void TestBaseStationText::fixJson_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fixed");
    QTest::newRow("missing comma") << R"({"events":[]"subPaths":[]})"
                                   << R"({"events":[], "subPaths":[]})";
    // One occurrence is at the outer level and one in a nested object, so a repair that stopped
    // after the first would fail here.
    QTest::newRow("every occurrence") << R"({"a":[1]"subPaths":[],"b":{"c":[]"subPaths":[]}})"
                                      << R"({"a":[1], "subPaths":[],"b":{"c":[], "subPaths":[]}})";
    QTest::newRow("comma present") << R"({"events":[],"subPaths":[]})"
                                   << R"({"events":[],"subPaths":[]})";
    // A single blank keeps the text as it is, so the result is still not valid JSON.
    QTest::newRow("blank between is not direct") << R"({"events":[] "subPaths":[]})"
                                                 << R"({"events":[] "subPaths":[]})";
    QTest::newRow("other key") << R"({"events":[]"other":[]})"
                               << R"({"events":[]"other":[]})";
    QTest::newRow("empty") << ""
                           << "";
}

void TestBaseStationText::fixJson()
{
    QFETCH(QString, text);
    QFETCH(QString, fixed);
    QCOMPARE(MicEventViewModel::fixJson(text), fixed);
}

// A known charset named in the type wins, then a JSON type means UTF-8, and the rest is Latin-1.
// Where decodes is false the text column is not compared.
void TestBaseStationText::decodeBody_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QString>("text");
    // The bytes c3 a9 are one character in UTF-8 but two in Latin-1, U+00C3 and U+00A9, so the
    // decoded text shows which character set was used.
    const QByteArray utf8 = "caf\xc3\xa9";
    const QString cafe = QStringLiteral("caf\u00e9");
    QTest::newRow("json without charset is UTF-8") << QByteArray("application/json") << utf8 << true << cafe;
    QTest::newRow("json type in capitals") << QByteArray("Application/JSON") << utf8 << true << cafe;
    QTest::newRow("named UTF-8") << QByteArray("text/plain; charset=UTF-8") << utf8 << true << cafe;
    QTest::newRow("quoted charset") << QByteArray("text/html; charset=\"utf-8\"") << utf8 << true << cafe;
    QTest::newRow("other type is Latin-1")
        << QByteArray("text/html") << utf8 << true << QStringLiteral("caf\u00c3\u00a9");
    QTest::newRow("no type is Latin-1") << QByteArray() << QByteArray("caf\xe9") << true << cafe;
    QTest::newRow("json named Latin-1") << QByteArray("application/json; charset=iso-8859-1") << QByteArray("caf\xe9")
                                        << true << cafe;
    // The unknown name cancels the JSON default: as UTF-8 the lone byte e9 would be refused, but
    // here it decodes.
    QTest::newRow("unknown charset is Latin-1")
        << QByteArray("application/json; charset=koi8-x") << QByteArray("caf\xe9") << true << cafe;
    // In UTF-8 the byte e9 needs two more bytes after it. The answer must be no text at all, not
    // text with a replacement character.
    QTest::newRow("invalid UTF-8 fails") << QByteArray("application/json") << QByteArray("caf\xe9") << false
                                         << QString();
    QTest::newRow("non-ASCII in ASCII fails")
        << QByteArray("text/plain; charset=us-ascii") << utf8 << false << QString();
}

void TestBaseStationText::decodeBody()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    QFETCH(QString, text);
    const std::optional<QString> decoded = BaseStationDocumentText::decodeBody(contentType, body);
    QCOMPARE(decoded.has_value(), decodes);
    if (decodes)
        QCOMPARE(*decoded, text);
}

// A missing or null pairstate in a readable object counts as "notpaired", which differs from a
// document that cannot be read as an object.
void TestBaseStationText::pairState_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("state"); // empty: the document does not read
    QTest::newRow("trimmed and lower case") << R"({"pairstate":"  Paired "})"
                                            << "paired";
    QTest::newRow("pairing") << R"({"pairstate":"PAIRING"})"
                             << "pairing";
    QTest::newRow("missing") << R"({"other":1})"
                             << "notpaired";
    QTest::newRow("null") << R"({"pairstate":null})"
                          << "notpaired";
    QTest::newRow("number in text form") << R"({"pairstate":1})"
                                         << "1";
    QTest::newRow("boolean in text form") << R"({"pairstate":true})"
                                          << "true";
    QTest::newRow("array is not an object") << R"(["paired"])"
                                            << "";
    QTest::newRow("garbage") << "<html>"
                             << "";
}

void TestBaseStationText::pairState()
{
    QFETCH(QString, document);
    QFETCH(QString, state);
    QString error;
    const std::optional<QString> read = BaseStationDocumentText::pairState(document, &error);
    if (state.isEmpty()) {
        QVERIFY(!read);
        QVERIFY(!error.isEmpty());
    } else {
        // The placeholder makes a failed read show up as a mismatch instead of dereferencing an
        // empty optional.
        QCOMPARE(read.value_or(QStringLiteral("<none>")), state);
    }
}

// The text between the key and the next semicolon must be a whole number with an optional sign,
// and any value but zero means available.
void TestBaseStationText::getBaseStationStatusCode_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("available");
    QTest::newRow("one") << "<script>var sablethMode = 1;</script>" << true;
    QTest::newRow("zero") << "var sablethMode = 0;" << false;
    QTest::newRow("negative") << "var sablethMode = -2;" << true;
    QTest::newRow("plus sign") << "var sablethMode = +3;" << true;
    QTest::newRow("blanks around") << "var sablethMode =   7 \n;" << true;
    QTest::newRow("no blank") << "var sablethMode =5;" << true;
    QTest::newRow("many zeros") << "var sablethMode = 0000;" << false;
    // Thirty digits fit no 64-bit integer, so the result must not hang on a conversion that can
    // overflow.
    QTest::newRow("huge number") << "var sablethMode = 123456789012345678901234567890;" << true;
    QTest::newRow("first occurrence counts") << "var sablethMode = 0; var sablethMode = 1;" << false;
    QTest::newRow("word") << "var sablethMode = on;" << false;
    QTest::newRow("decimal") << "var sablethMode = 1.5;" << false;
    QTest::newRow("sign alone") << "var sablethMode = -;" << false;
    QTest::newRow("nothing before the semicolon") << "var sablethMode = ;" << false;
    // The only semicolon stands before the key, so the search for the end has to start behind the
    // key.
    QTest::newRow("no semicolon after the key") << "x; var sablethMode = 1" << false;
    QTest::newRow("no key") << "var otherMode = 1;" << false;
    QTest::newRow("key in other case") << "var SablethMode = 1;" << false;
    QTest::newRow("empty") << "" << false;
}

void TestBaseStationText::getBaseStationStatusCode()
{
    QFETCH(QString, page);
    QFETCH(bool, available);
    QCOMPARE(BaseStationViewModel::getBaseStationStatusCode(page), available);
}

// The result is -1 when no number can be read. Letter case and the blanks around the equals sign
// must match exactly.
void TestBaseStationText::extractFacePlateID_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("id");
    QTest::newRow("campus horizontal") << "<script>\nvar FaceplateID = 2;\n</script>" << 2;
    QTest::newRow("classroom vertical") << "var FaceplateID = 7;" << 7;
    QTest::newRow("first match") << "var FaceplateID = 3; var FaceplateID = 6;" << 3;
    QTest::newRow("none") << "<html></html>" << -1;
    QTest::newRow("other case") << "var faceplateID = 3;" << -1;
    QTest::newRow("no blanks") << "var FaceplateID=3;" << -1;
    QTest::newRow("negative") << "var FaceplateID = -3;" << -1;
    // The value is above 2147483647, the largest 32-bit int, and must give -1 rather than a
    // cut-down number.
    QTest::newRow("too large") << "var FaceplateID = 99999999999;" << -1;
    // U+0663 is the Arabic-Indic digit three. A digit test that takes all Unicode digits would
    // match it, but only 0 to 9 count.
    QTest::newRow("other digits") << QStringLiteral("var FaceplateID = \u0663;") << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestBaseStationText::extractFacePlateID()
{
    QFETCH(QString, page);
    QFETCH(int, id);
    QCOMPARE(CorvelViewModel::extractFacePlateID(page), id);
}

// The guiless main creates a core application, so the tests need no display.
QTEST_GUILESS_MAIN(TestBaseStationText)
#include "tst_base_station_text.moc"
