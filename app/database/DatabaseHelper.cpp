/*
 * Runs the application's SQLite requests one by one on a single worker thread and hands each
 * result back as a future. A request passes through run(), which calls database() to open, check
 * and migrate the file when it is not open yet, and then does its own statements. Errors take one
 * of three ways: writing() reports them and gives a fallback, writingOrThrow() reports them and
 * lets them go on, and plain reads pass them straight to the future. The connection and the
 * newer-version flag are used on the worker alone, so they need no lock.
 */
#include "database/DatabaseHelper.h"

#include "database/DatabaseSchema.h"
#include "utilities/DamagedFile.h"
#include "utilities/StorageWarning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// Hands out the owning pointer itself, so that instance() can fill it and resetForTesting() can
// replace it.
std::unique_ptr<DatabaseHelper> &helperInstance()
{
    static std::unique_ptr<DatabaseHelper> helper;
    return helper;
}

QVariant optionalInt(const std::optional<int> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant optionalText(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// A change that did not reach the file is said, once in the run as a message bar.
void reportUnsaved(const QString &operation, const DatabaseError &error)
{
    StorageWarning::report(QStringLiteral("Database write failed (%1: %2); the change is not stored")
                               .arg(operation, QString::fromUtf8(error.what())));
}

// Swallows an engine error as the store's contract says, giving the fallback value.
template <typename T, typename Work> T swallowing(Work &&work, T fallback)
{
    // Only DatabaseError is caught; any other exception still goes on to the caller.
    try {
        return work();
    } catch (const DatabaseError &) {
        return fallback;
    }
}

// A write whose engine error goes on to the caller, said first.
template <typename Work> auto writingOrThrow(const QString &operation, Work &&work) -> decltype(work())
{
    // The return type follows the work, so this also wraps work that returns nothing.
    try {
        return work();
    } catch (const DatabaseError &error) {
        reportUnsaved(operation, error);
        throw;
    }
}

// A write whose engine error is swallowed as the store's contract says, but said.
template <typename T, typename Work> T writing(const QString &operation, Work &&work, T fallback)
{
    // The order of nesting matters: writingOrThrow() must see the error and report it before
    // swallowing() turns it into the fallback.
    return swallowing<T>([&] { return writingOrThrow(operation, work); }, fallback);
}

int countOf(SqliteDatabase &db, const QString &table)
{
    const QList<QVariantMap> rows = db.query(QStringLiteral("SELECT COUNT (*) from ") + table);
    // The -1 keeps "no answer" apart from an empty table: seedTable() goes on only at exactly 0,
    // so it then inserts nothing.
    if (rows.isEmpty() || rows.first().isEmpty())
        return -1;
    return rows.first().first().toInt();
}

// Fills an empty table in one transaction; true when rows went in. A table found filled is
// read, not written: a lock that another program holds for writing does not stop a later start.
template <typename Row> bool seedTable(SqliteDatabase &db, const QString &table, const QList<Row> &rows)
{
    if (countOf(db, table) != 0)
        return false;
    return db.transaction([&] {
        // Counted again inside the transaction, because another program may have filled the table
        // since the first count. Without this, the seed rows could be added to or replace that
        // program's rows.
        if (countOf(db, table) != 0)
            return false;
        for (const Row &row : rows)
            db.insertOrReplace(table, row.toMap());
        return true;
    });
}

// The row's own id is left out, so each call adds a new row instead of replacing an old one. A
// caller that wants a single profile must delete first, as insertUpdateProfileData() does.
void insertProfileRow(SqliteDatabase &db, const UserProfileModel &profile)
{
    db.insertOrReplace(QStringLiteral("userprofile"),
        {{QStringLiteral("userId"), optionalInt(profile.userID)},
            {QStringLiteral("role"), optionalInt(profile.memberRole)},
            {QStringLiteral("email"), optionalText(profile.email)},
            {QStringLiteral("userName"), optionalText(profile.userName)}});
}
} // namespace

DatabaseHelper::DatabaseHelper(QString filePath)
    : _filePath(std::move(filePath)), _worker(std::make_unique<QThreadPool>())
{
    // One thread makes the requests run in the order they were issued, and the expiry of -1 keeps
    // that thread alive when idle. The pool is the last member declared and so the first
    // destroyed; its destructor waits for running work while _db still exists.
    _worker->setMaxThreadCount(1);
    _worker->setExpiryTimeout(-1);
}

DatabaseHelper *DatabaseHelper::instance()
{
    // Creating the helper does not touch the file; the first request opens it.
    auto &helper = helperInstance();
    if (!helper)
        helper.reset(new DatabaseHelper(defaultFilePath()));
    return helper.get();
}

QString DatabaseHelper::defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("databases/TorvaneApp.db"));
}

void DatabaseHelper::resetForTesting(const QString &filePath)
{
    auto &helper = helperInstance();
    // Queued jobs hold a pointer to the old helper, so they must finish before it is destroyed.
    // Pointers obtained earlier from instance() are invalid afterwards.
    if (helper)
        helper->waitForIdle();
    helper.reset(new DatabaseHelper(filePath.isEmpty() ? defaultFilePath() : filePath));
}

void DatabaseHelper::waitForIdle()
{
    _worker->waitForDone();
}

// Queues the work on the worker thread. The file is opened inside the job, so an error in opening
// it reaches the future even for requests that swallow their own statement errors.
template <typename Work>
auto DatabaseHelper::run(Work work) -> QFuture<decltype(work(std::declval<SqliteDatabase &>()))>
{
    return QtConcurrent::run(_worker.get(), [this, work = std::move(work)]() mutable {
        try {
            // The error is caught by non-const reference and rethrown with a bare throw, so the
            // mark set on it travels with the same object to whoever holds the future.
            return work(database());
        } catch (DatabaseError &error) {
            if (_newerFile)
                error.setFromNewerFile();
            throw;
        }
    });
}

SqliteDatabase &DatabaseHelper::database()
{
    // A failed opening leaves the database closed, so the next request tries again from the start.
    if (!_db.isOpen())
        openAndMigrate();
    return _db;
}

void DatabaseHelper::openAndMigrate()
{
    // Neither QFile nor SQLite makes missing folders, so the folder has to exist before the file
    // is created.
    QDir().mkpath(QFileInfo(_filePath).absolutePath());
    // A folder or the like in the file's place can only be moved aside.
    const QFileInfo file(_filePath);
    if (file.exists() && !file.isFile())
        keepAside(QStringLiteral("is damaged"), QStringLiteral("not a file"));
    try {
        openChecked();
        return;
    } catch (const DatabaseError &error) {
        // A locked or unreachable file is neither damaged nor another program's: that error goes
        // to the callers.
        if (!error.isDamage() && !error.isNotOurs())
            throw;
        keepAside(error.isNotOurs() ? QStringLiteral("is not the program's own") : QStringLiteral("is damaged"),
            QString::fromUtf8(error.what()));
    }
    // This second attempt stands outside the try, so a failure of the new file goes to the callers
    // instead of setting files aside over and over.
    openChecked();
}

void DatabaseHelper::keepAside(const QString &state, const QString &reason)
{
    // The engine must let go of the file before it is moved. The side files go along with it,
    // since SQLite could otherwise apply an old journal to the new database of the same name.
    _db.close();
    const QString aside = DamagedFile::keepAside(
        _filePath, {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")});
    // Stopping here keeps the old file in place: openAndMigrate() does not go on to open a new one
    // over it.
    if (aside.isEmpty())
        throw DatabaseError(QStringLiteral("%1 %2 (%3) and cannot be moved aside").arg(_filePath, state, reason));
    StorageWarning::report(
        QStringLiteral("Database %1 %2 (%3); moved aside to %4 and made anew").arg(_filePath, state, reason, aside),
        StorageWarning::Problem::DataSetAside);
}

void DatabaseHelper::openChecked()
{
    // It holds the signed-in user's id and e-mail: readable by its owner only.
    QFile file(_filePath);
    // The permissions are set before the engine opens the file, and a new file gets them at
    // creation, so there is no moment with wider ones. NewOnly makes the creation fail if the file
    // has appeared in the meantime.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (file.exists())
        file.setPermissions(ownerOnly);
    else if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
        file.close(); // an empty file is a new database to the engine
    _db.open(_filePath);
    try {
        // Integrity comes first, so that damage is found before migrate() writes anything.
        _db.checkIntegrity();
        migrate();
    } catch (...) {
        // The next request opens the file again instead of using a half-prepared database.
        _db.close();
        throw;
    }
}

void DatabaseHelper::migrate()
{
    // SQLite reports version 0 for a file that never had one set, which covers a new, empty file
    // as well as another program's database.
    const int version = _db.userVersion();
    // Set at each opening, before the early return, because run() reads it to mark later errors. A
    // new file made after one was set aside clears it again.
    _newerFile = version > schemaVersion;
    if (_newerFile) {
        // Made by a later version of the program: what it holds is that version's to change.
        StorageWarning::report(QStringLiteral("Database %1 is of version %2, newer than this program's %3; it is "
                                              "left as it is")
                                   .arg(_filePath)
                                   .arg(version)
                                   .arg(schemaVersion),
            StorageWarning::Problem::DatabaseNewer);
        return;
    }
    const auto throwUnlessOurs = [this] {
        if (const QString why = DatabaseSchema::mismatch(_db); !why.isEmpty())
            throw DatabaseError::notOurs(why);
    };
    // A file of the current version is only read here, so starting needs no write lock.
    if (version == schemaVersion) {
        throwUnlessOurs();
        return;
    }
    // One transaction: a file that turns out not to be ours is left exactly as it was found.
    try {
        _db.transaction([&] {
            // For another program's file at version 0, IF NOT EXISTS leaves its tables alone and
            // adds ours beside them. The check below then finds the foreign table and throws, and
            // the rollback takes ours away again.
            if (version == 0) {
                for (const QString &statement : DatabaseSchema::createStatements())
                    _db.execute(statement);
            } else {
                // Each step leads from its number to the next. A file of version 2 starts at
                // upgradeStep(2), which makes the camera table, and the loop ends after step
                // schemaVersion - 1.
                for (int step = version; step < schemaVersion; ++step) {
                    for (const QString &statement : DatabaseSchema::upgradeStep(step))
                        _db.execute(statement);
                }
            }
            // Checked after the statements and before the version is set, so that the new number
            // is stored only together with tables that match it.
            throwUnlessOurs();
            _db.setUserVersion(schemaVersion);
        });
    } catch (const DatabaseError &error) {
        // A file of an older version that cannot be written now (a read-only mount, a full disk)
        // still holds its rows: they are read as they stand, and a later start that can write
        // the file climbs it. A new file has nothing to read; a lock is waited out by the callers.
        if (version == 0 || error.isLocked() || error.isDamage() || error.isNotOurs())
            throw;
        // The file's own version is passed, so tables that the remaining steps would have added
        // may be absent: a version 2 file without CameraTable passes, while one with an unknown
        // table is refused. The stored version stays as it was, which is why a later start tries
        // the upgrade again.
        if (const QString why = DatabaseSchema::mismatch(_db, version); !why.isEmpty())
            throw DatabaseError::notOurs(why);
        StorageWarning::report(QStringLiteral("Database %1 of version %2 cannot be brought to version %3 (%4); its "
                                              "rows are read as they stand and changes are not stored")
                                   .arg(_filePath)
                                   .arg(version)
                                   .arg(schemaVersion)
                                   .arg(QString::fromUtf8(error.what())));
    }
}

// A result of 0 means the write failed and was reported; the future itself carries no error for
// it. The other single-row inserts and updates that return a number follow the same pattern.
QFuture<qint64> DatabaseHelper::insertImages(const BackgroundImageModel &image)
{
    return run([image](SqliteDatabase &db) {
        return writing<qint64>(
            QStringLiteral("insert into backgroundImages"),
            [&] { return db.insertOrReplace(QStringLiteral("backgroundImages"), image.toMap()); }, 0);
    });
}

QFuture<int> DatabaseHelper::updateImages(const BackgroundImageModel &image)
{
    return run([image](SqliteDatabase &db) {
        return writing<int>(
            QStringLiteral("update backgroundImages"),
            [&] { return db.updateById(QStringLiteral("backgroundImages"), image.toMap(), optionalInt(image.id)); }, 0);
    });
}

QFuture<QList<BackgroundImageModel>> DatabaseHelper::getAllImages()
{
    // Nothing is swallowed here: a failed read reaches the future as an error, so it cannot be
    // mistaken for an empty table.
    return run([](SqliteDatabase &db) {
        QList<BackgroundImageModel> images;
        for (const QVariantMap &row : db.query(QStringLiteral("SELECT * FROM backgroundImages")))
            images.append(BackgroundImageModel::fromMap(row));
        return images;
    });
}

// Builds one placeholder pair for each picture, so two pictures give "(?,?),(?,?)" with the
// arguments in the order image, thumbnail, image, thumbnail. At least one pair is needed, since
// VALUES with nothing after it is not valid SQL.
QFuture<DatabaseHelper::OfferedImages> DatabaseHelper::getOfferedImages(
    const QStringList &imageUrls, const QStringList &thumbnailUrls)
{
    Q_ASSERT(imageUrls.size() == thumbnailUrls.size());
    return run([imageUrls, thumbnailUrls](SqliteDatabase &db) {
        QVariantList arguments;
        QStringList pairs;
        for (qsizetype i = 0; i < imageUrls.size(); ++i) {
            // The thumbnail is taken with value(), which gives an empty string past the end, so a
            // shorter list does not read out of range where Q_ASSERT is compiled out.
            arguments << imageUrls.at(i) << thumbnailUrls.value(i);
            pairs.append(QStringLiteral("(?,?)"));
        }
        OfferedImages offered;
        // Each picture with its own thumbnail; grouped by picture, so that a table without its
        // UNIQUE constraint costs no more.
        const QString sql
            = QStringLiteral("SELECT * FROM backgroundImages WHERE id IN (SELECT MIN(id) FROM backgroundImages WHERE "
                             "(imageUrl, thumbnailImageUrl) IN (VALUES %1) GROUP BY imageUrl) ORDER BY id")
                  .arg(pairs.join(QLatin1Char(',')));
        for (const QVariantMap &row : db.query(sql, arguments))
            offered.rows.append(BackgroundImageModel::fromMap(row));
        // The inner LIMIT stops the count at countedRows, so a huge table is not walked to its
        // end. With 12 rows and 5 offered, others is 7; with 150000 rows and 5 offered, it is
        // 99995.
        const QList<QVariantMap> counted = db.query(
            QStringLiteral("SELECT COUNT(*) AS rows FROM (SELECT 1 FROM backgroundImages LIMIT ?)"), {countedRows});
        offered.others = counted.value(0).value(QStringLiteral("rows")).toLongLong() - offered.rows.size();
        return offered;
    });
}

// One statement sets and clears the ticks together. An id that no row has leaves every row at 0. A
// failure is reported and also reaches the future.
QFuture<void> DatabaseHelper::checkOnlyImage(int id)
{
    return run([id](SqliteDatabase &db) {
        writingOrThrow(QStringLiteral("update backgroundImages"), [&] {
            db.transaction([&] {
                db.execute(
                    QStringLiteral("UPDATE backgroundImages SET isCheck = CASE WHEN id = ? THEN 1 ELSE 0 END"), {id});
            });
        });
    });
}

QFuture<void> DatabaseHelper::followBackground(const QString &imageUrl)
{
    return run([imageUrl](SqliteDatabase &db) {
        // Read first: a table that agrees is not written, so another program's lock for writing
        // costs nothing here. The rows that disagree are then written in one statement.
        const QString disagreeing = QStringLiteral(
            "isCheck IS NOT (CASE WHEN imageUrl = ?1 THEN 1 ELSE 0 END) AND EXISTS (SELECT 1 FROM backgroundImages "
            "WHERE imageUrl = ?1)");
        // The fallback is true, so a failed read counts as agreement and no write is tried.
        const bool agrees = swallowing<bool>(
            [&] {
                return db
                    .query(
                        QStringLiteral("SELECT id FROM backgroundImages WHERE %1 LIMIT 1").arg(disagreeing), {imageUrl})
                    .isEmpty();
            },
            true);
        if (agrees)
            return;
        // The bool only gives writing() a fallback value to return; nobody reads it.
        writing<bool>(
            QStringLiteral("update backgroundImages"),
            [&] {
                db.execute(QStringLiteral("UPDATE backgroundImages SET isCheck = CASE WHEN imageUrl = ?1 THEN 1 ELSE 0 "
                                          "END WHERE %1")
                               .arg(disagreeing),
                    {imageUrl});
                return true;
            },
            false);
    });
}

QFuture<qint64> DatabaseHelper::insertPreset(const PresetModelClass &preset)
{
    return run([preset](SqliteDatabase &db) {
        return writing<qint64>(
            QStringLiteral("insert into vistrelpreset"),
            [&] { return db.insertOrReplace(QStringLiteral("vistrelpreset"), preset.toMap()); }, 0);
    });
}

QFuture<int> DatabaseHelper::updatePreset(const PresetModelClass &preset)
{
    return run([preset](SqliteDatabase &db) {
        return writing<int>(
            QStringLiteral("update vistrelpreset"),
            [&] { return db.updateById(QStringLiteral("vistrelpreset"), preset.toMap(), optionalInt(preset.id)); }, 0);
    });
}

QFuture<QList<PresetModelClass>> DatabaseHelper::getPresetList()
{
    return run([](SqliteDatabase &db) {
        QList<PresetModelClass> presets;
        // The order comes from presetIndex and not from the id, so replacing a row under another
        // id does not move its preset.
        for (const QVariantMap &row : db.query(QStringLiteral("SELECT * FROM vistrelpreset ORDER BY presetIndex")))
            presets.append(PresetModelClass::fromMap(row));
        return presets;
    });
}

QFuture<void> DatabaseHelper::insertUserProfile(const UserProfileModel &profile)
{
    return run([profile](SqliteDatabase &db) {
        writingOrThrow(QStringLiteral("insert into userprofile"), [&] { insertProfileRow(db, profile); });
    });
}

// The table has no unique user column to replace on, so the old row is deleted and a new one
// inserted. The transaction brings the old profile back if the insert fails.
QFuture<void> DatabaseHelper::insertUpdateProfileData(const UserProfileModel &profile)
{
    return run([profile](SqliteDatabase &db) {
        writingOrThrow(QStringLiteral("replace userprofile"), [&] {
            db.transaction([&] {
                db.execute(QStringLiteral("DELETE FROM userprofile"));
                insertProfileRow(db, profile);
            });
        });
    });
}

// Gives no value both for an empty table and for an engine error, so the caller cannot tell the
// two apart. An error in opening the file still reaches the future.
QFuture<std::optional<UserProfileModel>> DatabaseHelper::fetchData()
{
    return run([](SqliteDatabase &db) {
        return swallowing<std::optional<UserProfileModel>>(
            [&]() -> std::optional<UserProfileModel> {
                const QList<QVariantMap> rows = db.query(QStringLiteral("SELECT * FROM userprofile"));
                if (rows.isEmpty())
                    return std::nullopt;
                const QVariantMap &row = rows.first();
                UserProfileModel profile;
                // NULL columns come back as 0 or empty text inside a set optional, so a field that
                // was unset when stored does not return as unset.
                profile.userID = row.value(QStringLiteral("userId")).toInt();
                profile.memberRole = row.value(QStringLiteral("role")).toInt();
                profile.email = row.value(QStringLiteral("email")).toString();
                profile.userName = row.value(QStringLiteral("userName")).toString();
                return profile;
            },
            std::nullopt);
    });
}

QFuture<void> DatabaseHelper::deleteProfileData()
{
    return run([](SqliteDatabase &db) {
        writing<bool>(
            QStringLiteral("delete from userprofile and CameraTable"),
            [&] {
                // The two deletes are separate statements: if the second fails, the profile is
                // already gone and the camera rows remain. The failure is reported, and the future
                // still ends normally.
                db.execute(QStringLiteral("DELETE FROM userprofile"));
                db.execute(QStringLiteral("DELETE FROM CameraTable"));
                return true;
            },
            false);
    });
}

// Clears the camera rows and leaves the profile; a failure is reported and does not reach the
// future.
QFuture<void> DatabaseHelper::deleteVistrelData()
{
    return run([](SqliteDatabase &db) {
        writing<bool>(
            QStringLiteral("delete from CameraTable"),
            [&] {
                db.execute(QStringLiteral("DELETE FROM CameraTable"));
                return true;
            },
            false);
    });
}

// With an unset id, SQLite assigns one, as id is the INTEGER PRIMARY KEY; with an id already in
// the table, that row is replaced.
QFuture<qint64> DatabaseHelper::insertCamera(const CameraModelClass &camera)
{
    return run([camera](SqliteDatabase &db) {
        return writing<qint64>(
            QStringLiteral("insert into CameraTable"),
            [&] { return db.insertOrReplace(QLatin1String(CameraModelClass::tableName), camera.toMap()); }, 0);
    });
}

QFuture<int> DatabaseHelper::updateCamera(const CameraModelClass &camera)
{
    return run([camera](SqliteDatabase &db) {
        return writing<int>(
            QStringLiteral("update CameraTable"),
            [&] {
                return db.updateById(
                    QLatin1String(CameraModelClass::tableName), camera.toMap(), optionalInt(camera.id));
            },
            0);
    });
}

QFuture<QList<CameraModelClass>> DatabaseHelper::getCameraList()
{
    return run([](SqliteDatabase &db) {
        QList<CameraModelClass> cameras;
        for (const QVariantMap &row : db.query(QStringLiteral("SELECT * FROM CameraTable")))
            cameras.append(CameraModelClass::fromMap(row));
        return cameras;
    });
}

// The rows are copied into the job, so the caller's list may go away at once. Unlike the single
// inserts, a failure here is not swallowed: it rolls back the whole seed and reaches the future.
QFuture<bool> DatabaseHelper::seedBackgroundImages(const QList<BackgroundImageModel> &rows)
{
    return run([rows](SqliteDatabase &db) { return seedTable(db, QStringLiteral("backgroundImages"), rows); });
}

QFuture<bool> DatabaseHelper::seedPresets(const QList<PresetModelClass> &rows)
{
    return run([rows](SqliteDatabase &db) { return seedTable(db, QStringLiteral("vistrelpreset"), rows); });
}
