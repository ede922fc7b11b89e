/*
 * Checks how the cloud's JSON answers become records and how records are written back, with
 * literal texts and no server. The reader returns an optional: an empty one means that the answer
 * was refused as a whole, while a record with unset members means that it was readable but said
 * little. Much of the tables probes that border, with missing, null and wrongly typed members. The
 * last tests go the other way, through toJson() and back through fromJson(), and make sure that a
 * password never comes out again.
 */
#include "model_Class/CheckIfLoginWithQrCode.h"
#include "model_Class/CloudAnswerReader.h"
#include "model_Class/GenerateQrCOde.h"
#include "model_Class/TorvaneAccountAndDeviceInfo.h"
#include "model_Class/UserProfileModel.h"
#include "model_Class/UserTokenInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using OptionalToken = std::optional<UserTokenInfo>;
using OptionalProfile = std::optional<UserProfileModel>;
using OptionalAccount = std::optional<TorvaneAccountAndDeviceInfo>;
using OptionalQrCode = std::optional<GenerateQrCOde>;
using OptionalQrCheck = std::optional<CheckIfLoginWithQrCode>;

namespace {
// Decodes as UTF-8, which the names with umlauts in the answers need.
QString text(const char *json)
{
    return QString::fromUtf8(json);
}

// The default for the tags matches what the reader gives for a "Tags" member that is null or
// missing.
Device device(const char *ip, const char *type, const char *tags = "")
{
    return {QString::fromUtf8(ip), QString::fromUtf8(type), QString::fromUtf8(tags)};
}

// A room-list answer with one school; `school` replaces the school object.
QString roomListWithSchool(const char *school)
{
    return QStringLiteral(R"({"TorvaneAccountAndDeviceInfo":{"FirstName":"Ana","Schools":[%1]}})")
        .arg(QString::fromUtf8(school));
}
} // namespace

class TestCloudRecords : public QObject
{
    Q_OBJECT

private slots:
    void tokenAnswer_data();
    void tokenAnswer();
    void profileAnswer_data();
    void profileAnswer();
    void profileEmailKeepsTheSession_data();
    void profileEmailKeepsTheSession();
    void roomListAnswer_data();
    void roomListAnswer();
    void qrCodeAnswer_data();
    void qrCodeAnswer();
    void qrCheckAnswer_data();
    void qrCheckAnswer();
    void qrSignInPending_data();
    void qrSignInPending();
    void deviceKind_data();
    void deviceKind();
    void writersEmitTheirKeys();
    void writersRoundTrip();
};

void TestCloudRecords::tokenAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<OptionalToken>("expected");

    // The other members of the answer don't appear in the expected record, but the rows below show
    // that their types still count.
    QTest::newRow("full answer") << text(R"({"access_token":"abc","token_type":"bearer","expires_in":1209599,)"
                                         R"("userName":"t@school.example","AccountId":"42"})")
                                 << OptionalToken(UserTokenInfo{QStringLiteral("abc")});
    // A missing or null token gives a record without a token, OptionalToken(UserTokenInfo{}), and
    // not the refusal that OptionalToken() stands for. The caller has to check for the token
    // itself.
    QTest::newRow("no access_token") << text(R"({"token_type":"bearer"})") << OptionalToken(UserTokenInfo{});
    QTest::newRow("null access_token") << text(R"({"access_token":null})") << OptionalToken(UserTokenInfo{});
    QTest::newRow("null optional members")
        << text(R"({"access_token":"x","AccountId":null,"userName":null,"token_type":null,"expires_in":null})")
        << OptionalToken(UserTokenInfo{QStringLiteral("x")});
    QTest::newRow("access_token a number") << text(R"({"access_token":5})") << OptionalToken();
    // Refused for a member that the record doesn't keep, although the token is readable.
    QTest::newRow("AccountId a number") << text(R"({"access_token":"abc","AccountId":42})") << OptionalToken();
    QTest::newRow("userName a list") << text(R"({"access_token":"abc","userName":[]})") << OptionalToken();
    QTest::newRow("expires_in a text") << text(R"({"access_token":"abc","expires_in":"3600"})") << OptionalToken();
    // The number has to be whole; 1.5 is refused and not rounded.
    QTest::newRow("expires_in a fraction") << text(R"({"access_token":"abc","expires_in":1.5})") << OptionalToken();
    QTest::newRow("not JSON") << text("<html>error</html>") << OptionalToken();
    QTest::newRow("truncated") << text(R"({"access_token":"ab)") << OptionalToken();
    // The object inside the list would be readable; the outermost value has to be an object
    // itself.
    QTest::newRow("a list") << text(R"([{"access_token":"abc"}])") << OptionalToken();
    QTest::newRow("empty body") << QString() << OptionalToken();
}

void TestCloudRecords::tokenAnswer()
{
    QFETCH(QString, answer);
    QFETCH(OptionalToken, expected);
    QCOMPARE(CloudAnswerReader::read<UserTokenInfo>(answer), expected);
}

void TestCloudRecords::profileAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<OptionalProfile>("expected");

    UserProfileModel full;
    full.userID = 7;
    full.role = 2;
    full.firstName = QStringLiteral("Ana");
    full.middleName = QStringLiteral("<b>M</b>");
    full.lastName = QStringLiteral("Löw");
    full.email = QStringLiteral("ana@school.example");
    full.userName = QStringLiteral("ana");
    full.alias = QStringLiteral("A");
    full.districtID = 3;
    full.stateID = 4;
    full.schoolID = 5;
    full.memberRole = 2;
    // The member "Unknown" at the end has to be passed over, so the server may add members without
    // breaking the reader.
    QTest::newRow("full profile") << text(R"({"UserID":7,"Role":2,"FirstName":"Ana","MiddleName":"<b>M</b>",)"
                                          R"("LastName":"Löw","Email":"ana@school.example","UserName":"ana",)"
                                          R"("Alias":"A","DistrictID":3,"StateID":4,"SchoolID":5,"MemberRole":2,)"
                                          R"("Unknown":{"x":1}})")
                                  << OptionalProfile(full);
    // Null counts as absent for numbers and texts alike.
    QTest::newRow("all null") << text(R"({"UserID":null,"Role":null,"FirstName":null,"Email":null,"MemberRole":null})")
                              << OptionalProfile(UserProfileModel{});

    // These three members are lenient: a wrong type leaves them unset and the rest of the profile
    // is kept. FirstName below is strict, and a number there refuses the whole answer.
    UserProfileModel withoutEmail;
    withoutEmail.userID = 7;
    QTest::newRow("e-mail, user name and alias not text are left out")
        << text(R"({"UserID":7,"Email":12,"UserName":[1],"Alias":{"a":1}})") << OptionalProfile(withoutEmail);

    QTest::newRow("UserID a text") << text(R"({"UserID":"7"})") << OptionalProfile();
    QTest::newRow("MemberRole a fraction") << text(R"({"MemberRole":2.5})") << OptionalProfile();
    // 3'000'000'000 is above 2'147'483'647, the largest 32-bit int, so it has to be refused and
    // not wrapped or cut.
    QTest::newRow("UserID beyond int") << text(R"({"UserID":3000000000})") << OptionalProfile();
    QTest::newRow("FirstName a number") << text(R"({"FirstName":1})") << OptionalProfile();
    QTest::newRow("SchoolID a bool") << text(R"({"SchoolID":true})") << OptionalProfile();
}

void TestCloudRecords::profileAnswer()
{
    QFETCH(QString, answer);
    QFETCH(OptionalProfile, expected);
    QCOMPARE(CloudAnswerReader::read<UserProfileModel>(answer), expected);
}

void TestCloudRecords::profileEmailKeepsTheSession_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("kept");

    QTest::newRow("profile e-mail") << text(R"({"Email":"new@school.example"})") << "new@school.example";
    QTest::newRow("no e-mail") << text(R"({"UserID":7})") << "session@school.example";
    QTest::newRow("e-mail not text") << text(R"({"Email":12})") << "session@school.example";
    // An empty e-mail counts like a missing one, so it can't blank the address of the session.
    QTest::newRow("empty e-mail") << text(R"({"Email":""})") << "session@school.example";
}

void TestCloudRecords::profileEmailKeepsTheSession()
{
    QFETCH(QString, answer);
    QFETCH(QString, kept);
    const std::optional<UserProfileModel> profile = CloudAnswerReader::read<UserProfileModel>(answer);
    // The profile has to be readable in all four rows, even with a number as e-mail; otherwise
    // there would be nothing to ask for the fallback.
    QVERIFY(profile);
    QCOMPARE(profile->emailOr(QStringLiteral("session@school.example")), kept);
}

void TestCloudRecords::roomListAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<OptionalAccount>("expected");

    TorvaneAccountAndDeviceInfo full;
    full.firstName = QStringLiteral("Ana");
    full.lastName = QStringLiteral("Löw");
    full.email = QStringLiteral("ana@school.example");
    School school;
    school.schoolName = QStringLiteral("North");
    // The second device comes from an empty object in the answer: its missing members become empty
    // texts, and the entry stays in the list.
    Room room{12, QStringLiteral("Lab"), {device("127.0.0.2", "Audio", "t"), device("", "", "")}};
    // The second room comes from a null RoomID and no RoomName, which a room turns into 0 and an
    // empty text.
    school.rooms = {room, Room{0, QString(), {}}};
    // Here absence is kept, unlike in a room: an unset device list stands for a null one, and the
    // third entry, with an empty list, has to stay distinct from it.
    school.dravikDetails = {DravikDetails{3, QStringLiteral("Campus"), QList<Device>{device("127.0.0.3", "dravik")}},
        DravikDetails{std::nullopt, std::nullopt, std::nullopt},
        DravikDetails{std::nullopt, std::nullopt, QList<Device>{}}};
    full.schools = {school};
    // SchoolID is in the answer but not in the expected school; a row below shows that its type is
    // checked all the same.
    QTest::newRow("nested answer") << text(
        R"({"TorvaneAccountAndDeviceInfo":{"FirstName":"Ana","LastName":"Löw","Email":"ana@school.example",)"
        R"("Schools":[{"SchoolID":1,"SchoolName":"North",)"
        R"("Rooms":[{"RoomID":12,"RoomName":"Lab","userDevices":[{"DeviceIP":"127.0.0.2","DeviceType":"Audio",)"
        R"("Tags":"t"},{}]},{"RoomID":null,"userDevices":[]}],)"
        R"("DravikDetails":[{"RoomID":3,"RoomName":"Campus","userDevices":[{"DeviceIP":"127.0.0.3",)"
        R"("DeviceType":"dravik","Tags":null}]},{"userDevices":null},{"userDevices":[]}]}]}})")
                                   << OptionalAccount(full);

    // A null name ends up as an empty text, so this equals a record built with its defaults.
    TorvaneAccountAndDeviceInfo empty;
    QTest::newRow("names null, no schools")
        << text(R"({"TorvaneAccountAndDeviceInfo":{"FirstName":null,"Schools":[]}})") << OptionalAccount(empty);

    // Schools has to be present and a list, possibly an empty one; null doesn't count as empty
    // here.
    QTest::newRow("no Schools") << text(R"({"TorvaneAccountAndDeviceInfo":{"FirstName":"Ana"}})") << OptionalAccount();
    QTest::newRow("Schools null") << text(R"({"TorvaneAccountAndDeviceInfo":{"Schools":null}})") << OptionalAccount();
    QTest::newRow("Schools holds a number")
        << text(R"({"TorvaneAccountAndDeviceInfo":{"Schools":[1]}})") << OptionalAccount();
    // A school needs both of its lists, so leaving out either one refuses the answer, as this row
    // and the next show.
    QTest::newRow("school without DravikDetails") << roomListWithSchool(R"({"Rooms":[]})") << OptionalAccount();
    QTest::newRow("school without Rooms") << roomListWithSchool(R"({"DravikDetails":[]})") << OptionalAccount();
    QTest::newRow("SchoolID a text") << roomListWithSchool(R"({"SchoolID":"1","Rooms":[],"DravikDetails":[]})")
                                     << OptionalAccount();
    // A room must have its device list, whereas an entry of DravikDetails may have null there.
    QTest::newRow("room without userDevices")
        << roomListWithSchool(R"({"Rooms":[{"RoomID":1}],"DravikDetails":[]})") << OptionalAccount();
    QTest::newRow("RoomID a text") << roomListWithSchool(
        R"({"Rooms":[{"RoomID":"1","userDevices":[]}],"DravikDetails":[]})")
                                   << OptionalAccount();
    QTest::newRow("DeviceIP a number") << roomListWithSchool(
        R"({"Rooms":[{"userDevices":[{"DeviceIP":1}]}],"DravikDetails":[]})")
                                       << OptionalAccount();
    // Null is accepted in this place, as the nested answer shows, but a value of another type is
    // not.
    QTest::newRow("campus devices not a list")
        << roomListWithSchool(R"({"Rooms":[],"DravikDetails":[{"userDevices":{}}]})") << OptionalAccount();
    QTest::newRow("FirstName a number") << text(R"({"TorvaneAccountAndDeviceInfo":{"FirstName":1,"Schools":[]}})")
                                        << OptionalAccount();
    // The record sits inside a named outer member. A body that holds the account's members
    // directly is refused.
    QTest::newRow("member missing") << text(R"({"Schools":[]})") << OptionalAccount();
    QTest::newRow("member a list") << text(R"({"TorvaneAccountAndDeviceInfo":[]})") << OptionalAccount();
}

void TestCloudRecords::roomListAnswer()
{
    QFETCH(QString, answer);
    QFETCH(OptionalAccount, expected);
    // The room list has a reader function of its own instead of read<T>(), and the rows above show
    // that it expects the outer member.
    QCOMPARE(CloudAnswerReader::readRoomList(answer), expected);
}

void TestCloudRecords::qrCodeAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<OptionalQrCode>("expected");

    QTest::newRow("both") << text(R"({"QRvalue":"data:image/png;base64,iVBO","SignInURL":"https://x/y"})")
                          << OptionalQrCode(GenerateQrCOde{
                                 QStringLiteral("data:image/png;base64,iVBO"), QStringLiteral("https://x/y")});
    // An empty object is a readable answer with both members unset, not a refusal.
    QTest::newRow("none") << text("{}") << OptionalQrCode(GenerateQrCOde{});
    QTest::newRow("QRvalue a number") << text(R"({"QRvalue":1})") << OptionalQrCode();
}

void TestCloudRecords::qrCodeAnswer()
{
    QFETCH(QString, answer);
    QFETCH(OptionalQrCode, expected);
    QCOMPARE(CloudAnswerReader::read<GenerateQrCOde>(answer), expected);
}

void TestCloudRecords::qrCheckAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<OptionalQrCheck>("expected");

    // The values follow the order of the record's members, and there is no place for a password
    // among them. The sign-in URL is kept as received, even though it has one in its path.
    CheckIfLoginWithQrCode full{42, QStringLiteral("ana"), QStringLiteral("https://x/signin/userName_ana/password_pw"),
        QStringLiteral("https://x/out"), QStringLiteral("panel"), 2, QStringLiteral("F")};
    QTest::newRow("full, password not kept") << text(
        R"({"AccountID":42,"UserName":"ana","Password":"pw","SignInURL":"https://x/signin/userName_ana/password_pw",)"
        R"("LogOutURL":"https://x/out","URLOrPanelId":"panel","Role":2,"FlagCode":"F"})")
                                             << OptionalQrCheck(full);
    QTest::newRow("all absent") << text("{}") << OptionalQrCheck(CheckIfLoginWithQrCode{});
    // The password is dropped, yet its type is still checked, and a number refuses the answer.
    QTest::newRow("Password a number") << text(R"({"Password":1})") << OptionalQrCheck();
    QTest::newRow("AccountID a text") << text(R"({"AccountID":"42"})") << OptionalQrCheck();
    QTest::newRow("Role a fraction") << text(R"({"Role":0.5})") << OptionalQrCheck();
}

void TestCloudRecords::qrCheckAnswer()
{
    QFETCH(QString, answer);
    QFETCH(OptionalQrCheck, expected);
    QCOMPARE(CloudAnswerReader::read<CheckIfLoginWithQrCode>(answer), expected);
}

void TestCloudRecords::qrSignInPending_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("pending");

    QTest::newRow("null") << text("null") << true;
    // Blanks and line breaks around the word don't matter, and a body of nothing but blanks is
    // pending too.
    QTest::newRow("null with blanks") << text(" null\r\n") << true;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("blank") << text(" \t\n") << true;
    QTest::newRow("object") << text(R"({"AccountID":1})") << false;
    // The whole text has to be the word null; starting with it is not enough.
    QTest::newRow("nulls") << text("nulls") << false;
}

void TestCloudRecords::qrSignInPending()
{
    QFETCH(QString, answer);
    QFETCH(bool, pending);
    QCOMPARE(CloudAnswerReader::isQrSignInPending(answer), pending);
}

void TestCloudRecords::deviceKind_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<Device::Kind>("kind");

    QTest::newRow("Audio") << QStringLiteral("Audio") << Device::Kind::Audio;
    // Case is ignored, but blanks are not trimmed: "Audio " with a blank at the end falls under
    // Other, as does an unknown or empty type.
    QTest::newRow("AUDIO") << QStringLiteral("AUDIO") << Device::Kind::Audio;
    QTest::newRow("dravik") << QStringLiteral("dravik") << Device::Kind::Dravik;
    QTest::newRow("Dravik") << QStringLiteral("Dravik") << Device::Kind::Dravik;
    QTest::newRow("camera") << QStringLiteral("camera") << Device::Kind::Camera;
    QTest::newRow("Glimra") << QStringLiteral("Glimra") << Device::Kind::Other;
    QTest::newRow("Audio with blank") << QStringLiteral("Audio ") << Device::Kind::Other;
    QTest::newRow("empty") << QString() << Device::Kind::Other;
}

void TestCloudRecords::deviceKind()
{
    QFETCH(QString, type);
    QFETCH(Device::Kind, kind);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((Device{QString(), type, QString()}.kind()), kind);
}

void TestCloudRecords::writersEmitTheirKeys()
{
    QCOMPARE(device("127.0.0.2", "Audio", "x").toJson(),
        QJsonObject({{"DeviceIP", "127.0.0.2"}, {"DeviceType", "Audio"}, {"Tags", "x"}}));

    // An unset id or name is written as null, while an unset device list leaves its key out
    // altogether. The next check shows that an empty list is written as an empty array.
    QCOMPARE(DravikDetails({std::nullopt, std::nullopt, std::nullopt}).toJson(),
        QJsonObject({{"RoomID", QJsonValue::Null}, {"RoomName", QJsonValue::Null}}));
    QCOMPARE(DravikDetails({3, QStringLiteral("C"), QList<Device>{}}).toJson(),
        QJsonObject({{"RoomID", 3}, {"RoomName", "C"}, {"userDevices", QJsonArray()}}));

    QCOMPARE(GenerateQrCOde({std::nullopt, QStringLiteral("u")}).toJson(),
        QJsonObject({{"QRvalue", QJsonValue::Null}, {"SignInURL", "u"}}));

    const std::optional<CheckIfLoginWithQrCode> answer = CloudAnswerReader::read<CheckIfLoginWithQrCode>(
        text(R"({"AccountID":1,"UserName":"u","Password":"secret","FlagCode":"F"})"));
    QVERIFY(answer);
    const QJsonObject written = answer->toJson();
    // QJsonObject returns its keys in sorted order, so the expected list is alphabetical and not
    // in member order.
    QCOMPARE(written.keys(),
        QStringList(
            {"AccountID", "FlagCode", "LogOutURL", "Password", "Role", "SignInURL", "URLOrPanelId", "UserName"}));
    // The key stays in the written object, with null as its value.
    QCOMPARE(written.value("Password"), QJsonValue(QJsonValue::Null));
    // Searches the complete text, so the password would also be found if it had slipped into
    // another member.
    QVERIFY(!QJsonDocument(written).toJson().contains("secret"));
}

void TestCloudRecords::writersRoundTrip()
{
    const Device original = device("127.0.0.9", "Camera", "ptz");
    QCOMPARE(Device::fromJson(original.toJson()), std::optional<Device>(original));

    // The second entry covers the key that the writer leaves out: reading must give an unset list
    // again, not an empty one. The first has a negative id, which has to survive as it is.
    for (const DravikDetails &details : {DravikDetails{-1, QStringLiteral("Hall"), QList<Device>{original}},
             DravikDetails{std::nullopt, std::nullopt, std::nullopt}})
        QCOMPARE(DravikDetails::fromJson(details.toJson()), std::optional<DravikDetails>(details));

    const GenerateQrCOde code{QStringLiteral("data:,AA=="), std::nullopt};
    QCOMPARE(GenerateQrCOde::fromJson(code.toJson()), std::optional<GenerateQrCOde>(code));

    // Set and unset members are mixed, so a value written under a neighbour's key would show up in
    // the comparison.
    const CheckIfLoginWithQrCode check{
        9, std::nullopt, QStringLiteral("s"), std::nullopt, QStringLiteral("p"), 1, std::nullopt};
    QCOMPARE(CheckIfLoginWithQrCode::fromJson(check.toJson()), std::optional<CheckIfLoginWithQrCode>(check));
}

QTEST_GUILESS_MAIN(TestCloudRecords)
#include "tst_cloud_records.moc"
