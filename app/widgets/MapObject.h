#pragma once

#include <QPointF>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// One element pinned on the picture of an `ImageViewport`. `offset` is its place relative to
// the picture's centre: -1 and +1 are the picture's edges on each axis. With a `size` (at zoom
// 1) the element is centred on its place and boxed to size × zoom; without one its top-left
// corner lies on its place and it keeps its own size (the extent of its children).
class MapObject : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QPointF offset READ offset WRITE setOffset NOTIFY offsetChanged)
    Q_PROPERTY(QSizeF size READ pinnedSize WRITE setPinnedSize RESET resetPinnedSize NOTIFY pinnedSizeChanged)

public:
    explicit MapObject(QQuickItem *parent = nullptr);
    ~MapObject() override;

    QPointF offset() const { return _offset; }
    void setOffset(const QPointF &offset);

    // Invalid when the element has no size of its own.
    QSizeF pinnedSize() const { return _size; }
    bool hasPinnedSize() const { return _size.isValid(); }
    void setPinnedSize(const QSizeF &size);
    void resetPinnedSize() { setPinnedSize(QSizeF()); }

    // Places the element in its view; `box` is empty for an element without a size.
    void place(const QPointF &topLeft, const QSizeF &box);

signals:
    void offsetChanged();
    void pinnedSizeChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void fitToChildren();
    void boxChildren();

    QPointF _offset;
    QSizeF _size;
    QSizeF _box;
};
