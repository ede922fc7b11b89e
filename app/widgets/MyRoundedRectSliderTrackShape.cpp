/*
 * Paints a horizontal track with rounded ends, filled in proportion to a value. The setters share
 * assign(), which emits appearanceChanged() when the new value differs; the constructor ties that
 * signal to update(), so a repaint follows. The geometry is worked out in static functions that
 * depend only on their arguments.
 */
#include "widgets/MyRoundedRectSliderTrackShape.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

MyRoundedRectSliderTrackShape::MyRoundedRectSliderTrackShape(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &MyRoundedRectSliderTrackShape::appearanceChanged, this, [this] { update(); });
}

template <typename T> void MyRoundedRectSliderTrackShape::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    emit appearanceChanged();
}

void MyRoundedRectSliderTrackShape::setValue(qreal value)
{
    assign(_value, value);
}

void MyRoundedRectSliderTrackShape::setTrackHeight(qreal height)
{
    assign(_trackHeight, height);
}

void MyRoundedRectSliderTrackShape::setActiveTrackColor(const QColor &color)
{
    assign(_activeTrackColor, color);
}

void MyRoundedRectSliderTrackShape::setInactiveTrackColor(const QColor &color)
{
    assign(_inactiveTrackColor, color);
}

void MyRoundedRectSliderTrackShape::setRightToLeft(bool rightToLeft)
{
    assign(_rightToLeft, rightToLeft);
}

QRectF MyRoundedRectSliderTrackShape::trackRect(const QSizeF &itemSize, qreal trackHeight)
{
    // The negated comparison also turns a NaN height into an empty track, which paint() then
    // skips.
    if (!(trackHeight > 0) || itemSize.isEmpty())
        return {};
    const qreal height = std::min(trackHeight, itemSize.height());
    return QRectF(0, (itemSize.height() - height) / 2, itemSize.width(), height);
}

QRectF MyRoundedRectSliderTrackShape::activeRect(const QRectF &track, qreal value, bool rightToLeft)
{
    // A NaN or infinite value counts as 0. Otherwise 25 on a track 200 wide starting at x 0 fills
    // 50, from x 0 or, right to left, from x 150.
    const qreal share = std::isfinite(value) ? std::clamp(value, 0.0, 100.0) / 100 : 0;
    const qreal width = track.width() * share;
    if (rightToLeft)
        return QRectF(track.right() - width, track.top(), width, track.height());
    return QRectF(track.left(), track.top(), width, track.height());
}

void MyRoundedRectSliderTrackShape::paint(QPainter *painter)
{
    const QRectF track = trackRect(size(), _trackHeight);
    if (track.isEmpty())
        return;
    QPainterPath clip;
    clip.addRoundedRect(track, track.height() / 2, track.height() / 2);
    painter->setClipPath(clip);
    // The inactive colour covers the whole track, so a translucent active colour blends with it.
    painter->fillRect(track, _inactiveTrackColor);
    // Square ends inside the rounded clip.
    painter->fillRect(activeRect(track, _value, _rightToLeft), _activeTrackColor);
}
