#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The start screen's picture. It is decoded on a worker thread from the moment the program
// starts, while the window and the scene are still being set up, and the start screen takes it
// from the engine's "start" image provider instead of decoding it on the GUI thread before its
// first frame. The provider reads the program's resources only, in the format their names give.
class StartPicture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Gives the engine that asks for the singleton the provider of the start pictures.
    static StartPicture *create(QQmlEngine *engine, QJSEngine *);

    // The picture of the resources ("assets/…") that the start screen shows in that orientation.
    Q_INVOKABLE static QString asset(bool landscape);
    // The address the start screen shows a picture of the resources ("qrc:/…") from; any other
    // address stays as it is.
    Q_INVOKABLE static QUrl source(const QUrl &picture);

    // Begins decoding the picture that a start screen of `size` logical pixels shows at
    // `devicePixelRatio`. A picture decoded ahead that the start screen does not ask for is
    // dropped at its first request.
    static void readAhead(const QSize &size, qreal devicePixelRatio);

private:
    StartPicture() = default;
};
