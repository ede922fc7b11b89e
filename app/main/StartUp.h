#pragma once

#include <QFuture>
#include <QList>
#include <QObject>

class QQmlComponent;
class QQuickView;

// The application's start, step by step: the window's size and place, the video library, the
// seeding of the local store, the crash reporter with its error handlers, and the root object.
class StartUp : public QObject
{
    Q_OBJECT

public:
    explicit StartUp(QQuickView *view, QObject *parent = nullptr);

    void run();

    // The window options the desktop window manager applies.
    static struct WindowOptions windowOptions();
    // The first start's rows of the local database (the background pictures, then the camera
    // presets); each future ends once its seed has run or failed.
    static QList<QFuture<void>> seedDatabase();

signals:
    // The root object runs (the first route is opened).
    void rootObjectStarted();

private:
    void afterFirstWait();
    void runRootObject();

    QQuickView *_view;
    // The first pages' files, loading from the start when a sign-in is stored.
    QList<QQmlComponent *> _filesAhead;
};
