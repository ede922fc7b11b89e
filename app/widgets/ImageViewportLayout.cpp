/*
 * Connects the viewport arithmetic held in _state to Qt Quick. The setters drop unchanged values,
 * and most of the others end in relayout(), which recomputes sizes and limits, publishes the
 * implicit size, moves the pinned elements and then emits geometryChanged. Drags take a shorter
 * path that changes only the pan. Elements are collected in _declared while the item is being
 * built and move to _taken once, on completion.
 */
#include "widgets/ImageViewportLayout.h"

#include <QQuickWindow>

ImageViewportLayout::ImageViewportLayout(QQuickItem *parent) : QQuickItem(parent) { }

void ImageViewportLayout::setZoom(qreal zoom)
{
    if (zoom == _state.zoom())
        return;
    // Must come before relayout(): it derives the pan share from the old limits, which the layout
    // then overwrites.
    _state.update(zoom);
    emit zoomChanged();
    relayout();
}

void ImageViewportLayout::setImage(const QUrl &image)
{
    if (image == _image)
        return;
    _image = image;
    // A new source is a rebuild by the parent: the pan share is kept for the new picture.
    _state.update(_state.zoom());
    emit imageChanged();
}

void ImageViewportLayout::setPictureSize(const QSize &size)
{
    if (size == _pictureSize)
        return;
    _pictureSize = size;
    emit pictureSizeChanged();
    takePicture();
}

void ImageViewportLayout::setAvailableWidth(qreal width)
{
    if (width == _available.width())
        return;
    _available.setWidth(width);
    emit availableSizeChanged();
    relayout();
}

void ImageViewportLayout::setAvailableHeight(qreal height)
{
    if (height == _available.height())
        return;
    _available.setHeight(height);
    emit availableSizeChanged();
    relayout();
}

qreal ImageViewportLayout::devicePixelRatio() const
{
    // Outside a window the ratio is 1; itemChange() takes the picture again once the item enters a
    // scene.
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

void ImageViewportLayout::takePicture()
{
    _state.setPicture(_pictureSize, devicePixelRatio());
    relayout();
}

void ImageViewportLayout::handleDrag(qreal dx, qreal dy)
{
    if (_state.handleDrag(QPointF(dx, dy))) {
        // A drag leaves the sizes and limits as they were, so placing the elements is enough and
        // no layout is needed.
        placeObjects();
        emit geometryChanged();
    }
}

void ImageViewportLayout::relayout()
{
    _state.layout(_available);
    setImplicitSize(_state.viewSize().width(), _state.viewSize().height());
    placeObjects();
    emit geometryChanged();
}

void ImageViewportLayout::placeObjects()
{
    for (const QPointer<MapObject> &object : std::as_const(_taken)) {
        // The QPointer turns null when an element is destroyed elsewhere, so such entries are
        // passed over.
        if (!object)
            continue;
        object->setVisible(_state.isImageLoaded());
        const QRectF place = _state.placeObject(object->offset(), object->pinnedSize());
        object->place(place.topLeft(), place.size());
    }
}

void ImageViewportLayout::componentComplete()
{
    QQuickItem::componentComplete();
    // The elements of the first build stay; a later list from the parent is not taken.
    for (MapObject *object : std::as_const(_declared)) {
        // Places are computed in this item's coordinates, so the element has to be its visual
        // child.
        object->setParentItem(this);
        connect(object, &MapObject::offsetChanged, this, &ImageViewportLayout::placeObjects);
        connect(object, &MapObject::pinnedSizeChanged, this, &ImageViewportLayout::placeObjects);
        _taken.append(object);
    }
    // Earlier layouts found _taken empty; this one gives the elements their first place.
    relayout();
}

void ImageViewportLayout::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // The logical picture size depends on the pixel ratio, so either change means computing it
    // again from the same pixels.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        takePicture();
}

QQmlListProperty<MapObject> ImageViewportLayout::objects()
{
    return QQmlListProperty<MapObject>(this, nullptr, &appendObject, &objectCount, &objectAt, &clearObjects);
}

void ImageViewportLayout::appendObject(QQmlListProperty<MapObject> *list, MapObject *object)
{
    if (object)
        static_cast<ImageViewportLayout *>(list->object)->_declared.append(object);
}

qsizetype ImageViewportLayout::objectCount(QQmlListProperty<MapObject> *list)
{
    return static_cast<ImageViewportLayout *>(list->object)->_declared.size();
}

MapObject *ImageViewportLayout::objectAt(QQmlListProperty<MapObject> *list, qsizetype index)
{
    return static_cast<ImageViewportLayout *>(list->object)->_declared.value(index);
}

void ImageViewportLayout::clearObjects(QQmlListProperty<MapObject> *list)
{
    // Elements already in _taken stay parented and placed.
    static_cast<ImageViewportLayout *>(list->object)->_declared.clear();
}
