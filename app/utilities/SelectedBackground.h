#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The process-wide asset path of the chosen background picture (`selectedBackgroundImagePath`).
// It only ever names a picture the program ships: any other path (a stored value from another
// version, an edited one) gives the default picture, which every page can draw.
class SelectedBackground : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString selectedBackgroundImagePath READ selectedBackgroundImagePath NOTIFY changed)
    Q_PROPERTY(QString defaultBackgroundImagePath READ defaultBackgroundImagePath CONSTANT)

public:
    static constexpr const char *defaultPath = "assets/images/background/appbackground_BlueCircles.png";

    // The background pictures the program ships, in the order the chooser offers them.
    static QStringList shippedPaths();
    static bool isShipped(const QString &path);
    // The thumbnail the program ships beside a picture's path.
    static QString thumbnailPath(const QString &path);
    static QStringList shippedThumbnails();

    static SelectedBackground *instance();
    static SelectedBackground *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    static QString selectedBackgroundImagePath() { return instance()->_path; }
    static QString defaultBackgroundImagePath() { return QString::fromLatin1(defaultPath); }
    static void setSelectedBackgroundImagePath(const QString &path);

    // "assets/…" → the picture's address inside the application's resources.
    Q_INVOKABLE static QString assetUrl(const QString &assetPath);

signals:
    void changed();

private:
    SelectedBackground() = default;
    QString _path = QString::fromLatin1(defaultPath);
};
