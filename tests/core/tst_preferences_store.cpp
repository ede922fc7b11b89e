#include "platform/Platform.h"
#include "support/MemoryProtectedData.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/AppLog.h"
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

QString preferencesFolder()
{
    return QFileInfo(PreferencesStore::defaultFilePath()).absolutePath();
}

QStringList filesAside()
{
    return QDir(preferencesFolder()).entryList({QStringLiteral("shared_preferences.json.corrupt-*")});
}

// The child side of the crash test: writes for ever until it is killed.
int writeLoop(const QString &path)
{
    PreferencesStore::resetForTesting(path);
    PreferencesStore *store = PreferencesStore::instance();
    for (int i = 0;; ++i) {
        store->setInt(QStringLiteral("counter"), i);
        store->setString(QStringLiteral("ipAddress"), QStringLiteral("10.0.0.%1").arg(i % 250));
    }
}
} // namespace

class PreferencesStoreTest : public QObject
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
        PreferencesStore *store = PreferencesStore::instance();
        switch (value.typeId()) {
        case QMetaType::QString:
            store->setString(key, value.toString());
            break;
        case QMetaType::Bool:
            store->setBool(key, value.toBool());
            break;
        case QMetaType::Int:
            store->setInt(key, value.toInt());
            break;
        default:
            store->setDouble(key, value.toDouble());
            break;
        }
        // A fresh store reads the file back.
        PreferencesStore::resetForTesting();
        store = PreferencesStore::instance();
        switch (value.typeId()) {
        case QMetaType::QString:
            QCOMPARE(store->getString(key), value.toString());
            QVERIFY(!store->getInt(key));
            break;
        case QMetaType::Bool:
            QCOMPARE(store->getBool(key), value.toBool());
            break;
        case QMetaType::Int:
            QCOMPARE(store->getInt(key), value.toInt());
            QVERIFY(!store->getDouble(key));
            break;
        default:
            QCOMPARE(store->getDouble(key), value.toDouble());
            QVERIFY(!store->getInt(key));
            break;
        }
    }

    void missingKeysReadAsAbsentAndRemovalSticks()
    {
        PreferencesStore *store = PreferencesStore::instance();
        QVERIFY(!store->getString(QStringLiteral("ipAddress")));
        QCOMPARE(store->getString(QStringLiteral("audioDevice")).value_or(QStringLiteral("RQ-410")),
            QStringLiteral("RQ-410"));
        store->setString(QStringLiteral("token"), QStringLiteral("t"));
        store->remove(QStringLiteral("token"));
        QVERIFY(!store->getString(QStringLiteral("token")));
        PreferencesStore::resetForTesting();
        QVERIFY(!PreferencesStore::instance()->contains(QStringLiteral("token")));
    }

    void secretsNeverReachTheFileInTheClear()
    {
        PreferencesStore *store = PreferencesStore::instance();
        store->setString(QStringLiteral("token"), QStringLiteral("secret-token-value"));
        store->setString(QStringLiteral("userId"), QStringLiteral("user-id-value"));
        store->setString(QStringLiteral("email"), QStringLiteral("teacher@school.example"));
        const QByteArray raw = readAll(PreferencesStore::defaultFilePath());
        QVERIFY(!raw.contains("secret-token-value"));
        QVERIFY(!raw.contains("user-id-value"));
        QVERIFY(raw.contains("teacher@school.example"));
        QCOMPARE(store->getString(QStringLiteral("token")), QStringLiteral("secret-token-value"));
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
        QCOMPARE(PreferencesStore::instance()->getString(QStringLiteral("token")), QStringLiteral("old-plain-token"));
        QVERIFY(!readAll(path).contains("old-plain-token"));
    }

    void withoutProtectionSecretsStayInMemoryOnly()
    {
        _protection.available = false;
        PreferencesStore::resetForTesting();
        PreferencesStore *store = PreferencesStore::instance();
        store->setString(QStringLiteral("token"), QStringLiteral("session-only"));
        QCOMPARE(store->getString(QStringLiteral("token")), QStringLiteral("session-only"));
        QVERIFY(!readAll(PreferencesStore::defaultFilePath()).contains("session-only"));
        PreferencesStore::resetForTesting();
        QVERIFY(!PreferencesStore::instance()->getString(QStringLiteral("token")));
    }

    void fileNotInTheStoresFormIsMovedAsideAndReadAsEmpty_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("cut short") << QByteArray("{\"ipAddress\": {\"type\": \"string\", \"val");
        QTest::newRow("flat pairs") << QByteArray(R"({"ipAddress": "10.0.0.1", "selectedTimeInterval": 5})");
        QTest::newRow("an array") << QByteArray(R"([{"type": "string", "value": "10.0.0.1"}])");
        QTest::newRow("unknown type") << QByteArray(
            R"({"name": {"type": "string", "value": "A"}, "rooms": {"type": "list", "value": ["A"]}})");
        QTest::newRow("value of another type") << QByteArray(
            R"({"name": {"type": "string", "value": "A"}, "selectedTimeInterval": {"type": "int", "value": "5"}})");
        QTest::newRow("fraction as int") << QByteArray(R"({"selectedTimeInterval": {"type": "int", "value": 2.5}})");
        QTest::newRow("entry without a type") << QByteArray(R"({"name": {"value": "A"}})");
    }

    void fileNotInTheStoresFormIsMovedAsideAndReadAsEmpty()
    {
        QFETCH(QByteArray, contents);
        const QString path = PreferencesStore::defaultFilePath();
        QVERIFY(writeFile(path, contents));

        PreferencesStore::resetForTesting();
        QVERIFY(!PreferencesStore::instance()->contains(QStringLiteral("name")));
        QVERIFY(!PreferencesStore::instance()->contains(QStringLiteral("ipAddress")));
        const QStringList aside = filesAside();
        QCOMPARE(aside.size(), 1);
        const QString asidePath = QDir(preferencesFolder()).filePath(aside.first());
        QCOMPARE(readAll(asidePath), contents);
        QCOMPARE(_printed, QStringList{QStringLiteral("Preferences file did not parse; moved aside to ") + asidePath});

        // The first write makes a file of the store's own form and leaves the kept one alone.
        PreferencesStore::instance()->setString(QStringLiteral("name"), QStringLiteral("A"));
        PreferencesStore::resetForTesting();
        QCOMPARE(PreferencesStore::instance()->getString(QStringLiteral("name")), QStringLiteral("A"));
        QCOMPARE(readAll(asidePath), contents);
    }

    // Every way the file or its folder can be unusable, made real for root too (see
    // ReadOnlyFolder): the user hears of it, and the store keeps its values for the run.
    void unusableFileIsReportedAndValuesLiveOn_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<bool>("cannotRead");
        QTest::newRow("a folder in the file's place") << "folder at file" << true;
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
        if (setUp == QLatin1String("folder at file")) {
            QVERIFY(QDir().mkpath(path));
        } else if (setUp == QLatin1String("file at folder")) {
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
        store->setString(QStringLiteral("ipAddress"), QStringLiteral("10.0.0.1"));
        store->setInt(QStringLiteral("selectedTimeInterval"), 5);
        QCOMPARE(store->getString(QStringLiteral("ipAddress")), QStringLiteral("10.0.0.1"));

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
        PreferencesStore::instance()->setBool(QStringLiteral("isDialogShown"), true);
        QCOMPARE(bar->serial(), barsBefore + 1);
    }

    void killedWriterLeavesAFileThatParses()
    {
        const QString path = QDir::home().filePath(QStringLiteral("kill-test.json"));
        for (int round = 0; round < 5; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-loop"), path});
            QVERIFY(child.waitForStarted());
            TRY_VERIFY_WITHIN(QFile::exists(path), 20000);
            QTest::qWait(20 + round * 37);
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished());
            const QByteArray raw = readAll(path);
            QVERIFY2(!raw.isEmpty(), "the writer never wrote");
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(raw, &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
            QVERIFY(document.object().contains(QStringLiteral("counter")));
        }
    }

private:
    MemoryProtectedData _protection;
    QStringList _printed;
};

int main(int argc, char *argv[])
{
    ReadOnlyFolder::enterOwnMountNamespace();
    if (argc == 3 && QByteArray(argv[1]) == "--write-loop") {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Veloran"));
        MemoryProtectedData protection;
        Platform::setProtectedData(&protection);
        return writeLoop(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    PreferencesStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preferences_store.moc"
