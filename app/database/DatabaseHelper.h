#pragma once

#include "database/CameraModelClass.h"
#include "database/DatabaseSchema.h"
#include "database/SqliteDatabase.h"
#include "model_Class/BackgroundImageModel.h"
#include "model_Class/PresetModelClass.h"
#include "model_Class/UserProfileModel.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

// The application's local SQLite store: background pictures, camera presets, the signed-in
// profile row and the chosen room's cameras. The engine runs on one worker thread of its own, so
// statements run one after the other in the order issued; results come back as futures.
class DatabaseHelper
{
public:
    static constexpr int schemaVersion = DatabaseSchema::version;

    static DatabaseHelper *instance();
    // The file: <documents>/databases/TorvaneApp.db.
    static QString defaultFilePath();

    QFuture<qint64> insertImages(const BackgroundImageModel &image);
    QFuture<int> updateImages(const BackgroundImageModel &image);
    QFuture<QList<BackgroundImageModel>> getAllImages();
    // What the background chooser can offer, whatever the table holds: of the rows that name
    // one of the given pictures with its own thumbnail (the lists pair by index), the first of
    // each picture, in the table's order; and how many rows it holds besides (counted up to
    // `countedRows`).
    struct OfferedImages
    {
        QList<BackgroundImageModel> rows;
        qint64 others = 0;
    };
    static constexpr qint64 countedRows = 100000;
    QFuture<OfferedImages> getOfferedImages(const QStringList &imageUrls, const QStringList &thumbnailUrls);
    // Leaves exactly one row checked (the one with the given id) in one transaction.
    QFuture<void> checkOnlyImage(int id);
    // The tick follows the background the start took from the preferences: the row of that
    // picture alone is checked, when the table holds it. A failure is said and swallowed.
    QFuture<void> followBackground(const QString &imageUrl);

    QFuture<qint64> insertPreset(const PresetModelClass &preset);
    QFuture<int> updatePreset(const PresetModelClass &preset);
    // Ordered by presetIndex.
    QFuture<QList<PresetModelClass>> getPresetList();

    QFuture<void> insertUserProfile(const UserProfileModel &profile);
    // Replaces the profile row: the delete and the insert in one transaction.
    QFuture<void> insertUpdateProfileData(const UserProfileModel &profile);
    QFuture<std::optional<UserProfileModel>> fetchData();
    // Sign-out: the profile rows, then the camera rows.
    QFuture<void> deleteProfileData();
    QFuture<void> deleteVistrelData();

    QFuture<qint64> insertCamera(const CameraModelClass &camera);
    QFuture<int> updateCamera(const CameraModelClass &camera);
    QFuture<QList<CameraModelClass>> getCameraList();

    // Seeds the table when it is empty, in one transaction; true when rows were inserted. A table
    // that holds rows is only read.
    QFuture<bool> seedBackgroundImages(const QList<BackgroundImageModel> &rows);
    QFuture<bool> seedPresets(const QList<PresetModelClass> &rows);

    // Waits until every statement issued so far has run (tests, and orderly shutdown).
    void waitForIdle();

    // For tests: reopen on another file.
    static void resetForTesting(const QString &filePath = QString());

private:
    explicit DatabaseHelper(QString filePath);

    template <typename Work> auto run(Work work) -> QFuture<decltype(work(std::declval<SqliteDatabase &>()))>;

    SqliteDatabase &database();
    // Opens the file; a damaged one, or another program's, is kept aside and a new one made in
    // its place. A file of a newer version is used as it is.
    void openAndMigrate();
    void openChecked();
    // Brings a file of an older version to this one's, step by step; throws when its tables are
    // not the program's own.
    void migrate();
    void keepAside(const QString &state, const QString &reason);

    QString _filePath;
    SqliteDatabase _db;
    // The open file is of a newer version (on the worker thread only).
    bool _newerFile = false;
    std::unique_ptr<QThreadPool> _worker;
};
