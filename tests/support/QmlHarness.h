#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// Loads the application's QML into an offscreen window for a test: an engine with the Veloran
// module, a window of a given size with the message bar over its content, and the screen
// metrics and theme set up as the application's root does. Items are found by objectName and
// clicked through the window, as a user would.
class QmlHarness
{
public:
    explicit QmlHarness(const QSize &windowSize = QSize(1280, 800));
    ~QmlHarness();

    QmlHarness(const QmlHarness &) = delete;
    QmlHarness &operator=(const QmlHarness &) = delete;

    QQmlEngine &engine() { return *_engine; }
    QQuickWindow *window() const { return _window.get(); }
    QObject *root() const { return _root; }
    QQuickItem *rootItem() const { return qobject_cast<QQuickItem *>(_root); }

    // Whether a load lets events, bindings and a frame run before it returns. A test of what a
    // page shows before its first event (a timer of its own that may already be due on a loaded
    // machine) looks at it unsettled.
    enum class Settling { Settled, Unsettled };

    // A file of the module by its path ("widgets/HelpDialog.qml"), made with the properties.
    // An item fills the window; a popup gets the window as its parent. Null (and the errors in
    // errors()) when it does not load.
    QObject *load(const QString &modulePath, const QVariantMap &properties = {}, Settling settling = Settling::Settled);
    // QML source text; it imports what it needs (usually QtQuick and Veloran).
    QObject *loadInline(const QByteArray &source, const QVariantMap &properties = {});

    void resize(const QSize &size);

    // The first object with that name: in the window's items (popups included) or the root's
    // children. Null when there is none.
    QObject *findObject(const QString &objectName) const;
    QQuickItem *find(const QString &objectName) const { return qobject_cast<QQuickItem *>(findObject(objectName)); }
    // The first item of that name in the item's tree (the item itself included); null when none.
    static QQuickItem *findIn(QQuickItem *item, const QString &objectName);
    // Where an item lies in the window, to press it there from outside; a null point and an empty
    // rectangle for no item.
    static QPointF sceneCentre(const QQuickItem *item);
    static QRect sceneRect(const QQuickItem *item);

    // Pointer input on the window at a point of the item (its centre by default).
    void click(QQuickItem *item, QPointF at = QPointF(-1, -1));
    void doubleClick(QQuickItem *item, QPointF at = QPointF(-1, -1));
    void longPress(QQuickItem *item, int milliseconds = 900);
    void drag(QQuickItem *item, QPointF from, QPointF to, int steps = 8);
    // Moves the pointer over a point of the item without pressing.
    void hover(QQuickItem *item, QPointF at);

    // Lets bindings, polish and a frame run.
    void settle();
    QImage grab();
    // Runs until the window has every picture loaded and draws the same in a few looks a moment
    // apart (transitions over, spinners gone or all that moves, the first answers in), or the
    // scaled deadline has passed; false then. The last look's picture in `picture` when given.
    bool waitUntilSteady(int timeoutMs = 10000, QImage *picture = nullptr);
    // With VELORAN_TEST_SHOTS naming a folder, keeps the window's picture there as <name>.png,
    // after the page's animations had `animationsMs` to end; otherwise nothing.
    void saveShot(const QString &name, int animationsMs = 0);

    // Errors from loading and warnings the engine reported since the harness was made.
    QStringList errors() const { return _errors; }

private:
    QObject *create(class QQmlComponent &component, const QVariantMap &properties, Settling settling);
    QPointF scenePoint(QQuickItem *item, QPointF at) const;

    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
    QPointer<QObject> _root;
    QPointer<QObject> _snackBarHost;
    QStringList _errors;
};
