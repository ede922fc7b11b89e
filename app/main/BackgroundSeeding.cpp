#include "main/BackgroundSeeding.h"

#include "database/DatabaseHelper.h"
#include "database/DatabaseRetry.h"
#include "main/SeedingFailure.h"
#include "utilities/AppLog.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SelectedBackground.h"

#include <QCoreApplication>
#include <QFileInfo>

QList<BackgroundImageModel> BackgroundSeeding::seedRows()
{
    QList<BackgroundImageModel> rows;
    for (const QString &path : SelectedBackground::shippedPaths()) {
        BackgroundImageModel row;
        row.imageUrl = path;
        const QString name = QFileInfo(path).completeBaseName();
        row.thumbnailImageUrl
            = QStringLiteral("assets/images/background/background_thumbnail/%1_thumbnail.png").arg(name);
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
            if (seeded) {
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
        QStringLiteral("backgroundImageKey"), QString::fromLatin1(SelectedBackground::defaultPath));
}

void BackgroundSeeding::loadDefaultImage()
{
    PreferencesStore *store = PreferencesStore::instance();
    const QString key = QStringLiteral("backgroundImageKey");
    const std::optional<QString> stored = store->getString(key);
    // A picture the program does not ship (or a value of another type) would leave every page
    // without its background: the default takes its place, stored as a first start stores it.
    if ((stored && !SelectedBackground::isShipped(*stored)) || (!stored && store->contains(key))) {
        AppLog::print(
            QStringLiteral("The stored background is not one of the program's pictures; the default is used"));
        saveBackgroundImage();
    }
    SelectedBackground::setSelectedBackgroundImagePath(
        store->getString(key).value_or(QString::fromLatin1(SelectedBackground::defaultPath)));
}
