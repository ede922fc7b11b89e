#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <limits>

// The numbers of a zoomable picture view: the zoomed picture's size, the view's size, the pan
// (`centerOffset`, the point of the zoomed picture relative to its centre that lies at the
// view's centre) and its limits. Lengths are logical pixels of the zoomed picture.
class ImageViewportState
{
public:
    enum class DragAxis { Free, Horizontal, Vertical };

    static constexpr qreal unbounded = std::numeric_limits<qreal>::infinity();

    // A decoded picture arrived (its size in pixels, the window's pixel ratio).
    void setPicture(const QSize &pixels, qreal devicePixelRatio);
    // The parent gave new values: the pan is kept as a share of its limits until the next
    // layout, so the same part of the picture stays in the centre across a zoom change.
    void update(qreal zoom);
    // The space the parent offers (`unbounded` on an axis without limit).
    void layout(const QSizeF &offered);
    // One drag step; a step that would leave the limits is dropped whole. True when the pan moved.
    bool handleDrag(const QPointF &movement);

    bool isImageLoaded() const { return _isImageLoaded; }
    qreal zoom() const { return _zoom; }
    QSizeF actualImageSize() const { return _actualImageSize; }
    QSizeF viewSize() const { return _viewSize; }
    QPointF centerOffset() const { return _centerOffset; }
    qreal maxHorizontalDelta() const { return _maxHorizontalDelta; }
    qreal maxVerticalDelta() const { return _maxVerticalDelta; }
    DragAxis dragAxis() const;

    // Where the zoomed picture lies in the view.
    QRectF pictureRect() const;
    // A picture-relative offset as a point of the view, and back.
    QPointF globalToLocalOffset(const QPointF &offset) const;
    QPointF localToGlobalOffset(const QPointF &local) const;
    // The rectangle of a pinned element; an invalid `size` keeps the element's own size (the
    // result's size is then empty).
    QRectF placeObject(const QPointF &offset, const QSizeF &size) const;

private:
    void updateActualImageDimensions();

    qreal _zoom = 1;
    QSize _pixels;
    qreal _devicePixelRatio = 1;
    bool _isImageLoaded = false;
    QSizeF _actualImageSize{0, 0};
    QSizeF _viewSize{0, 0};
    QPointF _centerOffset;
    qreal _maxHorizontalDelta = 0;
    qreal _maxVerticalDelta = 0;
    QPointF _pendingRelativeOffset;
    bool _hasPendingOffset = false;
};
