#pragma once

#include "widgets/ImageViewportState.h"
#include "widgets/MapObject.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The geometry of `ImageViewport`: sizes its view to the zoomed picture within the offered
// space, tells the picture where to lie for the current pan, pans on drags and keeps the pinned
// elements on their picture coordinates. The elements are the ones of its first build.
class ImageViewportLayout : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
    Q_PROPERTY(QUrl image READ image WRITE setImage NOTIFY imageChanged)
    // The decoded picture's size in pixels; empty until it has arrived.
    Q_PROPERTY(QSize pictureSize READ pictureSize WRITE setPictureSize NOTIFY pictureSizeChanged)
    Q_PROPERTY(qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableSizeChanged)
    Q_PROPERTY(qreal availableHeight READ availableHeight WRITE setAvailableHeight NOTIFY availableSizeChanged)
    Q_PROPERTY(QQmlListProperty<MapObject> objects READ objects)
    Q_PROPERTY(bool isImageLoaded READ isImageLoaded NOTIFY geometryChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize NOTIFY geometryChanged)
    Q_PROPERTY(QRectF pictureRect READ pictureRect NOTIFY geometryChanged)
    Q_PROPERTY(QPointF centerOffset READ centerOffset NOTIFY geometryChanged)
    Q_PROPERTY(qreal maxHorizontalDelta READ maxHorizontalDelta NOTIFY geometryChanged)
    Q_PROPERTY(qreal maxVerticalDelta READ maxVerticalDelta NOTIFY geometryChanged)
    Q_PROPERTY(bool dragsHorizontally READ dragsHorizontally NOTIFY geometryChanged)
    Q_PROPERTY(bool dragsVertically READ dragsVertically NOTIFY geometryChanged)

public:
    explicit ImageViewportLayout(QQuickItem *parent = nullptr);

    qreal zoom() const { return _state.zoom(); }
    void setZoom(qreal zoom);
    QUrl image() const { return _image; }
    void setImage(const QUrl &image);
    QSize pictureSize() const { return _pictureSize; }
    void setPictureSize(const QSize &size);
    qreal availableWidth() const { return _available.width(); }
    void setAvailableWidth(qreal width);
    qreal availableHeight() const { return _available.height(); }
    void setAvailableHeight(qreal height);
    QQmlListProperty<MapObject> objects();

    bool isImageLoaded() const { return _state.isImageLoaded(); }
    QSizeF viewSize() const { return _state.viewSize(); }
    QRectF pictureRect() const { return _state.pictureRect(); }
    QPointF centerOffset() const { return _state.centerOffset(); }
    qreal maxHorizontalDelta() const { return _state.maxHorizontalDelta(); }
    qreal maxVerticalDelta() const { return _state.maxVerticalDelta(); }
    bool dragsHorizontally() const { return _state.dragAxis() != ImageViewportState::DragAxis::Vertical; }
    bool dragsVertically() const { return _state.dragAxis() != ImageViewportState::DragAxis::Horizontal; }

    // One drag step by the pointer's movement since the last step.
    Q_INVOKABLE void handleDrag(qreal dx, qreal dy);
    // A point of the view in picture-relative coordinates.
    Q_INVOKABLE QPointF localToGlobalOffset(const QPointF &local) const { return _state.localToGlobalOffset(local); }

signals:
    void zoomChanged();
    void imageChanged();
    void pictureSizeChanged();
    void availableSizeChanged();
    void geometryChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    static void appendObject(QQmlListProperty<MapObject> *list, MapObject *object);
    static qsizetype objectCount(QQmlListProperty<MapObject> *list);
    static MapObject *objectAt(QQmlListProperty<MapObject> *list, qsizetype index);
    static void clearObjects(QQmlListProperty<MapObject> *list);

    qreal devicePixelRatio() const;
    void takePicture();
    void relayout();
    void placeObjects();

    ImageViewportState _state;
    QUrl _image;
    QSize _pictureSize;
    QSizeF _available{ImageViewportState::unbounded, ImageViewportState::unbounded};
    QList<MapObject *> _declared;
    QList<QPointer<MapObject>> _taken;
};
