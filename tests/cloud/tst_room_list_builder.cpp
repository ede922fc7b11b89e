/*
 * Feeds account JSON through CloudAnswerReader::readRoomList and RoomListBuilder::build and checks
 * the resulting room list. The table-driven tests keep only the schools in their rows: account()
 * wraps them in a fixed account, and describe() flattens the built rooms to text so that a whole
 * list compares at once. The remaining tests look at single fields, namely the labels taken over
 * from a previous list and the names copied from the account.
 */
#include "model_Class/CloudAnswerReader.h"
#include "model_Class/RoomListBuilder.h"

#include <QtTest>

namespace {
// One line per entry: "<school and room>|<device types>|<room id>|<room name>|<device addresses>".
QStringList describe(const QList<RoomListModel> &rooms)
{
    QStringList lines;
    for (const RoomListModel &room : rooms) {
        QStringList addresses;
        for (const Device &device : room.deviceIpList)
            addresses.append(device.deviceIP);
        // The multi-argument arg() fills all places in one pass, so a percent sign inside a name
        // is not taken for a placeholder.
        lines.append(QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(room.schoolAndRoomName, room.deviceType, QString::number(room.roomID), room.roomName,
                             addresses.join(QLatin1Char(','))));
    }
    return lines;
}

// Takes one or more school objects as JSON text, separated by commas, and places them in the
// Schools array. A fixture that does not read aborts the run, because a typing error in the JSON
// must not pass for a result of the builder.
TorvaneAccountAndDeviceInfo account(const QString &schools)
{
    const auto info = CloudAnswerReader::readRoomList(
        QStringLiteral(R"({"TorvaneAccountAndDeviceInfo":{"FirstName":"Ana","LastName":"Löw",)"
                       R"("Email":"ana@school.example","Schools":[%1]}})")
            .arg(schools));
    if (!info)
        qFatal("fixture does not read");
    return *info;
}

// A DravikDetails entry with its own room id and two devices of different types, so that rows can
// tell which type ends up in an entry.
const QString campus = QStringLiteral(R"({"RoomID":90,"RoomName":"Campus","userDevices":[)"
                                      R"({"DeviceIP":"127.0.0.30","DeviceType":"Glimra"},)"
                                      R"({"DeviceIP":"127.0.0.31","DeviceType":"dravik"}]})");
} // namespace

class TestRoomListBuilder : public QObject
{
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void schoolWithoutRoomsNeedsCampusDevices_data();
    void schoolWithoutRoomsNeedsCampusDevices();
    void labelsCarryOverByRoomId();
    void accountNamesAndEntryOwner();
};

void TestRoomListBuilder::entries_data()
{
    QTest::addColumn<QString>("schools");
    QTest::addColumn<QStringList>("expected");

    // Both rooms get the campus addresses .30 and .31 first. Lab then adds its own devices in
    // order, but .5 is left out because its type is empty. Camera is listed once for .3 and .4,
    // and dravik is not repeated for .6. The campus type Glimra does not show in either room. Hall
    // has no RoomID and gets 0.
    QTest::newRow("rooms follow the campus devices")
        << QStringLiteral(
               R"({"SchoolName":"North","DravikDetails":[%1],"Rooms":[)"
               R"({"RoomID":12,"RoomName":"Lab","userDevices":[)"
               R"({"DeviceIP":"127.0.0.2","DeviceType":"Audio"},{"DeviceIP":"127.0.0.5","DeviceType":""},)"
               R"({"DeviceIP":"127.0.0.3","DeviceType":"Camera"},{"DeviceIP":"127.0.0.4","DeviceType":"Camera"},)"
               R"({"DeviceIP":"127.0.0.6","DeviceType":"dravik"}]},)"
               R"({"RoomName":"Hall","userDevices":[]}]})")
               .arg(campus)
        << QStringList{"North, Lab|dravik, Audio, Camera|12|Lab|127.0.0.30,127.0.0.31,127.0.0.2,127.0.0.3,127.0.0.4,"
                       "127.0.0.6",
               "North, Hall|dravik|0|Hall|127.0.0.30,127.0.0.31"};
    QTest::newRow("no campus entry") << QStringLiteral(
        R"({"SchoolName":"North","DravikDetails":[],"Rooms":[)"
        R"({"RoomID":1,"RoomName":"A","userDevices":[{"DeviceIP":"127.0.0.2","DeviceType":"Audio"}]}]})")
                                     << QStringList{"North, A|Audio|1|A|127.0.0.2"};
    // A null device list counts as no devices: neither a type nor an address is put in front.
    QTest::newRow("campus entry without devices")
        << QStringLiteral(R"({"SchoolName":"North","DravikDetails":[{"userDevices":null}],"Rooms":[)"
                          R"({"RoomID":1,"RoomName":"A","userDevices":[]}]})")
        << QStringList{"North, A||1|A|"};
    // The first entry has no devices, and the second is not used in its place, so .30 and .31 stay
    // out.
    QTest::newRow("only the first campus entry counts")
        << QStringLiteral(R"({"SchoolName":"N","DravikDetails":[{"userDevices":[]},%1],"Rooms":[)"
                          R"({"RoomID":1,"RoomName":"A","userDevices":[]}]})")
               .arg(campus)
        << QStringList{"N, A||1|A|"};
    // The campus device has no DeviceType, yet its empty text takes the first place in the list,
    // which gives ", Audio". Its address is kept too, unlike that of a room device with an empty
    // type.
    QTest::newRow("an empty campus type still leads") << QStringLiteral(
        R"({"SchoolName":"N","DravikDetails":[{"userDevices":[{"DeviceIP":"127.0.0.30"}]}],"Rooms":[)"
        R"({"RoomID":1,"RoomName":"A","userDevices":[{"DeviceIP":"127.0.0.2","DeviceType":"Audio"}]}]})")
                                                      << QStringList{"N, A|, Audio|1|A|127.0.0.30,127.0.0.2"};
    // A school without rooms becomes one entry made from its campus entry: id 90, the type of the
    // first device, and a label joined by a comma without a space, where rooms use ", ". Campus
    // devices stay with their school, so West starts with .40 and not with .30.
    QTest::newRow("campus-only school before a school with rooms") << QStringLiteral(
        R"({"SchoolName":"East","Rooms":[],"DravikDetails":[%1]},)"
        R"({"SchoolName":"West","DravikDetails":[{"userDevices":[{"DeviceIP":"127.0.0.40","DeviceType":"dravik"}]}],)"
        R"("Rooms":[{"RoomID":5,"RoomName":"R5","userDevices":[{"DeviceIP":"127.0.0.41","DeviceType":"Audio"}]}]})")
                                                                          .arg(campus)
                                                                   << QStringList{"East,Campus|Glimra|90|Campus|127.0."
                                                                                  "0.30,127.0.0.31",
                                                                          "West, R5|dravik, "
                                                                          "Audio|5|R5|127.0.0.40,127.0.0.41"};
    // The missing id becomes -1 here, not 0 as for a room, and without a name the label is the
    // school alone, with no comma.
    QTest::newRow("campus-only without room id or name")
        << QStringLiteral(R"({"SchoolName":"East","Rooms":[],"DravikDetails":[{"userDevices":[)"
                          R"({"DeviceIP":"127.0.0.31","DeviceType":"dravik"}]}]})")
        << QStringList{"East|dravik|-1||127.0.0.31"};
}

// The empty second argument means there is no previous list to take labels from.
void TestRoomListBuilder::entries()
{
    QFETCH(QString, schools);
    QFETCH(QStringList, expected);
    const std::optional<UserDetailsModel> details = RoomListBuilder::build(account(schools), {});
    QVERIFY(details);
    QCOMPARE(describe(details->rooms), expected);
}

// Three ways for a school without rooms to have no campus device. A RoomID alone, as in the last
// two rows, is not enough to make an entry.
void TestRoomListBuilder::schoolWithoutRoomsNeedsCampusDevices_data()
{
    QTest::addColumn<QString>("school");

    QTest::newRow("no campus entry") << QStringLiteral(R"({"SchoolName":"E","Rooms":[],"DravikDetails":[]})");
    QTest::newRow("device list null") << QStringLiteral(
        R"({"SchoolName":"E","Rooms":[],"DravikDetails":[{"RoomID":1,"userDevices":null}]})");
    QTest::newRow("device list empty") << QStringLiteral(
        R"({"SchoolName":"E","Rooms":[],"DravikDetails":[{"RoomID":1,"userDevices":[]}]})");
}

void TestRoomListBuilder::schoolWithoutRoomsNeedsCampusDevices()
{
    QFETCH(QString, school);
    // A good school before it does not save the load: the caller keeps its previous list.
    const QString schools = QStringLiteral(R"({"SchoolName":"N","DravikDetails":[],"Rooms":[)"
                                           R"({"RoomID":1,"RoomName":"A","userDevices":[]}]},)")
        + school;
    // The result is all or nothing: room 1 of school N could be built, but it is not returned as a
    // partial list.
    QCOMPARE(RoomListBuilder::build(account(schools), {}), std::nullopt);
}

void TestRoomListBuilder::labelsCarryOverByRoomId()
{
    // Gives three entries in this order: rooms 1 and 2 of N, then the campus-only entry 90 of E.
    // The indexes below rely on it.
    const TorvaneAccountAndDeviceInfo info = account(
        QStringLiteral(R"({"SchoolName":"N","DravikDetails":[],"Rooms":[{"RoomID":1,"RoomName":"A","userDevices":[]},)"
                       R"({"RoomID":2,"RoomName":"B","userDevices":[]}]},)"
                       R"({"SchoolName":"E","Rooms":[],"DravikDetails":[%1]})")
            .arg(campus));
    QList<RoomListModel> previous = RoomListBuilder::build(info, {})->rooms;
    QCOMPARE(previous.size(), 3);
    previous[0].audioIn1Name = QStringLiteral("Piano");
    previous[0].usbName = QStringLiteral("Laptop");
    // Entry 90 is present in both builds, so this label would come back if campus-only entries
    // were matched by id as rooms are.
    previous[2].audioIn2Name = QStringLiteral("Not carried");
    // A later duplicate of room 1 does not win over the first.
    RoomListModel duplicate = previous[0];
    duplicate.audioIn1Name = QStringLiteral("Duplicate");
    previous.append(duplicate);

    // The same account is built again, so a label that differs from the initial ones can only come
    // from `previous`.
    const QList<RoomListModel> rooms = RoomListBuilder::build(info, previous)->rooms;
    QCOMPARE(rooms[0].audioIn1Name, QStringLiteral("Piano"));
    // Labels not changed in the previous list keep their initial text, even in a room where others
    // were carried over.
    QCOMPARE(rooms[0].audioIn2Name, QStringLiteral("Audio In 2"));
    QCOMPARE(rooms[0].usbName, QStringLiteral("Laptop"));
    QCOMPARE(rooms[1].audioIn1Name, QStringLiteral("Audio In 1"));
    QCOMPARE(rooms[1].audioIn3Name, QStringLiteral("Audio In 3"));
    // Campus-only entries start with the initial labels.
    QCOMPARE(rooms[2].audioIn2Name, QStringLiteral("Audio In 2"));
}

void TestRoomListBuilder::accountNamesAndEntryOwner()
{
    const std::optional<UserDetailsModel> details = RoomListBuilder::build(
        account(QStringLiteral(R"({"SchoolName":"N","DravikDetails":[],"Rooms":[{"RoomID":1,"userDevices":[]}]})")),
        {});
    QVERIFY(details);
    QCOMPARE(details->firstName, QStringLiteral("Ana"));
    QCOMPARE(details->lastName, QStringLiteral("Löw"));
    QCOMPARE(details->email, QStringLiteral("ana@school.example"));
    // value(0) yields a default entry for an empty list, so a missing room fails the comparison
    // instead of reading out of range.
    QCOMPARE(details->rooms.value(0).firstName, QStringLiteral("Ana"));
    // The room has no RoomName, and the separator after the school stays.
    QCOMPARE(details->rooms.value(0).schoolAndRoomName, QStringLiteral("N, "));
}

QTEST_GUILESS_MAIN(TestRoomListBuilder)
#include "tst_room_list_builder.moc"
