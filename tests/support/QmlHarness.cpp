/*
 * Runs the application's QML in a real QQuickWindow so that a test can drive and photograph it.
 * Process-wide preparation happens with the first harness; then the engine, the window, the
 * metrics and the message bar are set up in that order. Both load functions end in create(), which
 * replaces the previous root, ties the new one to the window and gathers its errors in the list
 * the engine's warnings also go to. Input methods turn a point of an item into window coordinates,
 * send mouse events to the window and then settle, so a test can look at the result as soon as
 * they return.
 */
#include "QmlHarness.h"

#include "PictureCompare.h"
#include "TestTimeouts.h"
#include "utilities/SizeConfig.h"
#include "widgets/AppTheme.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlError>
#include <QSGRendererInterface>
#include <QTest>

#include <algorithm>

// Qt's QML tooling generates this function for the module named Veloran; no header declares it
// here, hence the extern.
extern void qml_register_types_Veloran();

namespace {
void prepareProcess()
{
    // Runs once per process, however many harnesses are made. It needs an existing
    // QGuiApplication, since the platform name is empty without one, and it must come before the
    // first QQuickWindow because the graphics API cannot be changed once a scene graph is running.
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // The offscreen platform has no GPU: render with Qt Quick's software renderer.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    qml_register_types_Veloran();
    AppTheme::install();
}

// An empty list adds nothing, so callers hand over component.errors() without asking whether the
// load failed.
void collect(QStringList &errors, const QList<QQmlError> &list)
{
    for (const QQmlError &error : list)
        errors.append(error.toString());
}

// Depth first, a parent before its children, so of two items with the same name the one met first
// on that walk wins. It follows childItems(), the visual tree, and so misses objects that are not
// items.
QObject *findIn(QQuickItem *item, const QString &objectName)
{
    if (!item)
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QObject *found = findIn(child, objectName))
            return found;
    }
    return nullptr;
}

// Whether an image of the item's tree (the item itself included) is still loading its source.
bool isLoadingPictures(const QQuickItem *item)
{
    // QQuickImageBase::Loading
    constexpr int loading = 2;
    // The class is matched by name and its status read as a property, which needs none of Qt's
    // private headers; types derived from it, such as Image, match too.
    if (item->inherits("QQuickImageBase") && item->property("status").toInt() == loading)
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(), isLoadingPictures);
}

// Steady: this many looks in a row, this far apart, each within this mean distance per pixel and
// channel of the one before; a small spinner turning stays below it.
constexpr int steadyLooks = 3;
// Three agreeing looks at this spacing mean at least 300 ms of calm, plus the settling inside each
// grab.
constexpr int steadyLookMs = 100;
constexpr double steadyDistance = 0.5;
} // namespace

QmlHarness::QmlHarness(const QSize &windowSize)
{
    prepareProcess();
    _engine = std::make_unique<QQmlEngine>();
    // Lets "import Veloran" resolve to the module's directory in the resources, qrc:/Veloran.
    _engine->addImportPath(QStringLiteral("qrc:/"));
    // Connected before any QML is loaded, so warnings from the message bar's creation are kept as
    // well.
    QObject::connect(_engine.get(), &QQmlEngine::warnings, _engine.get(),
        [this](const QList<QQmlError> &warnings) { collect(_errors, warnings); });

    _window = std::make_unique<QQuickWindow>();
    _window->resize(windowSize);
    _window->setColor(QColor(0x1d, 0x3a, 0x5c));
    _window->show();
    // A failure is only noted: construction goes on, and the test learns of it from errors().
    if (!QTest::qWaitForWindowExposed(_window.get()))
        _errors.append(QStringLiteral("the test window was not exposed"));
    // Done before the first QML object is created, so the metrics are in place when bindings are
    // first evaluated.
    SizeConfig::instance()->init(_window->contentItem());

    QQmlComponent host(_engine.get(), QUrl(QStringLiteral("qrc:/Veloran/utilities/SnackBarHost.qml")));
    _snackBarHost
        = host.createWithInitialProperties({{QStringLiteral("parent"), QVariant::fromValue(_window->contentItem())}});
    collect(_errors, host.errors());
}

QmlHarness::~QmlHarness()
{
    // QML objects go before the window they are shown in and the engine they run on. Resetting the
    // engine here, not in the implicit member destruction, matters too: _errors is declared last
    // and would be destroyed first, while the engine's warning handler still appends to it. Both
    // QPointers read null if their object is already gone, and deleting null does nothing.
    delete _root;
    delete _snackBarHost;
    _window.reset();
    _engine.reset();
}

QObject *QmlHarness::load(const QString &modulePath, const QVariantMap &properties, Settling settling)
{
    QQmlComponent component(_engine.get(), QUrl(QStringLiteral("qrc:/Veloran/") + modulePath));
    return create(component, properties, settling);
}

QObject *QmlHarness::loadInline(const QByteArray &source, const QVariantMap &properties)
{
    QQmlComponent component(_engine.get());
    // The text is compiled from memory; the URL only serves as the base for relative names and as
    // the place shown in error messages.
    component.setData(source, QUrl(QStringLiteral("qrc:/harness/Inline.qml")));
    return create(component, properties, Settling::Settled);
}

QObject *QmlHarness::create(QQmlComponent &component, const QVariantMap &properties, Settling settling)
{
    // The old root goes first, so its items cannot be found by name in place of the new ones. When
    // the creation below fails, root() therefore stays null.
    delete _root;
    QVariantMap initial = properties;
    QObject *object = component.beginCreate(_engine->rootContext());
    if (!object) {
        collect(_errors, component.errors());
        return nullptr;
    }
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        // Parent and size are set between beginCreate() and completeCreate(), so
        // Component.onCompleted handlers already see the item in the window at full size.
        item->setParentItem(_window->contentItem());
        item->setSize(_window->size());
        // As the program's view does, the root follows the window when it is resized.
        QObject::connect(_window.get(), &QWindow::widthChanged, item, [item](int width) { item->setWidth(width); });
        QObject::connect(_window.get(), &QWindow::heightChanged, item, [item](int height) { item->setHeight(height); });
    } else if (object->inherits("QQuickPopup")) {
        // A popup is no QQuickItem, so it gets its place through its parent property. The insert
        // replaces a "parent" the caller passed.
        initial.insert(QStringLiteral("parent"), QVariant::fromValue(_window->contentItem()));
    }
    // Has to lie between beginCreate() and completeCreate(): the values then count as initial
    // ones, which also satisfies required properties.
    component.setInitialProperties(object, initial);
    component.completeCreate();
    collect(_errors, component.errors());
    _root = object;
    // Unsettled returns before the event loop has run, so timers and queued calls of the new
    // object have not fired yet.
    if (settling == Settling::Settled)
        settle();
    return object;
}

void QmlHarness::resize(const QSize &size)
{
    _window->resize(size);
    // Sized directly, without relying on the window's size signals having arrived. A popup root
    // has no item and is left alone.
    if (QQuickItem *item = rootItem())
        item->setSize(size);
    settle();
}

QObject *QmlHarness::findObject(const QString &objectName) const
{
    if (QObject *found = findIn(_window->contentItem(), objectName))
        return found;
    // The fallback searches the QObject tree, which reaches what the visual tree lacks, such as
    // timers or the content of a popup that is not open.
    return _root ? _root->findChild<QObject *>(objectName) : nullptr;
}

QQuickItem *QmlHarness::findIn(QQuickItem *item, const QString &objectName)
{
    // The leading :: picks the free function above; without it the name would mean this method and
    // recurse without end.
    return qobject_cast<QQuickItem *>(::findIn(item, objectName));
}

QPointF QmlHarness::sceneCentre(const QQuickItem *item)
{
    return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)) : QPointF();
}

QRect QmlHarness::sceneRect(const QQuickItem *item)
{
    // Rounds outwards to whole pixels: x 10.4 with width 20.2 ends at 30.6 and becomes x 10, width
    // 21.
    return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect() : QRect();
}

QPointF QmlHarness::scenePoint(QQuickItem *item, QPointF at) const
{
    // One negative coordinate is enough to mean the centre: the default (-1, -1) on a 200 by 40
    // item gives (100, 20). The item must not be null.
    if (at.x() < 0 || at.y() < 0)
        at = QPointF(item->width() / 2, item->height() / 2);
    return item->mapToScene(at);
}

void QmlHarness::click(QQuickItem *item, QPointF at)
{
    QTest::mouseClick(_window.get(), Qt::LeftButton, {}, scenePoint(item, at).toPoint());
    settle();
}

void QmlHarness::doubleClick(QQuickItem *item, QPointF at)
{
    // Computed once, so the second press lands on the same spot even if the first click moved the
    // item.
    const QPoint point = scenePoint(item, at).toPoint();
    QTest::mouseClick(_window.get(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(_window.get(), Qt::LeftButton, {}, point);
    settle();
}

void QmlHarness::longPress(QQuickItem *item, int milliseconds)
{
    const QPoint point = scenePoint(item, {}).toPoint();
    QTest::mousePress(_window.get(), Qt::LeftButton, {}, point);
    // qWait() keeps the event loop running, so a hold timer can fire while the button is still
    // down.
    QTest::qWait(milliseconds);
    // A wait that a loaded machine ended late returns without running the timers that came due
    // meanwhile (the hold's own among them): they run before the release, as they would have.
    QCoreApplication::processEvents();
    QTest::mouseRelease(_window.get(), Qt::LeftButton, {}, point);
    settle();
}

void QmlHarness::drag(QQuickItem *item, QPointF from, QPointF to, int steps)
{
    // Both ends are mapped before the press: an item that moves along with the drag would
    // otherwise shift the path under the pointer.
    const QPointF start = item->mapToScene(from);
    const QPointF end = item->mapToScene(to);
    QTest::mousePress(_window.get(), Qt::LeftButton, {}, start.toPoint());
    for (int step = 1; step <= steps; ++step) {
        // Evenly spaced, ending exactly on the target: 80 pixels in 8 steps gives 10, 20 and so on
        // to 80. The moves in between let a drag threshold be crossed as with a hand-held pointer.
        const QPointF point = start + (end - start) * step / steps;
        QTest::mouseMove(_window.get(), point.toPoint(), 5);
    }
    QTest::mouseRelease(_window.get(), Qt::LeftButton, {}, end.toPoint(), 5);
    settle();
}

void QmlHarness::hover(QQuickItem *item, QPointF at)
{
    QTest::mouseMove(_window.get(), scenePoint(item, at).toPoint());
    settle();
}

void QmlHarness::settle()
{
    // More than one round, because handling one batch of events can post the next; each short wait
    // also gives due timers and a frame their turn.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
}

QImage QmlHarness::grab()
{
    settle();
    return _window->grabWindow();
}

bool QmlHarness::waitUntilSteady(int timeoutMs, QImage *picture)
{
    QImage last = grab();
    int agreeing = 0;
    const bool steady = TestTimeouts::waitFor(
        [&] {
            QTest::qWait(steadyLookMs);
            const QImage now = grab();
            const bool same = PictureCompare::distance(now, last) < steadyDistance;
            // A difference or a picture still loading starts the count afresh: after agree, agree,
            // differ, three more agreeing looks are needed. Each look is compared with the one
            // just before, not with the first.
            agreeing = same && !isLoadingPictures(_window->contentItem()) ? agreeing + 1 : 0;
            last = now;
            return agreeing >= steadyLooks;
        },
        timeoutMs);
    // Filled in after a timeout too, so a failed test can still show what the window looked like.
    if (picture)
        *picture = last;
    return steady;
}

void QmlHarness::saveShot(const QString &name, int animationsMs)
{
    const QString folder = qEnvironmentVariable("VELORAN_TEST_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    settle();
    // A picture for a person to look at, not a check: the pause only lets transitions end.
    if (animationsMs > 0)
        QTest::qWait(animationsMs);
    // Spaces are replaced in the file name only: "Help page" becomes Help_page.png, while the
    // folder keeps its spelling.
    QString file = name + QStringLiteral(".png");
    grab().save(QDir(folder).filePath(file.replace(QLatin1Char(' '), QLatin1Char('_'))));
}
