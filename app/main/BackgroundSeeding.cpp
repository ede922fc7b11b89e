#include "main/BackgroundSeeding.h"

#include "database/DatabaseHelper.h"
#include "database/DatabaseRetry.h"
#include "main/SeedingFailure.h"
#include "utilities/AppLog.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SelectedBackground.h"

#include <QCoreApplication>

namespace {
std::optional<QString> storedKey()
{
    return PreferencesStore::instance()->getString(PreferenceKeys::backgroundImageKey);
}
} // namespace

QList<BackgroundImageModel> BackgroundSeeding::seedRows()
{
    QList<BackgroundImageModel> rows;
    for (const QString &path : SelectedBackground::shippedPaths()) {
        BackgroundImageModel row;
        row.imageUrl = path;
        row.thumbnailImageUrl = SelectedBackground::thumbnailPath(path);
        row.isCheck = rows.isEmpty() ? 1 : 0;
        rows.append(row);
    }
    return rows;
}

QFuture<void> BackgroundSeeding::generateBackgroundImageDatabase()
{
    const QString table = QStringLiteral("backgroundImages");
    return DatabaseRetry::whileLocked(
        QCoreApplication::instance(), [] { return DatabaseHelper::instance()->seedBackgroundImages(seedRows()); },
        [](bool seeded) {
            // A table made anew (the old database was set aside) does not undo the teacher's
            // choice: a stored picture the program ships stays, and the tick follows it below.
            if (seeded && !SelectedBackground::isShipped(storedKey().value_or(QString()))) {
                saveBackgroundImage();
                loadDefaultImage();
            }
            // The stored key decides the background at start; the table's tick follows it, so
            // that a choice of which only one write reached the disk shows one picture everywhere.
            DatabaseHelper::instance()->followBackground(SelectedBackground::selectedBackgroundImagePath());
        },
        [table](const std::exception &error) { SeedingFailure::report(table, error); },
        [table](int attempt) { SeedingFailure::lockMet(table, attempt); });
}

void BackgroundSeeding::saveBackgroundImage()
{
    PreferencesStore::instance()->setString(
        PreferenceKeys::backgroundImageKey, QString::fromLatin1(SelectedBackground::defaultPath));
}

void BackgroundSeeding::loadDefaultImage()
{
    const std::optional<QString> stored = storedKey();
    // A picture the program does not ship would leave every page without its background: the
    // default takes its place, stored as a first start stores it.
    if (stored && !SelectedBackground::isShipped(*stored)) {
        AppLog::print(
            QStringLiteral("The stored background is not one of the program's pictures; the default is used"));
        saveBackgroundImage();
    }
    SelectedBackground::setSelectedBackgroundImagePath(
        storedKey().value_or(QString::fromLatin1(SelectedBackground::defaultPath)));
}
