/*
 * Keeps the chosen background as an asset path and derives thumbnail paths and resource addresses
 * from it. One fixed list decides which paths are accepted, and the setter checks against it
 * before it stores. QML follows the choice through changed().
 */
#include "utilities/SelectedBackground.h"

#include <QFileInfo>

SelectedBackground *SelectedBackground::instance()
{
    static SelectedBackground *holder = new SelectedBackground;
    return holder;
}

QStringList SelectedBackground::shippedPaths()
{
    static const QStringList paths = [] {
        QStringList list;
        for (const char *name :
            {"appbackground_BlueCircles", "appbackground_QuellixGradient", "appbackground_Beach_Blurred",
                "appbackground_DrkBlueSwirl", "appbackground_BlueGreenForest", "appbackground_City_Blurred",
                "appbackground_Purple", "appbackground_RoadThruTreesBlur", "appbackground_Blue_Green_Vineyard"})
            list.append(QStringLiteral("assets/images/background/%1.png").arg(QLatin1String(name)));
        return list;
    }();
    return paths;
}

// Compares the whole string, case included, so a path that already carries the "qrc:/" prefix is
// not found.
bool SelectedBackground::isShipped(const QString &path)
{
    return shippedPaths().contains(path);
}

QString SelectedBackground::thumbnailPath(const QString &path)
{
    // Drops the folder and the last suffix: "assets/images/background/appbackground_Purple.png"
    // gives "appbackground_Purple_thumbnail.png" in the thumbnail folder.
    return QStringLiteral("assets/images/background/background_thumbnail/%1_thumbnail.png")
        .arg(QFileInfo(path).completeBaseName());
}

QStringList SelectedBackground::shippedThumbnails()
{
    QStringList thumbnails;
    for (const QString &path : shippedPaths())
        thumbnails.append(thumbnailPath(path));
    return thumbnails;
}

void SelectedBackground::setSelectedBackgroundImagePath(const QString &path)
{
    // The fallback comes before the comparison, so an unknown path emits nothing while the default
    // is already selected.
    const QString shown = isShipped(path) ? path : QString::fromLatin1(defaultPath);
    if (instance()->_path == shown)
        return;
    instance()->_path = shown;
    emit instance()->changed();
}

QString SelectedBackground::assetUrl(const QString &assetPath)
{
    return QStringLiteral("qrc:/") + assetPath;
}
