#include "database/DatabaseHelper.h"
#include "database/DatabaseSchema.h"
#include "database/DatabaseTimings.h"
#include "main/BackgroundSeeding.h"
#include "main/StartUp.h"
#include "routes/ControllerRegistry.h"
#include "support/ChildReport.h"
#include "support/FullFilesystem.h"
#include "support/ReadOnlyFolder.h"
#include "support/RecordingCrashReporter.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/AppLog.h"
#include "utilities/CrashReporting.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SelectedBackground.h"
#include "utilities/SnackBarMessage.h"
#include "utilities/StorageWarning.h"
#include "view_models/VistrelPresetViewModel.h"
#include "views/background_image/BackgroundImageController.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <sqlite3.h>

namespace {
// Continuations run on the main thread, so waiting must keep its event loop turning.
template <typename T> T await(QFuture<T> future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if constexpr (!std::is_void_v<T>)
        return future.result();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// A database in use, several pages long: the one the first start seeds.
QByteArray seededDatabase()
{
    await(BackgroundSeeding::generateBackgroundImageDatabase());
    await(VistrelPresetViewModel().generateBackgroundImageDatabase());
    DatabaseHelper::resetForTesting(); // closes the file
    return readAll(DatabaseHelper::defaultFilePath());
}

// Both seedings of a start, as the start-up runs them, until both have run.
void seedAsAtStart()
{
    for (const QFuture<void> &seed : StartUp::seedDatabase())
        await(seed);
    DatabaseHelper::instance()->waitForIdle();
    QCoreApplication::processEvents();
}

// The child side of the failed-write test: a copy of a seeded database on a disk that takes no
// more (a file-size limit, or a full tmpfs of the child's own); a background is picked and the
// write fails. Prints one line per thing that is not as it must be, then "done", or
// "skip: <why>" when the disk cannot be made so here.
int writeOnFullDisk(const QString &how, const QString &seeded, const QString &folder)
{
    using ChildReport::say;
    const QByteArray before = readAll(seeded);
    if (how == QLatin1String("full tmpfs")) {
        if (const QString problem = FullFilesystem::mountTmpfs(folder, 512 * 1024); !problem.isEmpty()) {
            say(QStringLiteral("skip: ") + problem);
            return 0;
        }
    }
    const QString path = QDir(folder).filePath(QStringLiteral("TorvaneApp.db"));
    if (!writeFile(path, before))
        say(QStringLiteral("the copy cannot be made"));
    QStringList printed;
    AppLog::setPrintSink([&printed](const QString &line) { printed.append(line); });
    DatabaseHelper::resetForTesting(path);
    const QList<BackgroundImageModel> rows = await(DatabaseHelper::instance()->getAllImages());
    if (how == QLatin1String("full tmpfs")) {
        if (const QString problem = FullFilesystem::fill(folder); !problem.isEmpty())
            say(problem);
    } else {
        // The journal's first page gets through, the rest does not.
        FullFilesystem::limitFileSize(1024);
    }

    QFuture<void> pick = DatabaseHelper::instance()->checkOnlyImage(*rows.at(4).id);
    while (!pick.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    bool stored = true;
    try {
        pick.waitForFinished();
    } catch (const DatabaseError &) {
        stored = false;
    }
    if (stored)
        say(QStringLiteral("the pick looked stored"));
    QCoreApplication::processEvents();
    // The engine's first error, not a rollback's complaint after it.
    if (printed.size() != 1
        || !printed.first().startsWith(QStringLiteral("Database write failed (update backgroundImages: "))
        || printed.first().contains(QStringLiteral("rollback")))
        say(QStringLiteral("printed: ") + printed.join(QLatin1String(" | ")));
    StorageWarning::windowShown();
    if (SnackBarMessage::instance()->message() != QString::fromLatin1(StorageWarning::message))
        say(QStringLiteral("bar: ") + SnackBarMessage::instance()->message());
    const QList<BackgroundImageModel> after = await(DatabaseHelper::instance()->getAllImages());
    if (after.size() != 9 || after.first().isCheck != 1 || after.at(4).isCheck != 0)
        say(QStringLiteral("the table changed"));
    DatabaseHelper::resetForTesting(QDir(folder).filePath(QStringLiteral("other.db")));
    if (readAll(path) != before)
        say(QStringLiteral("the file changed"));
    say(QStringLiteral("done"));
    return 0;
}

// The child side of the lock tests: holds a lock on the database for the time given, the
// exclusive one (nobody reads) or a writer's (others still read).
int holdLock(const QString &path, int milliseconds, const QByteArray &kind)
{
    sqlite3 *db = nullptr;
    const QByteArray begin = kind == "writer" ? "BEGIN IMMEDIATE" : "BEGIN EXCLUSIVE";
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK
        || sqlite3_exec(db, begin.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return 1;
    std::printf("locked\n");
    std::fflush(stdout);
    QThread::msleep(milliseconds);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
}

// Another process that holds a lock on the database (exclusive or a writer's) for the time
// given, from when this returns true.
bool holdLockElsewhere(
    QProcess &holder, const QString &path, int milliseconds, const QString &kind = QStringLiteral("exclusive"))
{
    holder.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--hold-lock"), path, QString::number(milliseconds), kind});
    return holder.waitForReadyRead(TestTimeouts::scaled(20000)) && holder.readLine() == QByteArray("locked\n");
}

QStringList tablesOf(const QString &path)
{
    SqliteDatabase db;
    db.open(path);
    QStringList names;
    for (const QVariantMap &row : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                          "AND name NOT LIKE 'sqlite_%' ORDER BY name")))
        names.append(row.value(QStringLiteral("name")).toString());
    return names;
}
} // namespace

class TestDatabaseHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnvironment::setUpApplication();
        auto reporter = std::make_unique<RecordingCrashReporter>();
        _crashes = reporter.get();
        TestEnvironment::registry().publish<CrashReporter>(std::move(reporter));
        QVERIFY(CrashReporting::initialise());
    }

    void init()
    {
        DatabaseHelper::resetForTesting();
        QDir(databaseFolder()).removeRecursively();
        QFile::remove(databaseFolder());
        QDir().mkpath(databaseFolder());
        DatabaseHelper::resetForTesting();
        PreferencesStore::resetForTesting();
        StorageWarning::resetForTesting();
        SelectedBackground::setSelectedBackgroundImagePath(QString::fromLatin1(SelectedBackground::defaultPath));
        _crashes->records.clear();
        _printed.clear();
        AppLog::setPrintSink([this](const QString &line) {
            const QMutexLocker lock(&_printedLock); // the database's worker prints
            _printed.append(line);
        });
    }

    void cleanup()
    {
        DatabaseHelper::resetForTesting();
        DatabaseTimings::setForTesting({});
        AppLog::setPrintSink(nullptr);
    }

    void freshInstallCreatesFourTablesAtVersion3()
    {
        QVERIFY(await(DatabaseHelper::instance()->getAllImages()).isEmpty());
        DatabaseHelper::instance()->waitForIdle();
        const QString path = DatabaseHelper::defaultFilePath();
        QVERIFY(path.endsWith(QStringLiteral("/Documents/databases/TorvaneApp.db")));
        QCOMPARE(tablesOf(path), (QStringList{"CameraTable", "backgroundImages", "userprofile", "vistrelpreset"}));
        SqliteDatabase db;
        db.open(path);
        QCOMPARE(db.userVersion(), 3);
    }

    // The tables are stored as they always were: the camera table's statement, made from its
    // column list, is the one the files of every earlier version hold.
    void tablesAreStoredAsBefore()
    {
        await(DatabaseHelper::instance()->getAllImages());
        DatabaseHelper::instance()->waitForIdle();
        SqliteDatabase db;
        db.open(DatabaseHelper::defaultFilePath());
        QCOMPARE(db.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'CameraTable'"))
                     .value(0)
                     .value(QStringLiteral("sql"))
                     .toString(),
            QStringLiteral("CREATE TABLE CameraTable(id INTEGER PRIMARY KEY,ip TEXT,cameraName TEXT,isActive "
                           "INTEGER,isCameraSelected INTEGER)"));
        QCOMPARE(
            CameraModelClass{}.toMap().keys(), (QStringList{"cameraName", "id", "ip", "isActive", "isCameraSelected"}));
    }

    // A file of an older version climbs one step per version to this one and keeps its rows.
    void olderFileClimbsToTheVersionAndKeepsItsRows_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("withCameras");
        QTest::newRow("version 1") << 1 << false;
        QTest::newRow("version 2") << 2 << false;
        QTest::newRow("version 2 that has the camera table") << 2 << true;
    }

    void olderFileClimbsToTheVersionAndKeepsItsRows()
    {
        QFETCH(int, version);
        QFETCH(bool, withCameras);
        const QString path = DatabaseHelper::defaultFilePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            SqliteDatabase db;
            db.open(path);
            const QStringList statements = DatabaseSchema::createStatements();
            for (const QString &statement : statements.mid(0, withCameras ? 4 : 3))
                db.execute(statement);
            db.execute(QStringLiteral(
                "INSERT INTO backgroundImages (imageUrl, thumbnailImageUrl, isCheck) VALUES ('a', 'b', 1)"));
            db.setUserVersion(version);
        }
        DatabaseHelper::resetForTesting();
        const QList<BackgroundImageModel> images = await(DatabaseHelper::instance()->getAllImages());
        QCOMPARE(images.size(), 1);
        QCOMPARE(images.first().imageUrl, QStringLiteral("a"));
        QVERIFY(await(DatabaseHelper::instance()->getCameraList()).isEmpty());
        DatabaseHelper::instance()->waitForIdle();
        SqliteDatabase db;
        db.open(path);
        QCOMPARE(db.userVersion(), 3);
        QVERIFY(QDir(databaseFolder()).entryList({QStringLiteral("*.corrupt-*")}).isEmpty());
    }

    // A database that another program made, or whose tables are not ours, is kept aside under a
    // dated name as a damaged one is, and a fresh one takes its place and is seeded.
    void fileNotOursIsKeptAsideAndAFreshOneMade_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QStringList>("statements");
        const QStringList own = DatabaseSchema::createStatements();
        QTest::newRow("another program's, with a table of our name")
            << 0
            << QStringList{"CREATE TABLE backgroundImages(a, b)", "CREATE TABLE notes(id INTEGER, text TEXT)",
                   "INSERT INTO notes VALUES (1, 'keep me')"};
        QTest::newRow("another program's, with tables of its own") << 0 << QStringList{"CREATE TABLE notes(id, text)"};
        QTest::newRow("ours with one more table") << 3 << (QStringList(own) << "CREATE TABLE notes(id, text)");
        QTest::newRow("ours without the profile table") << 3 << (QStringList(own.mid(0, 2)) << own.at(3));
        QTest::newRow("a camera table of other columns")
            << 3 << (QStringList(own.mid(0, 3)) << "CREATE TABLE CameraTable(id INTEGER PRIMARY KEY, ip TEXT)");
        QTest::newRow("a column of another type")
            << 2
            << QStringList{own.at(0), own.at(1),
                   "CREATE TABLE userprofile(id INTEGER PRIMARY KEY AUTOINCREMENT, userId TEXT, role INTEGER, "
                   "email TEXT, userName TEXT)"};
    }

    void fileNotOursIsKeptAsideAndAFreshOneMade()
    {
        QFETCH(int, version);
        QFETCH(QStringList, statements);
        const QString path = DatabaseHelper::defaultFilePath();
        {
            SqliteDatabase db;
            db.open(path);
            for (const QString &statement : statements)
                db.execute(statement);
            db.setUserVersion(version);
        }
        const QByteArray contents = readAll(path);

        seedAsAtStart();

        QCOMPARE(await(DatabaseHelper::instance()->getAllImages()).size(), 9);
        QCOMPARE(await(DatabaseHelper::instance()->getPresetList()).size(), 8);
        QVERIFY2(_crashes->records.isEmpty(), qPrintable(_crashes->records.value(0).error));
        const QStringList aside = QDir(databaseFolder()).entryList({QStringLiteral("TorvaneApp.db.corrupt-*")});
        QCOMPARE(aside.size(), 1);
        const QString asidePath = QDir(databaseFolder()).filePath(aside.first());
        QCOMPARE(readAll(asidePath), contents);
        const QMutexLocker lock(&_printedLock);
        QCOMPARE(_printed.size(), 1);
        QVERIFY2(_printed.first().startsWith(QStringLiteral("Database %1 is not the program's own (").arg(path)),
            qPrintable(_printed.first()));
        QVERIFY(_printed.first().endsWith(QStringLiteral("); moved aside to %1 and made anew").arg(asidePath)));
    }

    // A file of a newer version is used as it stands and never changed to fit this one; the user
    // hears that it is a newer version's, and no later start is promised to mend it.
    void newerVersionIsLeftAsItIsAndSaidSo_data()
    {
        QTest::addColumn<bool>("withOurTables");
        QTest::newRow("tables this version cannot use") << false;
        QTest::newRow("our tables, filled") << true;
    }

    void newerVersionIsLeftAsItIsAndSaidSo()
    {
        QFETCH(bool, withOurTables);
        const QString path = DatabaseHelper::defaultFilePath();
        if (withOurTables) {
            seededDatabase();
        } else {
            SqliteDatabase db;
            db.open(path);
            db.execute(QStringLiteral("CREATE TABLE pictures(id INTEGER PRIMARY KEY, path TEXT)"));
        }
        {
            SqliteDatabase db;
            db.open(path);
            db.setUserVersion(9);
        }
        const QByteArray contents = readAll(path);
        DatabaseHelper::resetForTesting();
        StorageWarning::resetForTesting();
        {
            const QMutexLocker lock(&_printedLock);
            _printed.clear();
        }

        seedAsAtStart();
        QCoreApplication::processEvents();

        if (withOurTables)
            QCOMPARE(await(DatabaseHelper::instance()->getPresetList()).size(), 8);
        DatabaseHelper::resetForTesting(QDir::home().filePath(QStringLiteral("other.db")));
        QCOMPARE(readAll(path), contents);
        QVERIFY(QDir(databaseFolder()).entryList({QStringLiteral("*.corrupt-*")}).isEmpty());
        QVERIFY2(_crashes->records.isEmpty(), qPrintable(_crashes->records.value(0).error));
        {
            const QMutexLocker lock(&_printedLock);
            QVERIFY(!_printed.isEmpty());
            QVERIFY2(_printed.first().startsWith(
                         QStringLiteral("Database %1 is of version 9, newer than this program's 3").arg(path)),
                qPrintable(_printed.first()));
            for (const QString &line : std::as_const(_printed))
                QVERIFY2(!line.contains(QStringLiteral("next start")), qPrintable(line));
            QCOMPARE(_printed.size(), withOurTables ? 1 : 3);
        }
        // Its one bar, and none of a seed to come at the next start (that would have printed a line).
        StorageWarning::windowShown();
        QCOMPARE(SnackBarMessage::instance()->message(), QString::fromLatin1(StorageWarning::databaseNewerMessage));
    }

    void firstStartSeedsPicturesAndPresetsOnce()
    {
        await(BackgroundSeeding::generateBackgroundImageDatabase());
        TRY_COMPARE(PreferencesStore::instance()->getString(PreferenceKeys::backgroundImageKey),
            QStringLiteral("assets/images/background/appbackground_BlueCircles.png"));
        await(VistrelPresetViewModel().generateBackgroundImageDatabase());

        const QList<BackgroundImageModel> images = await(DatabaseHelper::instance()->getAllImages());
        QCOMPARE(images.size(), 9);
        QCOMPARE(images.at(2).imageUrl, QStringLiteral("assets/images/background/appbackground_Beach_Blurred.png"));
        QCOMPARE(images.at(2).thumbnailImageUrl,
            QStringLiteral("assets/images/background/background_thumbnail/appbackground_Beach_Blurred_thumbnail.png"));
        int checked = 0;
        for (const BackgroundImageModel &image : images)
            checked += image.isCheck;
        QCOMPARE(checked, 1);
        QCOMPARE(images.first().isCheck, 1);

        const QList<PresetModelClass> presets = await(DatabaseHelper::instance()->getPresetList());
        QCOMPARE(presets.size(), 8);
        QCOMPARE(presets.at(0).presetSaveCommands, QStringLiteral("FF010003000004"));
        QCOMPARE(presets.at(0).presetDeleteCommands, QStringLiteral("FF010005000006"));
        QCOMPARE(presets.at(0).presetCallCommands, QStringLiteral("FF010007000008"));
        QCOMPARE(presets.at(7).presetSaveCommands, QStringLiteral("FF01000300070B"));
        QCOMPARE(presets.at(7).presetDeleteCommands, QStringLiteral("FF01000500070D"));
        QCOMPARE(presets.at(7).presetCallCommands, QStringLiteral("FF01000700070F"));
        QCOMPARE(presets.at(3).isActive, 1);
        QCOMPARE(presets.at(4).isActive, 0);
        QCOMPARE(presets.at(4).presetActiveName, QStringLiteral("Preset 5"));

        // A later start finds the tables filled and changes nothing, the preference included.
        PreferencesStore::instance()->setString(
            PreferenceKeys::backgroundImageKey, QStringLiteral("assets/images/background/appbackground_Purple.png"));
        QVERIFY(!await(DatabaseHelper::instance()->seedBackgroundImages(BackgroundSeeding::seedRows())));
        await(BackgroundSeeding::generateBackgroundImageDatabase());
        QVERIFY(!await(VistrelPresetViewModel().generateBackgroundImageDatabase()));
        QCOMPARE(await(DatabaseHelper::instance()->getAllImages()).size(), 9);
        QCOMPARE(await(DatabaseHelper::instance()->getPresetList()).size(), 8);
        QCoreApplication::processEvents();
        QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::backgroundImageKey),
            QStringLiteral("assets/images/background/appbackground_Purple.png"));
    }

    void failedTransactionLeavesNothingBehind()
    {
        // A seed runs in one transaction: a failure halfway leaves the table as it was.
        SqliteDatabase db;
        db.open(QDir::home().filePath(QStringLiteral("transaction.db")));
        db.execute(QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT)"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.transaction([&] {
            db.insertOrReplace(QStringLiteral("t"), {{QStringLiteral("v"), QStringLiteral("first")}});
            db.execute(QStringLiteral("INSERT INTO missing_table VALUES (1)"));
        }));
        QVERIFY(db.query(QStringLiteral("SELECT * FROM t")).isEmpty());
        db.transaction([&] {
            db.insertOrReplace(QStringLiteral("t"), {{QStringLiteral("v"), QStringLiteral("kept")}});
        });
        QCOMPARE(db.query(QStringLiteral("SELECT v FROM t")).size(), 1);

        // A full database ends the transaction by itself: the error that goes on is that one, not
        // the rollback's complaint that nothing is left to roll back.
        db.execute(QStringLiteral("PRAGMA max_page_count = %1")
                       .arg(db.query(QStringLiteral("PRAGMA page_count")).value(0).first().toInt() + 1));
        try {
            db.transaction([&] {
                for (int i = 0; i < 100; ++i)
                    db.insertOrReplace(QStringLiteral("t"), {{QStringLiteral("v"), QString(2000, QLatin1Char('x'))}});
            });
            QFAIL("the transaction did not fail");
        } catch (const DatabaseError &error) {
            QVERIFY2(QByteArray(error.what()).contains("full"), error.what());
        }
        QCOMPARE(db.query(QStringLiteral("SELECT v FROM t")).size(), 1);
    }

    void presetsComeBackInTheirOrder()
    {
        for (int index : {5, 1, 7, 0})
            await(DatabaseHelper::instance()->insertPreset(PresetModelClass::seed(index)));
        QList<int> order;
        for (const PresetModelClass &preset : await(DatabaseHelper::instance()->getPresetList()))
            order.append(preset.presetIndex);
        QCOMPARE(order, (QList<int>{0, 1, 5, 7}));
    }

    void profileRowIsReplacedAndReadBack()
    {
        QVERIFY(!await(DatabaseHelper::instance()->fetchData()));
        UserProfileModel first;
        first.userID = 12;
        first.memberRole = 2;
        first.email = QStringLiteral("a@school.example");
        first.userName = QStringLiteral("A");
        UserProfileModel second = first;
        second.email = QStringLiteral("b@school.example");
        await(DatabaseHelper::instance()->insertUpdateProfileData(first));
        await(DatabaseHelper::instance()->insertCamera(
            {1, QStringLiteral("10.0.0.9"), QStringLiteral("Camera 1"), true, true}));
        await(DatabaseHelper::instance()->insertUpdateProfileData(second));

        const std::optional<UserProfileModel> stored = await(DatabaseHelper::instance()->fetchData());
        QVERIFY(stored);
        QCOMPARE(stored->email, QStringLiteral("b@school.example"));
        QCOMPARE(stored->memberRole, 2);
        QCOMPARE(stored->userID, 12);
        // Replacing the profile leaves the cameras alone; sign-out removes both.
        QCOMPARE(await(DatabaseHelper::instance()->getCameraList()).size(), 1);
        await(DatabaseHelper::instance()->deleteProfileData());
        QVERIFY(!await(DatabaseHelper::instance()->fetchData()));
        QVERIFY(await(DatabaseHelper::instance()->getCameraList()).isEmpty());
    }

    void emptyProfileColumnsReadAsZeroAndEmpty()
    {
        await(DatabaseHelper::instance()->insertUserProfile(UserProfileModel{}));
        const std::optional<UserProfileModel> stored = await(DatabaseHelper::instance()->fetchData());
        QVERIFY(stored);
        QCOMPARE(stored->userID, 0);
        QCOMPARE(stored->memberRole, 0);
        QCOMPARE(stored->email, QString());
    }

    void camerasReplaceByIdAndAlwaysReadActive()
    {
        DatabaseHelper *db = DatabaseHelper::instance();
        await(db->insertCamera({1, QStringLiteral("10.0.0.5"), QStringLiteral("Camera 1"), false, false}));
        await(db->insertCamera({1, QStringLiteral("10.0.0.6"), QStringLiteral("Camera 1"), false, true}));
        const QList<CameraModelClass> cameras = await(db->getCameraList());
        QCOMPARE(cameras.size(), 1);
        QCOMPARE(cameras.first().ip, QStringLiteral("10.0.0.6"));
        QVERIFY(cameras.first().isActive);
        QVERIFY(cameras.first().isCameraSelected);
    }

    void updatesOfUnknownRowsChangeNothing()
    {
        BackgroundImageModel image;
        image.id = 99;
        image.imageUrl = QStringLiteral("x");
        QCOMPARE(await(DatabaseHelper::instance()->updateImages(image)), 0);
        QVERIFY(await(DatabaseHelper::instance()->getAllImages()).isEmpty());
    }

    void checkingOnePictureUnchecksTheOthers()
    {
        await(DatabaseHelper::instance()->seedBackgroundImages(BackgroundSeeding::seedRows()));
        const QList<BackgroundImageModel> before = await(DatabaseHelper::instance()->getAllImages());
        await(DatabaseHelper::instance()->checkOnlyImage(*before.at(4).id));
        const QList<BackgroundImageModel> after = await(DatabaseHelper::instance()->getAllImages());
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(after.at(i).isCheck, i == 4 ? 1 : 0);
    }

    void damagedFileIsKeptAsideAndAFreshOneSeeded_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("random bytes") << "random";
        QTest::newRow("cut short") << "truncated";
        QTest::newRow("cut to its header") << "header";
        QTest::newRow("a folder in its place") << "folder";
    }

    void damagedFileIsKeptAsideAndAFreshOneSeeded()
    {
        QFETCH(QString, damage);
        const QString path = DatabaseHelper::defaultFilePath();
        QByteArray contents;
        if (damage == QLatin1String("random")) {
            contents.resize(8192);
            QRandomGenerator(15).fillRange(reinterpret_cast<quint32 *>(contents.data()), contents.size() / 4);
        } else if (damage == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        } else {
            const QByteArray whole = seededDatabase();
            QVERIFY(whole.size() > 3 * 4096);
            contents = whole.left(damage == QLatin1String("header") ? 100 : whole.size() / 2);
        }
        if (!contents.isEmpty())
            QVERIFY(writeFile(path, contents));
        // A journal left beside it goes with it: the engine would take it for the new file's.
        const bool withJournal = damage == QLatin1String("folder");
        if (withJournal)
            QVERIFY(writeFile(path + QStringLiteral("-journal"), "stale journal"));

        seedAsAtStart();

        QCOMPARE(await(DatabaseHelper::instance()->getAllImages()).size(), 9);
        QCOMPARE(await(DatabaseHelper::instance()->getPresetList()).size(), 8);
        QVERIFY2(_crashes->records.isEmpty(), qPrintable(_crashes->records.value(0).error));
        const QStringList aside
            = QDir(databaseFolder()).entryList({QStringLiteral("TorvaneApp.db.corrupt-*")}, QDir::AllEntries);
        QCOMPARE(aside.size(), withJournal ? 2 : 1);
        const QString asidePath = QDir(databaseFolder()).filePath(aside.first());
        if (withJournal)
            QCOMPARE(aside.last(), aside.first() + QStringLiteral("-journal"));
        if (damage == QLatin1String("folder"))
            QVERIFY(QFileInfo::exists(asidePath + QStringLiteral("/inside")));
        else
            QCOMPARE(readAll(asidePath), contents);
        const QMutexLocker lock(&_printedLock);
        QCOMPARE(_printed.size(), 1);
        QVERIFY2(_printed.first().startsWith(QStringLiteral("Database %1 is damaged (").arg(path)),
            qPrintable(_printed.first()));
        QVERIFY(_printed.first().endsWith(QStringLiteral("); moved aside to %1 and made anew").arg(asidePath)));
    }

    // A table made anew (the old file set aside, or one of 0 bytes) does not undo the teacher's
    // choice of background: the stored key is the truth, the new table ticks its row, and the bar
    // says when the local data was set aside.
    void freshTableKeepsTheStoredBackground_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("setAside");
        QTest::newRow("another program's database") << "not ours" << true;
        QTest::newRow("a damaged database") << "damaged" << true;
        QTest::newRow("a database of 0 bytes") << "empty" << false;
        QTest::newRow("no database") << "none" << false;
    }

    void freshTableKeepsTheStoredBackground()
    {
        QFETCH(QString, file);
        QFETCH(bool, setAside);
        const QString forest = QStringLiteral("assets/images/background/appbackground_BlueGreenForest.png");
        PreferencesStore::instance()->setString(PreferenceKeys::backgroundImageKey, forest);
        const QString path = DatabaseHelper::defaultFilePath();
        if (file == QLatin1String("not ours")) {
            SqliteDatabase db;
            db.open(path);
            db.execute(QStringLiteral("CREATE TABLE notes(id, text)"));
        } else if (file != QLatin1String("none")) {
            QVERIFY(writeFile(path, file == QLatin1String("empty") ? QByteArray() : QByteArray(8192, 'x')));
        }
        // The start reads the key before its seeding ends.
        BackgroundSeeding::loadDefaultImage();
        seedAsAtStart();

        QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::backgroundImageKey), forest);
        QCOMPARE(SelectedBackground::selectedBackgroundImagePath(), forest);
        const QList<BackgroundImageModel> rows = await(DatabaseHelper::instance()->getAllImages());
        QCOMPARE(rows.size(), 9);
        QStringList checked;
        for (const BackgroundImageModel &row : rows) {
            if (row.isCheck == 1)
                checked.append(row.imageUrl);
        }
        QCOMPARE(checked, QStringList{forest});
        SnackBarMessage *bar = SnackBarMessage::instance();
        const int barsBefore = bar->serial();
        StorageWarning::windowShown();
        QCOMPARE(bar->serial(), barsBefore + (setAside ? 1 : 0));
        if (setAside)
            QCOMPARE(bar->message(), QString::fromLatin1(StorageWarning::dataSetAsideMessage));
    }

    // A file of an older version on a disk that cannot be written now (a read-only mount): its
    // rows are read as they stand, the file is left as it was, and the user hears once that
    // changes are not kept; a later start that can write it climbs it.
    void olderFileThatCannotBeWrittenIsReadAsItStands()
    {
        // A start of the version before, seeded: its tables but the camera table.
        const QString path = DatabaseHelper::defaultFilePath();
        seededDatabase();
        {
            SqliteDatabase db;
            db.open(path);
            db.execute(QStringLiteral("DROP TABLE CameraTable"));
            db.setUserVersion(2);
        }
        const QByteArray before = readAll(path);
        {
            const QMutexLocker lock(&_printedLock);
            _printed.clear();
        }
        {
            ReadOnlyFolder readOnly(databaseFolder());
            if (!readOnly.problem().isEmpty())
                QSKIP(qPrintable(readOnly.problem()));
            seedAsAtStart();
            auto *controller = ControllerRegistry::instance()->put<BackgroundImageController>();
            QVERIFY(TestTimeouts::waitFor([controller] { return controller->isLoadingValue().size() == 9; }));
            QCOMPARE(controller->images().size(), 9);
            ControllerRegistry::instance()->clearForTesting();
            QCOMPARE(await(DatabaseHelper::instance()->getPresetList()).size(), 8);
            DatabaseHelper::resetForTesting();
            QCoreApplication::processEvents();
            QCOMPARE(readAll(path), before);
            QVERIFY(_crashes->records.isEmpty());
            StorageWarning::windowShown();
            QCOMPARE(SnackBarMessage::instance()->message(), QString::fromLatin1(StorageWarning::message));
            const QMutexLocker lock(&_printedLock);
            QVERIFY2(!_printed.isEmpty()
                    && _printed.first().startsWith(
                        QStringLiteral("Database %1 of version 2 cannot be brought to version 3 (").arg(path)),
                qPrintable(_printed.join(QLatin1Char('\n'))));
            for (const QString &line : std::as_const(_printed))
                QVERIFY2(!line.contains(QLatin1String("cannot be set up")), qPrintable(line));
        }
        await(DatabaseHelper::instance()->getAllImages());
        DatabaseHelper::instance()->waitForIdle();
        SqliteDatabase db;
        db.open(path);
        QCOMPARE(db.userVersion(), 3);
    }

    void unusableFileIsSaidWithItsRealError()
    {
        // A file in the folder's place: nothing can be opened nor moved aside. The seeding says
        // so with the engine's own error; it is no crash.
        QVERIFY(QDir(databaseFolder()).removeRecursively());
        QVERIFY(writeFile(databaseFolder(), "not a folder"));

        seedAsAtStart();

        QVERIFY(_crashes->records.isEmpty());
        const QMutexLocker lock(&_printedLock);
        QCOMPARE(_printed.size(), 2);
        for (const QString &line : std::as_const(_printed)) {
            QVERIFY2(
                line.contains(
                    QStringLiteral("cannot be set up now (cannot open %1: ").arg(DatabaseHelper::defaultFilePath())),
                qPrintable(line));
        }
        QCOMPARE(readAll(databaseFolder()), QByteArray("not a folder"));
    }

    void lockHeldByAnotherProcessIsWaitedFor()
    {
        const QString path = DatabaseHelper::defaultFilePath();
        await(DatabaseHelper::instance()->getAllImages()); // an empty database at the current version
        DatabaseHelper::resetForTesting();

        constexpr int heldMs = 2500;
        QProcess holder;
        QVERIFY(holdLockElsewhere(holder, path, heldMs));
        QElapsedTimer waited;
        waited.start();

        seedAsAtStart();

        QVERIFY2(_crashes->records.isEmpty(), qPrintable(_crashes->records.value(0).error));
        QVERIFY(waited.elapsed() >= heldMs / 2);
        QCOMPARE(await(DatabaseHelper::instance()->getAllImages()).size(), 9);
        QCOMPARE(await(DatabaseHelper::instance()->getPresetList()).size(), 8);
        QVERIFY(QDir(databaseFolder()).entryList({QStringLiteral("*.corrupt-*")}).isEmpty());
        holder.waitForFinished();
        QCOMPARE(holder.exitStatus(), QProcess::NormalExit);
        QCOMPARE(holder.exitCode(), 0);
    }

    // A disk that takes no more, made for the child alone: the pick fails in the open, the file
    // stays as it was, and the user hears of it.
    void failedWriteIsSaidAndChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("file-size limit") << "size limit";
        QTest::newRow("full disk") << "full tmpfs";
    }

    void failedWriteIsSaidAndChangesNothing()
    {
        QFETCH(QString, how);
        const QString seeded = QDir::home().filePath(QStringLiteral("seeded.db"));
        QVERIFY(writeFile(seeded, seededDatabase()));
        const QString folder = QDir::home().filePath(QStringLiteral("full-disk"));
        QVERIFY(QDir().mkpath(folder));
        const ChildReport::Outcome child
            = ChildReport::run({QStringLiteral("--write-on-full-disk"), how, seeded, folder});
        if (child.skipped())
            QSKIP(child.output.constData());
        QVERIFY(child.finished);
        QCOMPARE(QString::fromUtf8(child.output), QStringLiteral("done\n"));
    }

    void readOnlyFolderMakesWritesFailAloud()
    {
        await(DatabaseHelper::instance()->seedBackgroundImages(BackgroundSeeding::seedRows()));
        const QList<BackgroundImageModel> rows = await(DatabaseHelper::instance()->getAllImages());
        DatabaseHelper::resetForTesting();
        StorageWarning::resetForTesting();
        ReadOnlyFolder readOnly(databaseFolder());
        if (!readOnly.problem().isEmpty())
            QSKIP(qPrintable(readOnly.problem()));
        BackgroundImageModel row = rows.at(2);
        row.isCheck = 1;
        QCOMPARE(await(DatabaseHelper::instance()->updateImages(row)), 0);
        QCoreApplication::processEvents();
        const QMutexLocker lock(&_printedLock);
        QCOMPARE(_printed.size(), 1);
        QVERIFY2(_printed.first().startsWith(QStringLiteral("Database write failed (update backgroundImages: ")),
            qPrintable(_printed.first()));
    }

    // Another program holds the database for longer than the busy time-out at the first start:
    // the seeding waits for the lock to end, without a word to the user or a crash record, and
    // then runs in the same start.
    void seedingBlockedByALockRunsOnceTheLockEnds()
    {
        const QString path = DatabaseHelper::defaultFilePath();
        await(DatabaseHelper::instance()->getAllImages());
        shortenBusyTimeout();
        QFile::remove(PreferencesStore::defaultFilePath());
        PreferencesStore::resetForTesting();

        // Longer than both seeds wait, one after the other, several times.
        const int heldMs = 6 * DatabaseTimings::current().busyTimeoutMs;
        QProcess holder;
        QVERIFY(holdLockElsewhere(holder, path, heldMs));
        QElapsedTimer waited;
        waited.start();

        seedAsAtStart();

        QVERIFY(waited.elapsed() >= heldMs - 500);
        QCOMPARE(await(DatabaseHelper::instance()->getAllImages()).size(), 9);
        QCOMPARE(await(DatabaseHelper::instance()->getPresetList()).size(), 8);
        TRY_VERIFY(PreferencesStore::instance()->contains(PreferenceKeys::backgroundImageKey));
        QVERIFY2(_crashes->records.isEmpty(), qPrintable(_crashes->records.value(0).error));
        {
            const QMutexLocker lock(&_printedLock);
            QCOMPARE(_printed,
                (QStringList{"The rows of backgroundImages wait for another program's lock on the database to end",
                    "The rows of vistrelpreset wait for another program's lock on the database to end"}));
        }
        StorageWarning::windowShown();
        QVERIFY(SnackBarMessage::instance()->message() != QString::fromLatin1(StorageWarning::seedingMessage));
        // The seeding ended with the lock, so the holder has ended or is about to.
        QVERIFY(holder.state() == QProcess::NotRunning || holder.waitForFinished(TestTimeouts::scaled(30000)));
        QCOMPARE(holder.exitCode(), 0);
    }

    // At a later start, with both tables full, another program holds the database: the start
    // says nothing is missing, and the chooser, opened meanwhile, says why it is empty and fills
    // once the lock ends. A writer's lock lets both read at once.
    void laterStartUnderALockSaysOnlyWhatIsMissing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("exclusive lock") << "exclusive";
        QTest::newRow("a writer's lock") << "writer";
    }

    void laterStartUnderALockSaysOnlyWhatIsMissing()
    {
        QFETCH(QString, kind);
        const bool readable = kind == QLatin1String("writer");
        const QString path = DatabaseHelper::defaultFilePath();
        seededDatabase();
        shortenBusyTimeout();
        StorageWarning::windowShown();

        const int heldMs = TestTimeouts::scaled(6 * DatabaseTimings::current().busyTimeoutMs);
        QProcess holder;
        QVERIFY(holdLockElsewhere(holder, path, heldMs, kind));
        QElapsedTimer held;
        held.start();
        const QList<QFuture<void>> seeds = StartUp::seedDatabase();
        BackgroundImageController chooser;
        chooser.onInit();

        SnackBarMessage *messages = SnackBarMessage::instance();
        if (!readable) {
            TRY_COMPARE_WITHIN(messages->message(), QString::fromLatin1(StorageWarning::databaseBusyMessage), heldMs);
            QVERIFY(chooser.images().isEmpty());
        }
        TRY_COMPARE_WITHIN(chooser.images().size(), 9, heldMs + 10000);
        QCOMPARE(held.elapsed() < heldMs, readable);
        for (const QFuture<void> &seed : seeds)
            await(seed);
        // The tick's following was queued as the seeding ended; a later read runs after it.
        if (readable) {
            await(DatabaseHelper::instance()->getPresetList());
            QVERIFY(holder.state() == QProcess::Running);
        }
        QVERIFY2(_crashes->records.isEmpty(), qPrintable(_crashes->records.value(0).error));
        const QMutexLocker lock(&_printedLock);
        // Nothing is missing and nothing needed writing: neither is said.
        for (const QString &line : std::as_const(_printed)) {
            QVERIFY2(
                !line.contains(QStringLiteral("cannot be set up")) && !line.contains(QStringLiteral("write failed")),
                qPrintable(line));
        }
        QVERIFY(messages->message() != QString::fromLatin1(StorageWarning::seedingMessage));
        QVERIFY(messages->message() != QString::fromLatin1(StorageWarning::message));
        holder.kill();
        holder.waitForFinished();
    }

    void fileIsReadableByItsOwnerOnly()
    {
        const QString path = DatabaseHelper::defaultFilePath();
        const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // The modes of owner, group and others (not the ones of the user asking).
        const auto modes = [&] {
            return QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        };
        await(DatabaseHelper::instance()->getAllImages());
        QCOMPARE(modes(), ownerOnly);
        // A file made before keeps no wider modes.
        DatabaseHelper::resetForTesting();
        QVERIFY(QFile::setPermissions(path, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        await(DatabaseHelper::instance()->getAllImages());
        QCOMPARE(modes(), ownerOnly);
    }

    void textValuesAreBoundNotSpliced()
    {
        BackgroundImageModel hostile;
        hostile.imageUrl = QStringLiteral("x'); DROP TABLE backgroundImages; --");
        hostile.thumbnailImageUrl = QStringLiteral("y");
        QVERIFY(await(DatabaseHelper::instance()->insertImages(hostile)) > 0);
        QCOMPARE(await(DatabaseHelper::instance()->getAllImages()).first().imageUrl, hostile.imageUrl);
    }

private:
    static QString databaseFolder() { return QFileInfo(DatabaseHelper::defaultFilePath()).absolutePath(); }

    // Statements give up on a lock sooner, so that waiting one out takes a few seconds.
    static void shortenBusyTimeout()
    {
        DatabaseTimings timings;
        timings.busyTimeoutMs = 500;
        timings.lockRetryMs = 100;
        DatabaseTimings::setForTesting(timings);
        DatabaseHelper::resetForTesting(); // a connection with the shorter time-out
    }

    RecordingCrashReporter *_crashes = nullptr;
    QMutex _printedLock;
    QStringList _printed;
};

int main(int argc, char *argv[])
{
    ReadOnlyFolder::enterOwnMountNamespace();
    if (argc == 5 && QByteArray(argv[1]) == "--hold-lock")
        return holdLock(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(), argv[4]);
    QCoreApplication app(argc, argv);
    if (argc == 5 && QByteArray(argv[1]) == "--write-on-full-disk") {
        QCoreApplication::setApplicationName(QStringLiteral("Veloran"));
        return writeOnFullDisk(
            QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    }
    TestDatabaseHelper test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_database_helper.moc"
