#include "main/BackgroundSeeding.h"

#include "database/DatabaseHelper.h"
#include "main/SeedingFailure.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SelectedBackground.h"

#include <QCoreApplication>

QList<BackgroundImageModel> BackgroundSeeding::seedRows()
{
    static const char *const names[] = {
        "appbackground_BlueCircles",
        "appbackground_QuellixGradient",
        "appbackground_Beach_Blurred",
        "appbackground_DrkBlueSwirl",
        "appbackground_BlueGreenForest",
        "appbackground_City_Blurred",
        "appbackground_Purple",
        "appbackground_RoadThruTreesBlur",
        "appbackground_Blue_Green_Vineyard",
    };
    QList<BackgroundImageModel> rows;
    for (const char *name : names) {
        BackgroundImageModel row;
        row.imageUrl = QStringLiteral("assets/images/background/%1.png").arg(QLatin1String(name));
        row.thumbnailImageUrl
            = QStringLiteral("assets/images/background/background_thumbnail/%1_thumbnail.png").arg(QLatin1String(name));
        row.isCheck = rows.isEmpty() ? 1 : 0;
        rows.append(row);
    }
    return rows;
}

QFuture<void> BackgroundSeeding::generateBackgroundImageDatabase()
{
    return DatabaseHelper::instance()
        ->seedBackgroundImages(seedRows())
        .then(QCoreApplication::instance(),
            [](bool seeded) {
                if (seeded)
                    saveBackgroundImage();
            })
        .onFailed(QCoreApplication::instance(), [](const std::exception &error) {
            SeedingFailure::report(QStringLiteral("backgroundImages"), error);
        });
}

void BackgroundSeeding::saveBackgroundImage()
{
    PreferencesStore::instance()->setString(
        QStringLiteral("backgroundImageKey"), QString::fromLatin1(SelectedBackground::defaultPath));
}

void BackgroundSeeding::loadDefaultImage()
{
    const QString path = PreferencesStore::instance()
                             ->getString(QStringLiteral("backgroundImageKey"))
                             .value_or(QString::fromLatin1(SelectedBackground::defaultPath));
    SelectedBackground::setSelectedBackgroundImagePath(path);
}
