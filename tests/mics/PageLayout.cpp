#include "PageLayout.h"

#include "VeloranRun.h"
#include "routes/ControllerRegistry.h"
#include "view_models/BaseStationState.h"

#include <QQuickItem>
#include <QTest>

namespace {
bool shows(const QQuickItem *item)
{
    return item && item->isVisible() && item->width() > 0 && item->height() > 0;
}

QQuickItem *findBelow(QQuickItem *item, const QString &objectName)
{
    if (!item)
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findBelow(child, objectName))
            return found;
    }
    return nullptr;
}
} // namespace

PageLayout::PageLayout(const QString &page, const QVariantMap &properties)
    : _harness(std::make_unique<QmlHarness>(VeloranRun::windowSize))
{
    _loaded = _harness->load(page, properties) != nullptr;
}

PageLayout::~PageLayout()
{
    // The page first: its bindings still read its controllers while it goes.
    _harness.reset();
    ControllerRegistry::instance()->clearForTesting();
}

QQuickItem *PageLayout::item(const QString &objectName, const QString &inside)
{
    if (inside.isEmpty())
        return _harness->find(objectName);
    return findBelow(_harness->find(inside), objectName);
}

QQuickItem *PageLayout::waitFor(const QString &objectName, int timeoutMs)
{
    QQuickItem *found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            _harness->settle();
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
    waitFor(inside.isEmpty() ? objectName : inside);
    _harness->settle();
    QQuickItem *found = item(objectName, inside);
    if (!shows(found))
        return {};
    return found->mapRectToScene(QRectF(0, 0, found->width(), found->height())).toRect();
}

QImage PageLayout::picture()
{
    QTest::qWait(800);
    return _harness->grab();
}

void baseStationAnswered(PageLayout &page)
{
    // The check runs once the page has drawn its first frame.
    QTest::qWait(300);
    page.harness().settle();
    BaseStationState::instance()->setIsBaseStationAvailable(true);
    page.harness().settle();
}
