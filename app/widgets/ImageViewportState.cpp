/*
 * Does the pan and zoom arithmetic, without any Qt Quick items. setPicture() and update() set the
 * zoomed size, layout() derives the view size and pan limits from it, and handleDrag() moves the
 * pan within those limits. The coordinate functions read the results, so they are meaningful only
 * after a layout.
 */
#include "widgets/ImageViewportState.h"

#include <QtMath>

void ImageViewportState::setPicture(const QSize &pixels, qreal devicePixelRatio)
{
    _pixels = pixels;
    // A ratio of zero or less is replaced by 1 because it is used as a divisor.
    _devicePixelRatio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    _isImageLoaded = !pixels.isEmpty();
    updateActualImageDimensions();
}

void ImageViewportState::updateActualImageDimensions()
{
    // For example, 2000 pixels at ratio 2 and zoom 1.5 give a length of 1500.
    _actualImageSize
        = QSizeF(_pixels.width() / _devicePixelRatio * _zoom, _pixels.height() / _devicePixelRatio * _zoom);
}

void ImageViewportState::update(qreal zoom)
{
    // A pan of 50 with limit 200 is kept as 0.25; if the next limit is 500, layout() restores it
    // as 125. An axis without room to pan gives 0, the centre.
    const auto share = [](qreal pan, qreal limit) { return limit > 0 ? pan / limit : 0; };
    _pendingRelativeOffset
        = QPointF(share(_centerOffset.x(), _maxHorizontalDelta), share(_centerOffset.y(), _maxVerticalDelta));
    _hasPendingOffset = true;
    _zoom = zoom;
    if (_isImageLoaded)
        updateActualImageDimensions();
}

void ImageViewportState::layout(const QSizeF &offered)
{
    if (!_isImageLoaded) {
        // The pending share is left alone here, so it survives until a picture is loaded.
        _viewSize = QSizeF(0, 0);
        return;
    }
    // A picture 1500 wide in an offered 1000 gives a view of 1000 and a limit of 250 to each side;
    // an unbounded axis takes the picture's full length.
    _viewSize
        = QSizeF(qMin(offered.width(), _actualImageSize.width()), qMin(offered.height(), _actualImageSize.height()));
    _maxHorizontalDelta = qMax<qreal>(0, (_actualImageSize.width() - _viewSize.width()) / 2);
    _maxVerticalDelta = qMax<qreal>(0, (_actualImageSize.height() - _viewSize.height()) / 2);
    if (_hasPendingOffset) {
        _centerOffset
            = QPointF(_pendingRelativeOffset.x() * _maxHorizontalDelta, _pendingRelativeOffset.y() * _maxVerticalDelta);
        _hasPendingOffset = false;
    }
}

ImageViewportState::DragAxis ImageViewportState::dragAxis() const
{
    if (_maxHorizontalDelta > 0 && _maxVerticalDelta > 0)
        return DragAxis::Free;
    // With both limits 0 this answers Vertical, and handleDrag() then rejects any movement.
    return _maxHorizontalDelta > _maxVerticalDelta ? DragAxis::Horizontal : DragAxis::Vertical;
}

bool ImageViewportState::handleDrag(const QPointF &movement)
{
    QPointF step = movement;
    switch (dragAxis()) {
    case DragAxis::Free:
        break;
    case DragAxis::Horizontal:
        step.setY(0);
        break;
    case DragAxis::Vertical:
        step.setX(0);
        break;
    }
    // The pan is subtracted from because the picture follows the pointer: dragging right brings a
    // point further left to the centre.
    const QPointF candidate = _centerOffset - step;
    if (candidate == _centerOffset || qAbs(candidate.x()) > _maxHorizontalDelta
        || qAbs(candidate.y()) > _maxVerticalDelta)
        return false;
    _centerOffset = candidate;
    return true;
}

QRectF ImageViewportState::pictureRect() const
{
    // With view 1000, picture 1500 and pan 250, the left edge lies at -500 and the right edge
    // meets the view's at 1000.
    const QPointF topLeft(_viewSize.width() / 2 - _actualImageSize.width() / 2 - _centerOffset.x(),
        _viewSize.height() / 2 - _actualImageSize.height() / 2 - _centerOffset.y());
    return QRectF(topLeft, _actualImageSize);
}

QPointF ImageViewportState::globalToLocalOffset(const QPointF &offset) const
{
    // Offsets run from -1 to 1 between the picture's edges, with 0 at its centre.
    return QPointF(_actualImageSize.width() / 2 * offset.x() - _centerOffset.x() + _viewSize.width() / 2,
        _actualImageSize.height() / 2 * offset.y() - _centerOffset.y() + _viewSize.height() / 2);
}

QPointF ImageViewportState::localToGlobalOffset(const QPointF &local) const
{
    const auto relative = [](qreal value, qreal half) { return half > 0 ? value / half : 0; };
    return QPointF(relative(local.x() - _viewSize.width() / 2 + _centerOffset.x(), _actualImageSize.width() / 2),
        relative(local.y() - _viewSize.height() / 2 + _centerOffset.y(), _actualImageSize.height() / 2));
}

QRectF ImageViewportState::placeObject(const QPointF &offset, const QSizeF &size) const
{
    const QPointF position = globalToLocalOffset(offset);
    if (!size.isValid())
        return QRectF(position, QSizeF());
    const QSizeF box = size * _zoom;
    // The element is centred on its point: 40 by 20 at zoom 1.5 becomes 60 by 30, shifted by 30
    // and 15.
    return QRectF(position - QPointF(box.width() / 2, box.height() / 2), box);
}
