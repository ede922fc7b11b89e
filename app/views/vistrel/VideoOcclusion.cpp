#include "views/vistrel/VideoOcclusion.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace {
struct Walk
{
    const QQuickItem *item;
    QRectF area;
    // The walk has come past the item: what follows is drawn above it.
    bool passed = false;
};

// The scene draws the children in the order of their z values, equal ones in the order of the
// list, those below 0 before their parent.
QList<QQuickItem *> drawingOrder(const QQuickItem *item)
{
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(
        children.begin(), children.end(), [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    return children;
}

bool coversWithin(const QQuickItem *item, const QRectF &clip, Walk &walk)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return false;
    QRectF inside = clip;
    if (item->clip())
        inside &= item->mapRectToScene(item->clipRect());
    // Nothing of this branch shows, unless it still has to be walked to find the item.
    if (walk.passed && !inside.intersects(walk.area))
        return false;
    const QList<QQuickItem *> children = drawingOrder(item);
    auto child = children.cbegin();
    for (; child != children.cend() && (*child)->z() < 0; ++child) {
        if (coversWithin(*child, inside, walk))
            return true;
    }
    if (item == walk.item) {
        walk.passed = true;
    } else if (walk.passed && item->flags().testFlag(QQuickItem::ItemHasContents)
        && item->mapRectToScene(item->boundingRect()).intersected(inside).intersects(walk.area)) {
        return true;
    }
    for (; child != children.cend(); ++child) {
        if (coversWithin(*child, inside, walk))
            return true;
    }
    return false;
}
} // namespace

bool VideoOcclusion::isCovered(const QQuickItem *item, const QRectF &area)
{
    const QQuickWindow *window = item->window();
    if (!window)
        return false;
    Walk walk{item, area};
    return coversWithin(window->contentItem(), QRectF(QPointF(0, 0), window->size()), walk);
}
