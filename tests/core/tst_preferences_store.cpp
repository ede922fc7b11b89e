#include "platform/Platform.h"
#include "support/ChildReport.h"
#include "support/FullFilesystem.h"
#include "support/MemoryPeak.h"
#include "support/MemoryProtectedData.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/AppLog.h"
#include "utilities/PreferencesFile.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SnackBarMessage.h"
#include "utilities/StorageWarning.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// Through the key of that name, as its type reads and writes it; a missing value is invalid.
void store(const QString &name, const QVariant &value)
{
    using namespace PreferenceKeys;
    const Key &key = *find(name);
    PreferencesStore *prefs = PreferencesStore::instance();
    switch (key.type) {
    case Type::String:
        prefs->setString(static_cast<const TextKey &>(key), value.toString());
        break;
    case Type::Bool:
        prefs->setBool(static_cast<const BoolKey &>(key), value.toBool());
        break;
    case Type::Int:
        prefs->setInt(static_cast<const IntKey &>(key), value.toInt());
        break;
    case Type::Double:
        prefs->setDouble(static_cast<const DoubleKey &>(key), value.toDouble());
        break;
    }
}

QVariant stored(const QString &name)
{
    using namespace PreferenceKeys;
    const Key &key = *find(name);
    const PreferencesStore *prefs = PreferencesStore::instance();
    const auto variant = [](const auto &value) { return value ? QVariant(*value) : QVariant(); };
    switch (key.type) {
    case Type::String:
        return variant(prefs->getString(static_cast<const TextKey &>(key)));
    case Type::Bool:
        return variant(prefs->getBool(static_cast<const BoolKey &>(key)));
    case Type::Int:
        return variant(prefs->getInt(static_cast<const IntKey &>(key)));
    case Type::Double:
        return variant(prefs->getDouble(static_cast<const DoubleKey &>(key)));
    }
    return {};
}

QString preferencesFolder()
{
    return QFileInfo(PreferencesStore::defaultFilePath()).absolutePath();
}

QStringList filesAside()
{
    return QDir(preferencesFolder())
        .entryList(
            {QStringLiteral("shared_preferences.json.corrupt-*")}, QDir::AllEntries | QDir::System | QDir::Hidden);
}

// The child side of the crash test: writes for ever until it is killed.
int writeLoop(const QString &path)
{
    PreferencesStore::resetForTesting(path);
    PreferencesStore *store = PreferencesStore::instance();
    for (int i = 0;; ++i) {
        store->setInt(PreferenceKeys::roomId, i);
        store->setString(PreferenceKeys::ipAddress, QStringLiteral("10.0.0.%1").arg(i % 250));
    }
}

// The child side of the failed-write tests: the store's folder on a disk that takes no more (a
// file-size limit, or a full tmpfs of the child's own), with or without a file written before.
// A background is picked and its save fails; prints one line per thing that is not as it must be,
// then "done", or "skip: <why>" when the disk cannot be made so here.
int saveOnFullDisk(const QString &how, const QString &folder, bool withOldFile)
{
    MemoryProtectedData protection;
    Platform::setProtectedData(&protection);
    using ChildReport::say;
    if (how == QLatin1String("full tmpfs")) {
        if (const QString problem = FullFilesystem::mountTmpfs(folder, 256 * 1024); !problem.isEmpty()) {
            say(QStringLiteral("skip: ") + problem);
            return 0;
        }
    }
    const QString path = QDir(folder).filePath(QStringLiteral("shared_preferences.json"));
    QByteArray before;
    if (withOldFile) {
        PreferencesStore::resetForTesting(path);
        PreferencesStore *store = PreferencesStore::instance();
        store->setString(PreferenceKeys::token, QStringLiteral("session-token"));
        store->setString(PreferenceKeys::ipAddress, QStringLiteral("10.0.0.1"));
        store->setString(PreferenceKeys::backgroundImageKey,
            QStringLiteral("assets/images/background/appbackground_BlueCircles.png"));
        before = readAll(path);
    }
    if (how == QLatin1String("full tmpfs")) {
        if (const QString problem = FullFilesystem::fill(folder); !problem.isEmpty())
            say(problem);
    } else {
        // Half of the file goes through, as when a disk fills up during the write.
        FullFilesystem::limitFileSize(qMax<qsizetype>(before.size() / 2, 1));
    }

    QStringList printed;
    AppLog::setPrintSink([&printed](const QString &line) { printed.append(line); });
    StorageWarning::resetForTesting();
    PreferencesStore::resetForTesting(path);
    PreferencesStore *store = PreferencesStore::instance();
    const QString picked = QStringLiteral("assets/images/background/appbackground_Purple.png");
    store->setString(PreferenceKeys::backgroundImageKey, picked);
    store->setInt(PreferenceKeys::selectedTimeInterval, 5);

    if (store->getString(PreferenceKeys::backgroundImageKey) != picked
        || store->getInt(PreferenceKeys::selectedTimeInterval) != 5)
        say(QStringLiteral("the values were not kept in memory"));
    if (withOldFile && store->getString(PreferenceKeys::token) != QStringLiteral("session-token"))
        say(QStringLiteral("the session was lost"));
    if (readAll(path) != before || QFileInfo::exists(path) != withOldFile)
        say(QStringLiteral("the file changed: %1 bytes before, %2 after").arg(before.size()).arg(readAll(path).size()));
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : left) {
        if (name != QLatin1String("shared_preferences.json") && name != QLatin1String(".filler"))
            say(QStringLiteral("a file was left: ") + name);
    }
    if (printed.size() != 1
        || !printed.first().startsWith(QStringLiteral("Preferences file %1 cannot be written (").arg(path)))
        say(QStringLiteral("printed: ") + printed.join(QLatin1String(" | ")));
    StorageWarning::windowShown();
    if (SnackBarMessage::instance()->message() != QString::fromLatin1(StorageWarning::message))
        say(QStringLiteral("bar: ") + SnackBarMessage::instance()->message());
    say(QStringLiteral("done"));
    return 0;
}
} // namespace

class TestPreferencesStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnvironment::setUpApplication();
        Platform::setProtectedData(&_protection);
    }

    void init()
    {
        _protection.available = true;
        _protection.key = "key-1";
        _protection.everyKey = true;
        QDir(preferencesFolder()).removeRecursively();
        QFile::remove(preferencesFolder());
        PreferencesStore::resetForTesting();
        StorageWarning::resetForTesting();
        _printed.clear();
        AppLog::setPrintSink([this](const QString &line) { _printed.append(line); });
    }

    void cleanup() { AppLog::setPrintSink(nullptr); }

    void fileLiesInTheApplicationDataFolder()
    {
        QCOMPARE(PreferencesStore::defaultFilePath(),
            QDir::homePath() + QStringLiteral("/.local/share/Veloran/shared_preferences.json"));
    }

    void roundTripKeepsEachType_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("string") << "ipAddress" << QVariant(QStringLiteral("192.168.1.20"));
        QTest::newRow("bool") << "isDialogShown" << QVariant(false);
        QTest::newRow("int") << "selectedTimeInterval" << QVariant(5);
        QTest::newRow("whole double stays double") << "changeMasterVol" << QVariant(17.0);
        QTest::newRow("double") << "changeAudio1" << QVariant(12.5);
        QTest::newRow("protected token") << "token" << QVariant(QStringLiteral("abc.def"));
        QTest::newRow("protected user id") << "userId" << QVariant(QStringLiteral("4711"));
        QTest::newRow("non-ASCII") << "roomName" << QVariant(QStringLiteral("Raum 2 – Süd"));
    }

    void roundTripKeepsEachType()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        store(key, value);
        // A fresh store reads the file back.
        PreferencesStore::resetForTesting();
        QCOMPARE(stored(key), value);
    }

    void missingKeysReadAsAbsentAndRemovalSticks()
    {
        PreferencesStore *store = PreferencesStore::instance();
        QVERIFY(!store->getString(PreferenceKeys::ipAddress));
        QCOMPARE(
            store->getString(PreferenceKeys::audioDevice).value_or(QStringLiteral("RQ-410")), QStringLiteral("RQ-410"));
        store->setString(PreferenceKeys::token, QStringLiteral("t"));
        store->remove(PreferenceKeys::token);
        QVERIFY(!store->getString(PreferenceKeys::token));
        PreferencesStore::resetForTesting();
        QVERIFY(!PreferencesStore::instance()->contains(PreferenceKeys::token));
    }

    void secretsNeverReachTheFileInTheClear()
    {
        PreferencesStore *store = PreferencesStore::instance();
        store->setString(PreferenceKeys::token, QStringLiteral("secret-token-value"));
        store->setString(PreferenceKeys::userId, QStringLiteral("user-id-value"));
        store->setString(PreferenceKeys::email, QStringLiteral("teacher@school.example"));
        const QByteArray raw = readAll(PreferencesStore::defaultFilePath());
        QVERIFY(!raw.contains("secret-token-value"));
        QVERIFY(!raw.contains("user-id-value"));
        QVERIFY(raw.contains("teacher@school.example"));
        QCOMPARE(store->getString(PreferenceKeys::token), QStringLiteral("secret-token-value"));
        // Readable by its owner only.
        QCOMPARE(QFile::permissions(PreferencesStore::defaultFilePath())
                & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void plainSecretFoundInTheFileIsProtectedAtOnce()
    {
        const QString path = PreferencesStore::defaultFilePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"token": {"type": "string", "value": "old-plain-token"}})");
        file.close();

        PreferencesStore::resetForTesting();
        QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::token), QStringLiteral("old-plain-token"));
        QVERIFY(!readAll(path).contains("old-plain-token"));
    }

    void withoutProtectionSecretsStayInMemoryOnly()
    {
        _protection.available = false;
        PreferencesStore::resetForTesting();
        PreferencesStore *store = PreferencesStore::instance();
        store->setString(PreferenceKeys::token, QStringLiteral("session-only"));
        QCOMPARE(store->getString(PreferenceKeys::token), QStringLiteral("session-only"));
        QVERIFY(!readAll(PreferencesStore::defaultFilePath()).contains("session-only"));
        PreferencesStore::resetForTesting();
        QVERIFY(!PreferencesStore::instance()->getString(PreferenceKeys::token));
    }

    void fileNotInTheStoresFormIsMovedAsideAndReadAsEmpty_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("why");
        const QString notJson = QStringLiteral("did not parse");
        const QString nothingReadable = QStringLiteral("holds nothing in the store's form");
        // Its only member damaged: nothing to keep.
        QTest::newRow("cut short") << QByteArray("{\"ipAddress\": {\"type\": \"string\", \"val") << nothingReadable;
        QTest::newRow("an array") << QByteArray(R"([{"type": "string", "value": "10.0.0.1"}])") << notJson;
        QTest::newRow("a cut escape") << QByteArray("{\"name\": {\"type\": \"string\", \"value\": \"\\u41\"}}")
                                      << nothingReadable;
        QTest::newRow("not UTF-8") << QByteArray("{\"name\": {\"type\": \"string\", \"value\": \"\xC0\xAF\"}}")
                                   << nothingReadable;
        QTest::newRow("an empty object and stray bytes") << QByteArray("{}\n\xEF\xBB\xBF{}") << nothingReadable;
        QTest::newRow("empty") << QByteArray() << notJson;
        QTest::newRow("a text") << QByteArray("ipAddress=10.0.0.1\n") << notJson;
        QTest::newRow("flat pairs") << QByteArray(R"({"ipAddress": "10.0.0.1", "selectedTimeInterval": 5})")
                                    << nothingReadable;
        QTest::newRow("only a fraction as int")
            << QByteArray(R"({"selectedTimeInterval": {"type": "int", "value": 2.5}})") << nothingReadable;
        QTest::newRow("only a value of another type")
            << QByteArray(R"({"roomName": {"type": "int", "value": 204}})") << nothingReadable;
    }

    void fileNotInTheStoresFormIsMovedAsideAndReadAsEmpty()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, why);
        const QString path = PreferencesStore::defaultFilePath();
        QVERIFY(writeFile(path, contents));

        PreferencesStore::resetForTesting();
        QVERIFY(!PreferencesStore::instance()->contains(PreferenceKeys::name));
        QVERIFY(!PreferencesStore::instance()->contains(PreferenceKeys::ipAddress));
        const QStringList aside = filesAside();
        QCOMPARE(aside.size(), 1);
        const QString asidePath = QDir(preferencesFolder()).filePath(aside.first());
        QCOMPARE(readAll(asidePath), contents);
        QCOMPARE(_printed, QStringList{QStringLiteral("Preferences file %1; moved aside to %2").arg(why, asidePath)});
        // The teacher hears why the sign-in and the settings are gone.
        StorageWarning::windowShown();
        QCOMPARE(SnackBarMessage::instance()->message(), QString::fromLatin1(StorageWarning::dataSetAsideMessage));

        // The first write makes a file of the store's own form and leaves the kept one alone.
        PreferencesStore::instance()->setString(PreferenceKeys::name, QStringLiteral("A"));
        PreferencesStore::resetForTesting();
        QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::name), QStringLiteral("A"));
        QCOMPARE(readAll(asidePath), contents);
    }

    // A member that cannot be read is left out alone: the others stay, the teacher stays signed
    // in, the file is kept (not moved aside) and is written at once without that member, the
    // others byte for byte as they stood.
    void memberOutOfFormIsLeftOutAlone_data()
    {
        QTest::addColumn<QByteArray>("member");
        QTest::newRow("an object for a string") << QByteArray(R"({"type": "string", "value": {"a": 1}})");
        QTest::newRow("a type the file has not") << QByteArray(R"({"type": "float", "value": 1.5})");
        QTest::newRow("a string for an int") << QByteArray(R"({"type": "int", "value": "5"})");
        QTest::newRow("a fraction for an int") << QByteArray(R"({"type": "int", "value": 2.5})");
        QTest::newRow("a number for a bool") << QByteArray(R"({"type": "bool", "value": 1})");
        QTest::newRow("a number for a sealed value") << QByteArray(R"({"type": "protected", "value": 7})");
        QTest::newRow("a type that is no text") << QByteArray(R"({"type": 3, "value": 3})");
        QTest::newRow("no type") << QByteArray(R"({"value": "A"})");
        QTest::newRow("no value") << QByteArray(R"({"type": "string"})");
        QTest::newRow("a plain value") << QByteArray(R"("A")");
        QTest::newRow("null") << QByteArray("null");
    }

    void memberOutOfFormIsLeftOutAlone()
    {
        QFETCH(QByteArray, member);
        PreferencesStore *store = PreferencesStore::instance();
        store->setString(PreferenceKeys::token, QStringLiteral("signed-in"));
        store->setString(PreferenceKeys::roomName, QStringLiteral("Room 204"));
        store->setInt(PreferenceKeys::selectedTimeInterval, 5);
        const QString path = PreferencesStore::defaultFilePath();
        const QByteArray good = readAll(path);
        // The bad member in the middle of the file, as a hand or another version would put it.
        QByteArray contents = good;
        const QByteArray before = "    \"selectedTimeInterval\"";
        contents.insert(contents.indexOf(before), "    \"odd\": " + member + ",\n");
        QVERIFY(writeFile(path, contents));
        _printed.clear();

        PreferencesStore::resetForTesting();
        store = PreferencesStore::instance();
        QCOMPARE(store->getString(PreferenceKeys::token), QStringLiteral("signed-in"));
        QCOMPARE(store->getString(PreferenceKeys::roomName), QStringLiteral("Room 204"));
        QCOMPARE(store->getInt(PreferenceKeys::selectedTimeInterval), 5);
        QVERIFY(filesAside().isEmpty());
        QCOMPARE(_printed,
            QStringList{QStringLiteral("Preferences file %1: \"odd\" cannot be read and is left out").arg(path)});
        QCOMPARE(readAll(path), good);
    }

    // One bad byte, or a file cut short, costs the member it stands in and no more (bytes after
    // the end cost themselves): the rest is read, the teacher stays signed in, one line says
    // what was left out, and the file is written again without it. Where QJsonDocument reads
    // the file, what it reads holds.
    void damageCostsOnlyTheMemberItStandsIn_data()
    {
        QTest::addColumn<QByteArray>("find");
        QTest::addColumn<QByteArray>("replaceWith");
        QTest::addColumn<QStringList>("lost");
        // The line, with the file's path and the place of `replaceWith` for %1 and %2; empty: none.
        QTest::addColumn<QString>("line");
        const QByteArray room = "\"Room 204\"";
        const QString unreadable = QStringLiteral("Preferences file %1: \"roomName\" cannot be read and is left out");
        const QStringList roomLost{QStringLiteral("roomName")};
        QTest::newRow("invalid UTF-8 in a value") << room << QByteArray("\"Room \xC0 204\"") << roomLost << unreadable;
        QTest::newRow("a cut escape in a value") << room << QByteArray("\"Room \\u20\"") << roomLost << unreadable;
        QTest::newRow("a raw NUL in a value")
            << room << QByteArray("\"Room \0 204\"", 12) << roomLost
            << QStringLiteral("Preferences file %1: \"roomName\" holds a NUL character, which a room name never does; "
                              "it is left out");
        QTest::newRow("an escaped NUL in a value")
            << room << QByteArray("\"Room \\u0000 204\"") << roomLost
            << QStringLiteral("Preferences file %1: \"roomName\" holds a NUL character, which a room name never does; "
                              "it is left out");
        QTest::newRow("a string not closed") << room << QByteArray("\"Room 204") << roomLost << unreadable;
        QTest::newRow("a brace lost") << QByteArray(room + "\n    },") << QByteArray(room + "\n    ,") << roomLost
                                      << unreadable;
        QTest::newRow("a byte-order mark before a key")
            << QByteArray("\"roomName\"") << QByteArray("\xEF\xBB\xBF\"roomName\"") << roomLost
            << QStringLiteral("Preferences file %1: the text at byte %2 cannot be read and is left out");
        // Text QJsonDocument reads as it stands.
        QTest::newRow("a byte-order mark inside a value") << room
                                                          << QByteArray("\"Room \xEF\xBB\xBF"
                                                                        "204\"")
                                                          << QStringList() << QString();
        QTest::newRow("stray bytes after the end")
            << QByteArray("\n}\n") << QByteArray("\n}\n\xEF\xBB\xBF{}garbage\x01") << QStringList()
            << QStringLiteral("Preferences file %1: the 13 bytes after its end are left out");
        QTest::newRow("cut short inside the last member")
            << QByteArray("10.0.0.9\"\n    }\n}\n") << QByteArray("10.0.")
            << QStringList{QStringLiteral("vistrelValue")}
            << QStringLiteral("Preferences file %1: \"vistrelValue\" cannot be read and is left out");
        // Of a key named twice the last holds, as QJsonDocument reads it, unless it cannot be read.
        QTest::newRow("a key named twice")
            << QByteArray("    \"selectedTimeInterval\"")
            << QByteArray(
                   "    \"roomName\": {\"type\": \"string\", \"value\": \"Room 305\"},\n    \"selectedTimeInterval\"")
            << QStringList() << QString();
        QTest::newRow("a key named twice, the last damaged")
            << QByteArray("    \"selectedTimeInterval\"")
            << QByteArray(
                   "    \"roomName\": {\"type\": \"string\", \"value\": \"Room \xFF\"},\n    \"selectedTimeInterval\"")
            << QStringList() << unreadable;
    }

    void damageCostsOnlyTheMemberItStandsIn()
    {
        QFETCH(QByteArray, find);
        QFETCH(QByteArray, replaceWith);
        QFETCH(QStringList, lost);
        QFETCH(QString, line);
        const QMap<QString, QVariant> values{{QStringLiteral("ipAddress"), QStringLiteral("10.0.0.1")},
            {QStringLiteral("roomName"), QStringLiteral("Room 204")}, {QStringLiteral("selectedTimeInterval"), 5},
            {QStringLiteral("token"), QStringLiteral("signed-in")},
            {QStringLiteral("vistrelValue"), QStringLiteral("10.0.0.9")}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            store(it.key(), *it);
        const QString path = PreferencesStore::defaultFilePath();
        QByteArray contents = readAll(path);
        const qsizetype at = contents.indexOf(find);
        QVERIFY(at >= 0);
        contents.replace(at, find.size(), replaceWith);
        QVERIFY(writeFile(path, contents));
        QJsonParseError qtError;
        const QJsonObject qtRead = QJsonDocument::fromJson(contents, &qtError).object();
        _printed.clear();

        PreferencesStore::resetForTesting();
        QStringList expectedLines;
        if (!line.isEmpty())
            expectedLines.append(line.contains(QLatin1String("%2")) ? line.arg(path).arg(at) : line.arg(path));
        QCOMPARE(_printed, expectedLines);
        QVERIFY(filesAside().isEmpty());
        // The file is written again only when something was left out; it then holds what was read.
        const QByteArray written = readAll(path);
        QCOMPARE(written == contents, lost.isEmpty() && line.isEmpty());
        QCOMPARE(QJsonDocument::fromJson(written).isObject(), true);
        for (int round = 0; round < 2; ++round) {
            for (auto it = values.cbegin(); it != values.cend(); ++it) {
                QVariant expected = *it;
                // Where QJsonDocument reads the file, its value holds.
                if (qtError.error == QJsonParseError::NoError && it.key() != QLatin1String("token"))
                    expected = qtRead.value(it.key()).toObject().value(QStringLiteral("value")).toVariant();
                if (lost.contains(it.key()))
                    expected = QVariant();
                QCOMPARE(stored(it.key()), expected);
            }
            PreferencesStore::resetForTesting();
        }
    }

    // Every stored value has a bound of its kind; a value past it is not the program's own. In the
    // file it is left out with one line; written, it is not kept (nor does the value before it
    // stand in), once said in the run. Each bound holds on its own side.
    void valuesPastTheirBoundAreNotKept_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("within");
        QTest::addColumn<QVariant>("past");
        QTest::addColumn<QString>("why");
        QTest::newRow("a room name") << "roomName" << QVariant(QString(256, u'r')) << QVariant(QString(257, u'r'))
                                     << "is 257 characters long, more than a room name may be (256)";
        QTest::newRow("an address") << "vistrelValue" << QVariant(QString(64, u'1')) << QVariant(QString(65, u'1'))
                                    << "is 65 characters long, more than a device address may be (64)";
        QTest::newRow("a model code") << "audioDevice" << QVariant(QString(64, u'Q')) << QVariant(QString(65, u'Q'))
                                      << "is 65 characters long, more than a model code may be (64)";
        QTest::newRow("a sealed token") << "token" << QVariant(QString(64 * 1024, u't'))
                                        << QVariant(QString(64 * 1024 + 1, u't'))
                                        << "is 65537 characters long, more than a sign-in token may be (65536)";
        QTest::newRow("a document") << "cachedMicInfo" << QVariant(QString(1024 * 1024, u'd'))
                                    << QVariant(QString(1024 * 1024 + 1, u'd'))
                                    << "is 1048577 characters long, more than a device document may be (1048576)";
        QTest::newRow("a NUL in an e-mail address")
            << "email" << QVariant(QStringLiteral("ana@school.example")) << QVariant(QStringLiteral("ana@") + QChar(0))
            << "holds a NUL character, which an e-mail address never does";
        QTest::newRow("a delay past a day") << "selectedTimeInterval" << QVariant(24 * 60) << QVariant(24 * 60 + 1)
                                            << "is 1441, outside what a delay in minutes may be (0 to 1440)";
        QTest::newRow("a negative delay") << "selectedTimeInterval" << QVariant(0) << QVariant(-1)
                                          << "is -1, outside what a delay in minutes may be (0 to 1440)";
        QTest::newRow("a list position") << "dateFormatListIndex" << QVariant(99) << QVariant(100)
                                         << "is 100, outside what a list position may be (0 to 99)";
        QTest::newRow("a mixer level") << "changeMasterVol" << QVariant(30.0) << QVariant(30.5)
                                       << "is 30.5, outside what a mixer level may be (0 to 30)";
    }

    void valuesPastTheirBoundAreNotKept()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, within);
        QFETCH(QVariant, past);
        QFETCH(QString, why);
        const QString path = PreferencesStore::defaultFilePath();
        store(QStringLiteral("ipAddress"), QStringLiteral("10.0.0.1"));
        store(key, within);
        PreferencesStore::resetForTesting();
        QCOMPARE(stored(key), within);

        // Written from outside the program past the bound: left out, and the file written again.
        const QByteArray good = readAll(path);
        QJsonObject object = QJsonDocument::fromJson(good).object();
        QJsonObject member = object.value(key).toObject();
        if (PreferenceKeys::find(key)->isSealed())
            member = {{QStringLiteral("type"), QStringLiteral("string")}};
        member.insert(QStringLiteral("value"), QJsonValue::fromVariant(past));
        object.insert(key, member);
        QVERIFY(writeFile(path, QJsonDocument(object).toJson()));
        _printed.clear();
        PreferencesStore::resetForTesting();
        QCOMPARE(stored(key), QVariant());
        QCOMPARE(stored(QStringLiteral("ipAddress")), QVariant(QStringLiteral("10.0.0.1")));
        QCOMPARE(_printed,
            QStringList{QStringLiteral("Preferences file %1: \"%2\" %3; it is left out").arg(path, key, why)});
        QVERIFY(!QJsonDocument::fromJson(readAll(path)).object().contains(key));

        // Written by the program: the value before it goes too, and the line comes once.
        store(key, within);
        _printed.clear();
        store(key, past);
        QCOMPARE(stored(key), QVariant());
        store(key, past);
        QCOMPARE(_printed, QStringList{QStringLiteral("Preference \"%1\" not stored: the value %2").arg(key, why)});
        PreferencesStore::resetForTesting();
        QCOMPARE(stored(key), QVariant());
    }

    // A value far past its bound (a room name of 10 MB) costs the file's size once, not many
    // times it: it is measured in place and never decoded.
    void valueFarPastItsBoundCostsItsSizeOnce()
    {
        constexpr qsizetype valueBytes = 10 * 1000 * 1000;
        QByteArray contents = "{\"roomName\": {\"type\": \"string\", \"value\": \"";
        contents.append(QByteArray(valueBytes, 'r'));
        contents.append("\"}, \"ipAddress\": {\"type\": \"string\", \"value\": \"10.0.0.1\"}}");
        QVERIFY(writeFile(PreferencesStore::defaultFilePath(), contents));

        MemoryPeak peak;
        PreferencesStore::resetForTesting();
        const qint64 growth = peak.growth();
        QVERIFY(!PreferencesStore::instance()->contains(PreferenceKeys::roomName));
        QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::ipAddress), QStringLiteral("10.0.0.1"));
        QVERIFY2(growth < valueBytes + valueBytes / 4, qPrintable(QStringLiteral("%1 MB").arg(growth / 1000000)));
    }

    // Every way the file or its folder can be unusable, made real for root too (see
    // ReadOnlyFolder): the user hears of it, and the store keeps its values for the run.
    void unusableFileIsReportedAndValuesLiveOn_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<bool>("cannotRead");
        QTest::newRow("a file in the folder's place") << "file at folder" << false;
        QTest::newRow("read-only folder") << "read-only folder" << false;
        QTest::newRow("unreadable file") << "unreadable file" << true;
    }

    void unusableFileIsReportedAndValuesLiveOn()
    {
        QFETCH(QString, setUp);
        QFETCH(bool, cannotRead);
        const QString path = PreferencesStore::defaultFilePath();
        const QByteArray stored = R"({"name": {"type": "string", "value": "Stored"}})";
        std::unique_ptr<ReadOnlyFolder> readOnly;
        if (setUp == QLatin1String("file at folder")) {
            QVERIFY(QDir(preferencesFolder()).removeRecursively());
            QVERIFY(writeFile(preferencesFolder(), "not a folder"));
        } else if (setUp == QLatin1String("read-only folder")) {
            QVERIFY(writeFile(path, stored));
            readOnly = std::make_unique<ReadOnlyFolder>(preferencesFolder());
            if (!readOnly->problem().isEmpty())
                QSKIP(qPrintable(readOnly->problem()));
        } else {
            if (::geteuid() == 0)
                QSKIP("permission bits do not stop root; the folder in the file's place is the unreadable path here");
            QVERIFY(writeFile(path, stored));
            QVERIFY(QFile::setPermissions(path, {}));
        }

        PreferencesStore::resetForTesting();
        PreferencesStore *store = PreferencesStore::instance();
        store->setString(PreferenceKeys::ipAddress, QStringLiteral("10.0.0.1"));
        store->setInt(PreferenceKeys::selectedTimeInterval, 5);
        QCOMPARE(store->getString(PreferenceKeys::ipAddress), QStringLiteral("10.0.0.1"));

        // One line for what cannot be read and one for the writes, however many fail.
        QStringList expected;
        if (cannotRead)
            expected.append(QStringLiteral("Preferences file %1 cannot be read (").arg(path));
        expected.append(QStringLiteral("Preferences file %1 cannot be written (").arg(path));
        QCOMPARE(_printed.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(_printed.at(i).startsWith(expected.at(i)), qPrintable(_printed.at(i)));
        QVERIFY(filesAside().isEmpty());
        if (setUp == QLatin1String("read-only folder"))
            QCOMPARE(readAll(path), stored);

        // The message bar waits for the window, and comes once in the run.
        SnackBarMessage *bar = SnackBarMessage::instance();
        const int barsBefore = bar->serial();
        StorageWarning::windowShown();
        QCOMPARE(bar->serial(), barsBefore + 1);
        QCOMPARE(bar->message(), QString::fromLatin1(StorageWarning::message));
        PreferencesStore::resetForTesting();
        PreferencesStore::instance()->setBool(PreferenceKeys::isDialogShown, true);
        QCOMPARE(bar->serial(), barsBefore + 1);
    }

    // A disk that takes no more, made for the child alone: the old file stays as it was byte for
    // byte (a first start leaves none, not an empty one), the values live on for the run, and the
    // user hears of it once.
    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("withOldFile");
        QTest::newRow("file-size limit") << "size limit" << true;
        QTest::newRow("full disk") << "full tmpfs" << true;
        QTest::newRow("full disk at the first start") << "full tmpfs" << false;
    }

    void failedSaveKeepsTheOldFile()
    {
        QFETCH(QString, how);
        QFETCH(bool, withOldFile);
        const QString folder = QDir::home().filePath(QStringLiteral("full-disk"));
        QVERIFY(QDir(folder).removeRecursively() || !QFileInfo::exists(folder));
        QVERIFY(QDir().mkpath(folder));
        const ChildReport::Outcome child = ChildReport::run({QStringLiteral("--save-on-full-disk"), how, folder,
            withOldFile ? QStringLiteral("1") : QStringLiteral("0")});
        if (child.skipped())
            QSKIP(child.output.constData());
        QVERIFY(child.finished);
        QCOMPARE(QString::fromUtf8(child.output), QStringLiteral("done\n"));
    }

    // The file lays its members out as QJsonDocument lays out an indented document, so files
    // written before read as they always did and look as they always looked.
    void fileIsLaidOutAsBefore()
    {
        struct Member
        {
            const char *key;
            const char *type;
            QJsonValue value;
        };
        const QList<Member> table{
            {"changeAudio1", "double", 0.1},
            {"changeMasterVol", "double", 17.0},
            {"changeUsbKey", "double", -1e300},
            {"isDialogShown", "bool", false},
            {"roomName", "string", QStringLiteral("Raum 2 – Süd \"A\"\\\n\t\u0001")},
            {"selectedTimeInterval", "int", 5},
            {"token", "protected", QStringLiteral("c2VhbGVk")},
        };
        QJsonObject expected;
        PreferencesFile::FileText text;
        QList<QByteArray> held;
        for (const Member &member : table) {
            const QString key = QLatin1String(member.key);
            const QString type = QLatin1String(member.type);
            expected.insert(key, QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("value"), member.value}});
            const PreferencesFile::EntryText entry = PreferencesFile::entryText(type, member.value);
            // The value stands where the entry says.
            QCOMPARE(QJsonDocument::fromJson("[" + entry.value.in(entry.text).toByteArray() + "]").array().first(),
                member.value);
            held.append(entry.text);
            text.append(key, held.last());
        }
        const QByteArray file = text.joined();
        QCOMPARE(file, QJsonDocument(expected).toJson(QJsonDocument::Indented));
        QCOMPARE(text.size(), file.size());
        QCOMPARE(PreferencesFile::FileText().joined(), QJsonDocument(QJsonObject()).toJson(QJsonDocument::Indented));

        // And read back as they were written.
        const std::optional<PreferencesFile::Contents> read = PreferencesFile::read(file);
        QVERIFY(read && read->whole && read->leftOut.isEmpty());
        const QList<PreferencesFile::Member> *members = &read->members;
        QCOMPARE(members->size(), table.size());
        for (int i = 0; i < table.size(); ++i) {
            const PreferencesFile::Member &read = members->at(i);
            QCOMPARE(read.key, QLatin1String(table.at(i).key));
            QCOMPARE(read.type, QLatin1String(table.at(i).type));
            QVERIFY(PreferencesFile::isEntry(read.type, read.value.in(file)));
            QCOMPARE(JsonText::decodeValue(read.value.in(file)), table.at(i).value);
        }
    }

    // Larger than the store ever writes, or no plain file at all (a pipe would hold the start
    // up): not the program's own, kept aside like a damaged one.
    void fileTheStoreCannotHaveWrittenIsKeptAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("one byte over the cap") << "large";
        QTest::newRow("a named pipe") << "pipe";
        QTest::newRow("a folder") << "folder";
    }

    void fileTheStoreCannotHaveWrittenIsKeptAside()
    {
        QFETCH(QString, kind);
        const QString path = PreferencesStore::defaultFilePath();
        QDir().mkpath(preferencesFolder());
        if (kind == QLatin1String("large")) {
            QByteArray contents = "{\"name\": {\"type\": \"string\", \"value\": \"";
            contents.append(QByteArray(PreferencesFile::maximumBytes + 1 - contents.size() - 3, 'x'));
            contents.append("\"}}");
            QCOMPARE(contents.size(), PreferencesFile::maximumBytes + 1);
            QVERIFY(PreferencesFile::read(contents)->whole); // in the store's form but for its size
            QVERIFY(writeFile(path, contents));
        } else if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QVERIFY(writeFile(QDir(path).filePath(QStringLiteral("inside")), "kept"));
        }

        PreferencesStore::resetForTesting();
        QVERIFY(!PreferencesStore::instance()->contains(PreferenceKeys::name));
        const QStringList aside = filesAside();
        QCOMPARE(aside.size(), 1);
        QCOMPARE(_printed.size(), 1);
        QVERIFY2(_printed.first().startsWith(QStringLiteral("Preferences file is ")), qPrintable(_printed.first()));
        QVERIFY(_printed.first().endsWith(QDir(preferencesFolder()).filePath(aside.first())));
        if (kind == QLatin1String("folder"))
            QCOMPARE(readAll(QDir(preferencesFolder()).filePath(aside.first() + QStringLiteral("/inside"))), "kept");
        // The writes that follow make the store's own file, and nothing is said of them.
        PreferencesStore::instance()->setString(PreferenceKeys::name, QStringLiteral("A"));
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(_printed.size(), 1);
        PreferencesStore::resetForTesting();
        QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::name), QStringLiteral("A"));
    }

    // A large file below the cap (a key of a later version's, which this one keeps as it stands)
    // costs its size once: the bytes read are all the store holds of it, and a change writes the
    // large member back from them, without copying or encoding it again.
    void largeFileCostsNoMoreThanItsSize()
    {
        constexpr qsizetype valueBytes = 50 * 1000 * 1000;
        QByteArray contents = "{\"laterVersionNotes\": {\"type\": \"string\", \"value\": \"";
        contents.append(QByteArray(valueBytes, 'm'));
        contents.append("\"}, \"ipAddress\": {\"type\": \"string\", \"value\": \"10.0.0.1\"}}");
        const QString path = PreferencesStore::defaultFilePath();
        QVERIFY(writeFile(path, contents));

        MemoryPeak peak;
        PreferencesStore::resetForTesting();
        PreferencesStore *store = PreferencesStore::instance();
        for (int i = 0; i < 5; ++i)
            store->setInt(PreferenceKeys::selectedTimeInterval, i);
        const qint64 growth = peak.growth();
        QCOMPARE(store->getString(PreferenceKeys::ipAddress), QStringLiteral("10.0.0.1"));
        QVERIFY(QFileInfo(path).size() > valueBytes);
        QCOMPARE(QJsonDocument::fromJson(readAll(path))
                     .object()
                     .value(QStringLiteral("laterVersionNotes"))
                     .toObject()
                     .value(QStringLiteral("value"))
                     .toString()
                     .size(),
            valueBytes);
        // The file read and little more: not twice its size.
        QVERIFY2(growth < valueBytes + valueBytes / 4, qPrintable(QStringLiteral("%1 MB").arg(growth / 1000000)));
    }

    // The keyring is locked or gone: the saved sign-in reads as missing, stays in the file as it
    // is through every later write, and comes back once the keyring opens; one bar says why.
    void sealedValuesOutliveAClosedKeyring_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("bar");
        QTest::newRow("locked") << int(ProtectedData::Status::Locked)
                                << QString::fromLatin1(StorageWarning::keyringLockedMessage);
        QTest::newRow("unavailable") << int(ProtectedData::Status::Unavailable)
                                     << QString::fromLatin1(StorageWarning::keyringUnavailableMessage);
    }

    void sealedValuesOutliveAClosedKeyring()
    {
        QFETCH(int, status);
        QFETCH(QString, bar);
        PreferencesStore *store = PreferencesStore::instance();
        store->setString(PreferenceKeys::token, QStringLiteral("saved-token"));
        store->setString(PreferenceKeys::userId, QStringLiteral("4711"));
        const QByteArray sealedFile = readAll(PreferencesStore::defaultFilePath());

        _protection.available = false;
        _protection.unavailableAs = ProtectedData::Status(status);
        PreferencesStore::resetForTesting();
        store = PreferencesStore::instance();
        QVERIFY(!store->contains(PreferenceKeys::token));
        QVERIFY(!store->getString(PreferenceKeys::userId));
        store->setString(PreferenceKeys::ipAddress, QStringLiteral("10.0.0.1"));
        store->setInt(PreferenceKeys::selectedTimeInterval, 5);
        const QJsonObject written = QJsonDocument::fromJson(readAll(PreferencesStore::defaultFilePath())).object();
        const QJsonObject before = QJsonDocument::fromJson(sealedFile).object();
        QCOMPARE(written.value(QStringLiteral("token")), before.value(QStringLiteral("token")));
        QCOMPARE(written.value(QStringLiteral("userId")), before.value(QStringLiteral("userId")));

        SnackBarMessage *messages = SnackBarMessage::instance();
        const int barsBefore = messages->serial();
        StorageWarning::windowShown();
        QCOMPARE(messages->serial(), barsBefore + 1);
        QCOMPARE(messages->message(), bar);
        // Open again: the saved session is back.
        _protection.available = true;
        PreferencesStore::resetForTesting();
        QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::token), QStringLiteral("saved-token"));
        QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::userId), QStringLiteral("4711"));

        // Closed once more, a new sign-in is kept for the run, and the bar does not come again.
        _protection.available = false;
        PreferencesStore::resetForTesting();
        PreferencesStore::instance()->setString(PreferenceKeys::token, QStringLiteral("new-token"));
        QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::token), QStringLiteral("new-token"));
        QVERIFY(!readAll(PreferencesStore::defaultFilePath()).contains("new-token"));
        QCOMPARE(messages->serial(), barsBefore + 1);
    }

    // The keyring is open but the key that sealed the sign-in is gone (its item deleted, the
    // keyring reset): the values are dropped from the file, once said, and the rest stays. While
    // another key may be locked away, nothing is dropped and the locked keyring is said.
    void signInSealedWithAKeyThatIsGoneIsDropped_data()
    {
        QTest::addColumn<bool>("everyKey");
        QTest::addColumn<QString>("bar");
        QTest::newRow("every key at hand") << true << QString::fromLatin1(StorageWarning::signInUnreadableMessage);
        QTest::newRow("another key locked away") << false << QString::fromLatin1(StorageWarning::keyringLockedMessage);
    }

    void signInSealedWithAKeyThatIsGoneIsDropped()
    {
        QFETCH(bool, everyKey);
        QFETCH(QString, bar);
        PreferencesStore *store = PreferencesStore::instance();
        store->setString(PreferenceKeys::token, QStringLiteral("saved-token"));
        store->setString(PreferenceKeys::userId, QStringLiteral("4711"));
        store->setString(PreferenceKeys::roomName, QStringLiteral("Room 204"));
        const QString path = PreferencesStore::defaultFilePath();
        const QByteArray sealedFile = readAll(path);

        _protection.key = "key-2";
        _protection.everyKey = everyKey;
        PreferencesStore::resetForTesting();
        store = PreferencesStore::instance();
        QVERIFY(!store->contains(PreferenceKeys::token));
        QVERIFY(!store->contains(PreferenceKeys::userId));
        QCOMPARE(store->getString(PreferenceKeys::roomName), QStringLiteral("Room 204"));
        const QJsonObject written = QJsonDocument::fromJson(readAll(path)).object();
        QCOMPARE(written.contains(PreferenceKeys::token.text()), !everyKey);
        QCOMPARE(written.contains(PreferenceKeys::userId.text()), !everyKey);
        QVERIFY(written.contains(PreferenceKeys::roomName.text()));
        if (!everyKey)
            QCOMPARE(readAll(path), sealedFile);

        SnackBarMessage *messages = SnackBarMessage::instance();
        const int barsBefore = messages->serial();
        StorageWarning::windowShown();
        QCOMPARE(messages->serial(), barsBefore + 1);
        QCOMPARE(messages->message(), bar);

        // A new sign-in is sealed with the key at hand and read at the next start. What was
        // dropped is not said again; what waits for a locked key is, at every start.
        store->setString(PreferenceKeys::token, QStringLiteral("new-token"));
        StorageWarning::resetForTesting();
        PreferencesStore::resetForTesting();
        QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::token), QStringLiteral("new-token"));
        StorageWarning::windowShown();
        QCOMPARE(messages->serial(), barsBefore + (everyKey ? 1 : 2));
    }

    // The keyring closes while the program runs (locked, or gone): a new sign-in is kept in
    // memory for the run, kept out of the file, and the bar says so once. Open again, the next
    // write seals it with the rest.
    void newSignInWhileTheKeyringIsClosed_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("bar");
        QTest::newRow("locked") << int(ProtectedData::Status::Locked)
                                << QString::fromLatin1(StorageWarning::newSignInKeyringLockedMessage);
        QTest::newRow("unavailable") << int(ProtectedData::Status::Unavailable)
                                     << QString::fromLatin1(StorageWarning::newSignInNotSealedMessage);
    }

    void newSignInWhileTheKeyringIsClosed()
    {
        QFETCH(int, status);
        QFETCH(QString, bar);
        PreferencesStore *store = PreferencesStore::instance();
        store->setString(PreferenceKeys::userId, QStringLiteral("4711"));
        store->setString(PreferenceKeys::token, QStringLiteral("saved-token"));
        SnackBarMessage *messages = SnackBarMessage::instance();
        StorageWarning::windowShown();
        const int barsBefore = messages->serial();

        _protection.available = false;
        _protection.unavailableAs = ProtectedData::Status(status);
        store->remove(PreferenceKeys::token);
        store->setString(PreferenceKeys::token, QStringLiteral("new-token"));
        store->setString(PreferenceKeys::roomName, QStringLiteral("Room 204"));
        QCOMPARE(store->getString(PreferenceKeys::token), QStringLiteral("new-token"));
        const QByteArray file = readAll(PreferencesStore::defaultFilePath());
        QVERIFY(!file.contains("\"token\""));
        QVERIFY(file.contains("Room 204"));
        QCOMPARE(messages->serial(), barsBefore + 1);
        QCOMPARE(messages->message(), bar);
        store->setString(PreferenceKeys::token, QStringLiteral("newer-token"));
        QCOMPARE(messages->serial(), barsBefore + 1);

        _protection.available = true;
        store->setString(PreferenceKeys::userId, QStringLiteral("4712"));
        PreferencesStore::resetForTesting();
        QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::token), QStringLiteral("newer-token"));
        QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::userId), QStringLiteral("4712"));
    }

    // The key changes while the program runs (its item deleted and a new one made): a token
    // renewed alone takes the user id with it to the new key, so that the next start opens both.
    void secretsFollowTheKeyThatSealedTheLast()
    {
        PreferencesStore *store = PreferencesStore::instance();
        store->setString(PreferenceKeys::userId, QStringLiteral("4711"));
        store->setString(PreferenceKeys::token, QStringLiteral("saved-token"));
        _protection.key = "key-2";
        store->setString(PreferenceKeys::token, QStringLiteral("renewed-token"));
        PreferencesStore::resetForTesting();
        QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::token), QStringLiteral("renewed-token"));
        QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::userId), QStringLiteral("4711"));
        const int barsBefore = SnackBarMessage::instance()->serial();
        StorageWarning::windowShown();
        QCOMPARE(SnackBarMessage::instance()->serial(), barsBefore);
    }

    void killedWriterLeavesAFileThatParses()
    {
        const QString path = QDir::home().filePath(QStringLiteral("kill-test.json"));
        for (int round = 0; round < 5; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-loop"), path});
            QVERIFY(child.waitForStarted());
            TRY_VERIFY_WITHIN(QFile::exists(path), 20000);
            // The writer runs a different while each round before it is killed mid-write.
            QUIET_COMPARE(child.state(), QProcess::Running, 20 + round * 37);
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished());
            const QByteArray raw = readAll(path);
            QVERIFY2(!raw.isEmpty(), "the writer never wrote");
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(raw, &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
            QVERIFY(document.object().contains(PreferenceKeys::roomId.text()));
        }
    }

private:
    MemoryProtectedData _protection;
    QStringList _printed;
};

int main(int argc, char *argv[])
{
    ReadOnlyFolder::enterOwnMountNamespace();
    if (argc == 5 && QByteArray(argv[1]) == "--save-on-full-disk") {
        QCoreApplication app(argc, argv);
        return saveOnFullDisk(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), argv[4][0] == '1');
    }
    if (argc == 3 && QByteArray(argv[1]) == "--write-loop") {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Veloran"));
        MemoryProtectedData protection;
        Platform::setProtectedData(&protection);
        return writeLoop(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestPreferencesStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preferences_store.moc"
