// The base-station records: the shared reading rule (missing reads like null, a wrong type fails
// the whole document, unknown members are ignored), the exceptions some records make, and the
// writers' key order.

#include "model_Class/CorvelEventModel.h"
#include "model_Class/GlimraModel.h"
#include "model_Class/JsonNodeParser.h"
#include "model_Class/MicEventModel.h"
#include "model_Class/MicInfoModel.h"
#include "model_Class/MicsOptionModel.h"
#include "model_Class/Mode.h"
#include "model_Class/SystemDeviceInfoModel.h"

#include <QHash>
#include <QTest>

#include <functional>

namespace {
// Reads a document into one record type and gives its compact written form.
using Reader = std::function<std::optional<QByteArray>(const JsonNode &, QString *)>;

// Hides the record type behind one function signature, so that a data row can choose a record by
// its name. A record fits if it has a static fromJson(node, error) returning an optional, and a
// toJson().
template <typename Record> Reader readerFor()
{
    return [](const JsonNode &json, QString *error) -> std::optional<QByteArray> {
        const std::optional<Record> record = Record::fromJson(json, error);
        if (!record)
            return std::nullopt;
        return record->toJson().toCompactJson();
    };
}

// The table is built on the first call and then shared. Its keys are the texts in the "record"
// column: a new record needs an entry here before rows can name it, since looking up an unknown
// name gives an empty function, and calling that throws.
const QHash<QString, Reader> &readers()
{
    static const QHash<QString, Reader> table = {
        {QStringLiteral("CorvelEventModel"), readerFor<CorvelEventModel>()},
        {QStringLiteral("SystemDeviceInfoModel"), readerFor<SystemDeviceInfoModel>()},
        {QStringLiteral("MicInfoModel"), readerFor<MicInfoModel>()},
        {QStringLiteral("MicsOptionModel"), readerFor<MicsOptionModel>()},
        {QStringLiteral("Mode"), readerFor<Mode>()},
        {QStringLiteral("MicEventModel"), readerFor<MicEventModel>()},
        {QStringLiteral("GlimraModel"), readerFor<GlimraModel>()},
    };
    return table;
}

// Text that is not JSON at all is a mistake in the test and not a result, so it ends the program.
// QVERIFY is no use here: it leaves with a plain return, which a function with a result does not
// allow.
JsonNode parsed(const QByteArray &text)
{
    const std::optional<JsonNode> node = JsonNodeParser::parse(QString::fromUtf8(text));
    if (!node)
        qFatal("fixture is not JSON: %s", text.constData());
    return *node;
}

// For fixtures that are expected to read. A document meant to fail must go through fromJson()
// directly, because a failure here ends the program.
template <typename Record> Record read(const QByteArray &text)
{
    QString error;
    const std::optional<Record> record = Record::fromJson(parsed(text), &error);
    if (!record)
        qFatal("fixture does not read: %s", qPrintable(error));
    return *record;
}

// Goes the whole way through text (write, parse, read), so it also covers escaping and number
// formats, which handing the node straight to fromJson() would miss.
template <typename Record> Record readBack(const Record &record)
{
    return read<Record>(record.toJson().toCompactJson());
}
} // namespace

// Two kinds of check complement each other: the table compares written bytes and so pins the key
// order, while the round trips compare records and so notice a member that is lost on the way.
class TestDocumentRecords : public QObject
{
    Q_OBJECT

private slots:
    void readsAndWrites_data();
    void readsAndWrites();
    void writtenFormReadsBackEqual();
    void emptyOptionsWriteNothing();
    void failureNamesTheMember();
};

// The written form is compared byte for byte, so the expected text must have the writer's key
// order and no spaces. A record that reads well but has nothing to write gives "{}", which keeps
// it apart from the empty text that stands for failure.
void TestDocumentRecords::readsAndWrites_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("document");
    // The compact written form of what was read; empty when the document must fail.
    QTest::addColumn<QByteArray>("written");

    // Events.
    QTest::newRow("events: full, unknown members ignored")
        << "CorvelEventModel"
        << QByteArray(R"({"events":[{"trigger":"fp:2:long","name":"*HDMI 1","id":7,"colour":"red"}],"subPaths":["x"]})")
        << QByteArray(R"({"events":[{"id":7,"name":"*HDMI 1","trigger":"fp:2:long"}]})");
    // A list that is present but empty is written back as such, whereas the next two rows give
    // "{}". The record therefore has to keep "no list" and "empty list" apart.
    QTest::newRow("events: empty array is a list")
        << "CorvelEventModel" << QByteArray(R"({"events":[]})") << QByteArray(R"({"events":[]})");
    QTest::newRow("events: missing is none") << "CorvelEventModel" << QByteArray("{}") << QByteArray("{}");
    QTest::newRow("events: null is none") << "CorvelEventModel" << QByteArray(R"({"events":null})") << QByteArray("{}");
    // Inside an event, a member that is null (name) and one that is absent (trigger) are both
    // written as null. Only the list itself is left out when there is none.
    QTest::newRow("events: event without name")
        << "CorvelEventModel" << QByteArray(R"({"events":[{"id":2,"name":null}]})")
        << QByteArray(R"({"events":[{"id":2,"name":null,"trigger":null}]})");
    // Text holding digits is not converted to a number.
    QTest::newRow("events: id as string fails")
        << "CorvelEventModel" << QByteArray(R"({"events":[{"id":"7"}]})") << QByteArray();
    // The way the number is written counts, not its value: 7.0 and 7e0 both equal 7 and still
    // fail. The parsed node must therefore keep that difference and not reduce numbers to a
    // double.
    QTest::newRow("events: id with decimal point fails")
        << "CorvelEventModel" << QByteArray(R"({"events":[{"id":7.0}]})") << QByteArray();
    QTest::newRow("events: id with exponent fails")
        << "CorvelEventModel" << QByteArray(R"({"events":[{"id":7e0}]})") << QByteArray();
    // The value has twenty digits, while the largest signed 64-bit number is 9223372036854775807.
    // It must fail and not wrap round or be cut to the limit.
    QTest::newRow("events: id beyond 64 bits fails")
        << "CorvelEventModel" << QByteArray(R"({"events":[{"id":99999999999999999999}]})") << QByteArray();
    // The first element is good and the second is not. One bad element fails the whole document; a
    // shortened list is not accepted.
    QTest::newRow("events: element not an object fails")
        << "CorvelEventModel" << QByteArray(R"({"events":[{"id":1},3]})") << QByteArray();
    QTest::newRow("events: object in place of the list fails")
        << "CorvelEventModel" << QByteArray(R"({"events":{"id":1}})") << QByteArray();
    QTest::newRow("events: name as number fails")
        << "CorvelEventModel" << QByteArray(R"({"events":[{"name":5}]})") << QByteArray();

    // Device information.
    QTest::newRow("devinfo: full, keys in field order")
        << "SystemDeviceInfoModel"
        << QByteArray(R"({"devices":[{"fwinfo":[{"version":"2.1","id":"main","name":"MCU"}],"serialno":"S1",)"
                      R"("hwid":"H","hwrev":"B","name":"Base","model":"RQ-2K"}]})")
        << QByteArray(R"({"devices":[{"model":"RQ-2K","name":"Base","hwrev":"B","hwid":"H","serialno":"S1",)"
                      R"("fwinfo":[{"name":"MCU","id":"main","version":"2.1"}]}]})");
    // Absent text members are written as null, but an absent firmware list gets no key at all.
    QTest::newRow("devinfo: unit without fwinfo writes no fwinfo")
        << "SystemDeviceInfoModel" << QByteArray(R"({"devices":[{"model":"Q-2K"}]})")
        << QByteArray(R"({"devices":[{"model":"Q-2K","name":null,"hwrev":null,"hwid":null,"serialno":null}]})");
    // The wrong type sits two lists deep and must still fail the document from there.
    QTest::newRow("devinfo: firmware id as number fails")
        << "SystemDeviceInfoModel" << QByteArray(R"({"devices":[{"fwinfo":[{"id":1}]}]})") << QByteArray();
    QTest::newRow("devinfo: unit not an object fails")
        << "SystemDeviceInfoModel" << QByteArray(R"({"devices":["RQ-2K"]})") << QByteArray();

    // Microphones.
    QTest::newRow("mics: full")
        << "MicInfoModel"
        << QByteArray(R"({"subPaths":["/wms/mics/1"],"micinfo":[{"fwversion":"1.4","state":"active",)"
                      R"("level":{"current":3,"range":[0,10]},"type":"teacher","model":"TM","pid":"P","id":12}]})")
        << QByteArray(R"({"micinfo":[{"id":12,"pid":"P","model":"TM","type":"teacher",)"
                      R"("level":{"range":[0,10],"current":3},"state":"active","fwversion":"1.4"}],)"
                      R"("subPaths":["/wms/mics/1"]})");
    // An exception to the rule for lists: a missing subPaths reads as an empty list and is written
    // out, while a missing micinfo gets no key.
    QTest::newRow("mics: without subPaths writes an empty list")
        << "MicInfoModel" << QByteArray("{}") << QByteArray(R"({"subPaths":[]})");
    QTest::newRow("mics: subPaths null reads empty")
        << "MicInfoModel" << QByteArray(R"({"subPaths":null})") << QByteArray(R"({"subPaths":[]})");
    // Reading null as empty does not extend to wrong types: a single number among the paths, or a
    // text in place of the list, still fails.
    QTest::newRow("mics: subPaths with a number fails")
        << "MicInfoModel" << QByteArray(R"({"subPaths":["a",1]})") << QByteArray();
    QTest::newRow("mics: subPaths as text fails")
        << "MicInfoModel" << QByteArray(R"({"subPaths":"a"})") << QByteArray();
    // The level is an object and is left out when absent, whereas the plain members beside it are
    // written as null.
    QTest::newRow("mics: microphone without level writes no level")
        << "MicInfoModel" << QByteArray(R"({"micinfo":[{"id":1}]})")
        << QByteArray(R"({"micinfo":[{"id":1,"pid":null,"model":null,"type":null,"state":null,"fwversion":null}],)"
                      R"("subPaths":[]})");
    // Another exception: a level that is present must have a range, so here a missing member is an
    // error.
    QTest::newRow("mics: level without range fails")
        << "MicInfoModel" << QByteArray(R"({"micinfo":[{"level":{"current":3}}]})") << QByteArray();
    QTest::newRow("mics: level with range null fails")
        << "MicInfoModel" << QByteArray(R"({"micinfo":[{"level":{"range":null}}]})") << QByteArray();
    // The bounds are whole numbers, so 1.5 fails and is not rounded.
    QTest::newRow("mics: range with a decimal fails")
        << "MicInfoModel" << QByteArray(R"({"micinfo":[{"level":{"range":[0,1.5]}}]})") << QByteArray();
    // Null is accepted for the level as a whole, which then counts as absent, but not for the
    // range inside a level, as the row for a null range shows.
    QTest::newRow("mics: level null is none")
        << "MicInfoModel" << QByteArray(R"({"micinfo":[{"id":1,"level":null}]})")
        << QByteArray(R"({"micinfo":[{"id":1,"pid":null,"model":null,"type":null,"state":null,"fwversion":null}],)"
                      R"("subPaths":[]})");

    // Options.
    QTest::newRow("options: fnd without clr writes no clr")
        << "MicsOptionModel"
        << QByteArray(R"({"options":{"fnd":{"parameters":{"enable":{"default":"on"}},"name":"Fendra"}}})")
        << QByteArray(R"({"options":{"fnd":{"name":"Fendra","parameters":{"enable":)"
                      R"({"id":0,"settings":[],"current":"","default":"on"}}}}})");
    // The groups come in as sol, fnd, prt, clr and go out as clr, prt, fnd, sol. The group without
    // an id writes no id key, while a missing name is written as null.
    QTest::newRow("options: all groups in field order")
        << "MicsOptionModel"
        << QByteArray(R"({"options":{"sol":{"id":4},"fnd":{},"prt":{"id":2},"clr":{"name":"c","id":1}}})")
        << QByteArray(R"({"options":{"clr":{"id":1,"name":"c"},"prt":{"id":2,"name":null},"fnd":{"name":null},)"
                      R"("sol":{"id":4,"name":null}}})");
    // The unknown "status" is dropped, so nothing is left to write.
    QTest::newRow("options: missing writes nothing")
        << "MicsOptionModel" << QByteArray(R"({"status":"ok"})") << QByteArray("{}");
    QTest::newRow("options: not an object fails")
        << "MicsOptionModel" << QByteArray(R"({"options":[]})") << QByteArray();
    // A bare text is not taken for a parameter. Bare values are accepted one level further down,
    // among a parameter's settings.
    QTest::newRow("options: parameter not an object fails")
        << "MicsOptionModel" << QByteArray(R"({"options":{"fnd":{"parameters":{"enable":"on"}}}})") << QByteArray();

    // One parameter.
    QTest::newRow("mode: defaults") << "Mode" << QByteArray("{}")
                                    << QByteArray(R"({"id":0,"settings":[],"current":"","default":""})");
    // Null gives the same result as a missing member: 0, an empty list and empty texts, not null
    // in the written form.
    QTest::newRow("mode: null members take defaults")
        << "Mode" << QByteArray(R"({"id":null,"settings":null,"current":null,"default":null})")
        << QByteArray(R"({"id":0,"settings":[],"current":"","default":""})");
    // An object keeps its values, and without an intval it gets 0, as "x" does. A bare value
    // becomes the text of a choice with intval -1: "off" gives {"strval":"off","intval":-1}, and
    // the number 5 gives the text "5". The -1 thus tells a bare value from an object that has no
    // number.
    QTest::newRow("mode: settings mixing objects and bare values")
        << "Mode" << QByteArray(R"({"settings":[{"intval":1,"strval":"on"},"off",{"strval":"x"},5],"id":3})")
        << QByteArray(R"({"id":3,"settings":[{"strval":"on","intval":1},{"strval":"off","intval":-1},)"
                      R"({"strval":"x","intval":0},{"strval":"5","intval":-1}],"current":"","default":""})");
    // Here a wrong type is tolerated and reads as an empty list, unlike the lists of the other
    // records, where it fails the document.
    QTest::newRow("mode: settings not a list reads empty")
        << "Mode" << QByteArray(R"({"settings":"on"})")
        << QByteArray(R"({"id":0,"settings":[],"current":"","default":""})");
    // The tolerance covers only the settings member as a whole. A wrong type in id or current
    // fails, and so does one inside a choice object.
    QTest::newRow("mode: id as text fails") << "Mode" << QByteArray(R"({"id":"1"})") << QByteArray();
    QTest::newRow("mode: current as number fails") << "Mode" << QByteArray(R"({"current":1})") << QByteArray();
    QTest::newRow("mode: choice with intval as text fails")
        << "Mode" << QByteArray(R"({"settings":[{"intval":"1"}]})") << QByteArray();

    // Microphone buttons.
    QTest::newRow("buttons: full")
        << "MicEventModel"
        << QByteArray(R"({"mictypes":[{"buttons":[{"led":"green","events":[{"name":"Mute","id":4,"modifier":"short"}],)"
                      R"("type":"top"}],"model":"TM-1"}]})")
        << QByteArray(R"({"mictypes":[{"model":"TM-1","buttons":[{"type":"top","events":)"
                      R"([{"modifier":"short","id":4,"name":"Mute"}],"led":"green"}]}]})");
    QTest::newRow("buttons: empty list is kept")
        << "MicEventModel" << QByteArray(R"({"mictypes":[]})") << QByteArray(R"({"mictypes":[]})");
    QTest::newRow("buttons: missing writes nothing") << "MicEventModel" << QByteArray("{}") << QByteArray("{}");
    // Without buttons there is no buttons key, not a null, which differs from the way events write
    // their missing members.
    QTest::newRow("buttons: model without buttons")
        << "MicEventModel" << QByteArray(R"({"mictypes":[{"model":"TM-1"}]})")
        << QByteArray(R"({"mictypes":[{"model":"TM-1"}]})");
    // The deepest case for this record: the bad id lies inside an event, in a button, in a
    // microphone type.
    QTest::newRow("buttons: event id as text fails")
        << "MicEventModel" << QByteArray(R"({"mictypes":[{"buttons":[{"events":[{"id":"4"}]}]}]})") << QByteArray();

    // Light feedback.
    QTest::newRow("feedback: full")
        << "GlimraModel"
        << QByteArray(
               R"({"feedback":[{"strobe":"off","color2":"black","color1":"red","enabled":true,"type":"sys-on"}]})")
        << QByteArray(
               R"({"feedback":[{"type":"sys-on","enabled":true,"color1":"red","color2":"black","strobe":"off"}]})");
    QTest::newRow("feedback: null writes nothing")
        << "GlimraModel" << QByteArray(R"({"feedback":null})") << QByteArray("{}");
    // Only a real true or false is accepted. Neither the text "true" nor the number 1 is
    // converted.
    QTest::newRow("feedback: enabled as text fails")
        << "GlimraModel" << QByteArray(R"({"feedback":[{"enabled":"true"}]})") << QByteArray();
    QTest::newRow("feedback: enabled as number fails")
        << "GlimraModel" << QByteArray(R"({"feedback":[{"enabled":1}]})") << QByteArray();

    // Readers are given objects.
    QTest::newRow("top level array fails") << "MicEventModel" << QByteArray("[]") << QByteArray();
    // A value that is not an object must be refused with an error. Read by the rule for missing
    // members, it would pass as a record with nothing in it.
    QTest::newRow("top level text fails") << "GlimraModel" << QByteArray(R"("x")") << QByteArray();
}

void TestDocumentRecords::readsAndWrites()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, written);

    QString error;
    // The name must be one of the keys in readers(), because the function found is called without
    // a check.
    const std::optional<QByteArray> result = readers().value(record)(parsed(document), &error);
    if (written.isEmpty()) {
        // The message uses the result only if there is one, as on the expected path the optional
        // is empty. If the document was read by mistake, the message shows what came out of it.
        QVERIFY2(!result, result ? result->constData() : "");
        // A refusal has to come with a reason, so a reader that fails silently does not pass.
        QVERIFY(!error.isEmpty());
        return;
    }
    QVERIFY2(result, qPrintable(error));
    QCOMPARE(*result, written);
}

void TestDocumentRecords::writtenFormReadsBackEqual()
{
    // The first event has no trigger and the second has nothing else. The gaps are written as
    // null, and null must read back as the same gap for the records to be equal.
    const auto events = read<CorvelEventModel>(R"({"events":[{"id":1,"name":"*A"},{"trigger":"t"}]})");
    QCOMPARE(readBack(events), events);
    // The empty second unit must survive: dropping it would make the list one element shorter.
    const auto devices = read<SystemDeviceInfoModel>(R"({"devices":[{"model":"m","fwinfo":[{"id":"x"}]},{}]})");
    QCOMPARE(readBack(devices), devices);
    const auto mics = read<MicInfoModel>(
        R"({"micinfo":[{"id":1,"type":"teacher","level":{"range":[-3,5]}},{"pid":"é\n\"\u0001"}],"subPaths":["p"]})");
    QCOMPARE(readBack(mics), mics);
    // The bare "b" is written as an object with intval -1, so its second reading takes another
    // path than the first and must still give an equal choice. The empty "threshold" does the same
    // for defaults, which are absent at first and spelled out afterwards.
    const auto options = read<MicsOptionModel>(
        R"({"options":{"clr":{"id":1,"parameters":{"mode":{"id":2,"settings":[{"strval":"a","intval":1},"b"],)"
        R"("current":"a","default":"b"}}},"fnd":{"parameters":{"enable":{"default":"on"},"threshold":{}}}}})");
    QCOMPARE(readBack(options), options);
    // The stored copy of the options is the indented form; it reads back the same.
    QCOMPARE(read<MicsOptionModel>(options.toJson().toIndentedJson()), options);
    // Only the event's id is given, so the button's missing type and led and the event's other
    // members have to come back as missing.
    const auto buttons = read<MicEventModel>(R"({"mictypes":[{"model":"m","buttons":[{"events":[{"id":3}]}]}]})");
    QCOMPARE(readBack(buttons), buttons);
    // A value of false must come back as false and not as "not given".
    const auto feedback = read<GlimraModel>(R"({"feedback":[{"type":"priority-1","enabled":false}]})");
    QCOMPARE(readBack(feedback), feedback);
}

void TestDocumentRecords::emptyOptionsWriteNothing()
{
    // The teacher page shows its feedback row only when the written form is not empty.
    QVERIFY(read<MicsOptionModel>("{}").toJson().isEmpty());
    // An options object without groups is still present and is written as such, so it does not
    // count as empty. Only a document without options does.
    QVERIFY(!read<MicsOptionModel>(R"({"options":{}})").toJson().isEmpty());
}

// The first microphone is good and the second has a text as the upper bound of its range, so the
// message must carry the index 1, counted from 0, and the member's name. Only these two parts are
// looked for, which leaves the rest of the wording free.
void TestDocumentRecords::failureNamesTheMember()
{
    QString error;
    QVERIFY(!MicInfoModel::fromJson(parsed(R"({"micinfo":[{},{"level":{"range":[1,"2"]}}]})"), &error));
    QVERIFY2(error.contains(QLatin1String("micinfo[1]")) && error.contains(QLatin1String("range")), qPrintable(error));
}

// Starts a plain core application: the records need no window, so these tests run without a
// display.
QTEST_GUILESS_MAIN(TestDocumentRecords)
#include "tst_document_records.moc"
