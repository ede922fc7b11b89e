#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The process-wide asset path of the chosen background picture (`selectedBackgroundImagePath`).
class SelectedBackground : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString selectedBackgroundImagePath READ selectedBackgroundImagePath NOTIFY changed)

public:
    static constexpr const char *defaultPath = "assets/images/background/appbackground_BlueCircles.png";

    static SelectedBackground *instance();
    static SelectedBackground *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    static QString selectedBackgroundImagePath() { return instance()->_path; }
    static void setSelectedBackgroundImagePath(const QString &path);

    // "assets/…" → the picture's address inside the application's resources.
    Q_INVOKABLE static QString assetUrl(const QString &assetPath);

signals:
    void changed();

private:
    SelectedBackground() = default;
    QString _path = QString::fromLatin1(defaultPath);
};
