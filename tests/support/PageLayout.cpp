/*
 * Loads a page in a QmlHarness and reports where its items are and how it looks. Positions rest on
 * polling: waitFor() settles the page and looks an item up again until it shows, rectOf() then
 * maps it to the window, and centreOf() takes the middle of that.
 */
#include "PageLayout.h"

#include "TestTimeouts.h"
#include "routes/ControllerRegistry.h"
#include "view_models/MicEventStore.h"
#include "view_models/base_station/documents/DocumentRun.h"

#include <QQuickItem>
#include <QTest>

namespace {
bool shows(const QQuickItem *item)
{
    return item && item->isVisible() && item->width() > 0 && item->height() > 0;
}
} // namespace

PageLayout::PageLayout(const QString &page, const QSize &size, const QVariantMap &properties)
    : _harness(std::make_unique<QmlHarness>(size))
{
    _loaded = _harness->load(page, properties) != nullptr;
}

PageLayout::~PageLayout()
{
    // The page first: its bindings still read its controllers while it goes.
    _harness.reset();
    // The registry is reached through a process-wide instance and outlives this object, so it is
    // emptied by hand.
    ControllerRegistry::instance()->clearForTesting();
}

QQuickItem *PageLayout::item(const QString &objectName, const QString &inside)
{
    if (inside.isEmpty())
        return _harness->find(objectName);
    // The container narrows the search, so a name used more than once on the page can be told
    // apart.
    return QmlHarness::findIn(_harness->find(inside), objectName);
}

QQuickItem *PageLayout::waitFor(const QString &objectName, int timeoutMs)
{
    QQuickItem *found = nullptr;
    (void)TestTimeouts::waitFor(
        [&] {
            _harness->settle();
            // Looked up anew in each round, since the page may create or replace the item while it
            // settles.
            found = _harness->find(objectName);
            return shows(found);
        },
        timeoutMs);
    return shows(found) ? found : nullptr;
}

QPointF PageLayout::centreOf(const QString &objectName, const QString &inside)
{
    const QRect rect = rectOf(objectName, inside);
    return rect.isEmpty() ? QPointF(-1, -1) : QRectF(rect).center();
}

QRect PageLayout::rectOf(const QString &objectName, const QString &inside)
{
    // With a container given, the wait is for the container; the item inside gets one more
    // settling and is then looked up once.
    waitFor(inside.isEmpty() ? objectName : inside);
    _harness->settle();
    QQuickItem *found = item(objectName, inside);
    if (!shows(found))
        return {};
    return found->mapRectToScene(QRectF(0, 0, found->width(), found->height())).toRect();
}

QImage PageLayout::picture()
{
    // The page's documents are in (their runs belong to the device state, not to the page), and
    // it draws them.
    if (!TestTimeouts::waitFor(
            [] { return MicEventStore::instance()->findChildren<DocumentRun *>().isEmpty(); }, 10'000))
        qWarning("PageLayout: the page's document fetches did not end");
    QImage steady;
    if (!_harness->waitUntilSteady(10'000, &steady))
        qWarning("PageLayout: the page did not settle; its last picture stands");
    return steady;
}
