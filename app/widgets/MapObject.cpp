/*
 * Keeps an item's size in step with its children or with the box last given to place(). With an
 * empty box the item takes its children's extent; otherwise the children are moved to its origin
 * and stretched to its size. Changes to the children or the geometry rerun these steps. Setting
 * the offset or pinned size only stores and announces it.
 */
#include "widgets/MapObject.h"

MapObject::MapObject(QQuickItem *parent) : QQuickItem(parent)
{
    connect(this, &QQuickItem::childrenRectChanged, this, &MapObject::fitToChildren);
}

// The item base reports its children leaving after this part is gone.
MapObject::~MapObject()
{
    disconnect(this, &QQuickItem::childrenRectChanged, this, &MapObject::fitToChildren);
}

void MapObject::setOffset(const QPointF &offset)
{
    if (offset == _offset)
        return;
    _offset = offset;
    emit offsetChanged();
}

void MapObject::setPinnedSize(const QSizeF &size)
{
    if (size == _size)
        return;
    _size = size;
    emit pinnedSizeChanged();
}

void MapObject::place(const QPointF &topLeft, const QSizeF &box)
{
    _box = box;
    setPosition(topLeft);
    if (box.isEmpty())
        fitToChildren();
    else
        setSize(box);
    // Needed even after setSize(): if the box equals the item's current size, geometryChange() has
    // no size change to act on and the children would stay unboxed.
    boxChildren();
}

void MapObject::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange) {
        boxChildren();
        fitToChildren();
    }
}

void MapObject::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        boxChildren();
}

void MapObject::fitToChildren()
{
    const QRectF extent = childrenRect();
    // Measured from the item's origin, not from the children's left edge: a child at x 10 with
    // width 30 gives 40.
    const QSizeF natural(qMax<qreal>(0, extent.right()), qMax<qreal>(0, extent.bottom()));
    setImplicitSize(natural.width(), natural.height());
    if (_box.isEmpty())
        setSize(natural);
}

// A sized element's children take its whole box.
void MapObject::boxChildren()
{
    if (_box.isEmpty())
        return;
    const QList<QQuickItem *> children = childItems();
    for (QQuickItem *child : children) {
        child->setPosition(QPointF(0, 0));
        child->setSize(size());
    }
}
