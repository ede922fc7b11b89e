/*
 * Keeps one look for a scene item and paints it, from a picture prepared at build time where one
 * matches and with LabelBoxPainter otherwise. The setters pass their values through assign, which
 * emits appearanceChanged only on a real change. The constructor ties that signal to update(), so
 * a new look or a new size reaches the screen by the same route and the bound properties follow
 * it.
 */
#include "widgets/PaintedLabelBox.h"

#include "utilities/ResourcePicture.h"
#include "widgets/AppTheme.h"
#include "widgets/PreparedLabels.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>

#include <algorithm>

PaintedLabelBox::PaintedLabelBox(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &PaintedLabelBox::appearanceChanged, this, [this] { update(); });
}

template <typename T> void PaintedLabelBox::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    emit appearanceChanged();
}

void PaintedLabelBox::setText(const QString &text)
{
    assign(_look.text, text);
}

void PaintedLabelBox::setTextColor(const QColor &color)
{
    assign(_look.textColor, color);
}

void PaintedLabelBox::setBoxColor(const QColor &color)
{
    assign(_look.boxColor, color);
}

void PaintedLabelBox::setBorderColor(const QColor &color)
{
    assign(_look.borderColor, color);
}

void PaintedLabelBox::setBorderWidth(qreal width)
{
    // Clamped before the comparison: setting -3 while the width is 0 changes nothing and emits
    // nothing.
    assign(_look.borderWidth, std::max<qreal>(0, width));
}

void PaintedLabelBox::setRadius(qreal radius)
{
    assign(_look.radius, std::max<qreal>(0, radius));
}

void PaintedLabelBox::setPadding(qreal padding)
{
    assign(_look.padding, std::max<qreal>(0, padding));
}

void PaintedLabelBox::setPixelSize(int size)
{
    assign(_look.pixelSize, std::max(1, size));
}

void PaintedLabelBox::setMinimumPixelSize(int size)
{
    assign(_look.minimumPixelSize, std::max(1, size));
}

void PaintedLabelBox::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A move alone leaves the picture as it is. A new size changes the room for the label and
    // which prepared picture fits.
    if (newGeometry.size() != oldGeometry.size())
        emit appearanceChanged();
}

int PaintedLabelBox::fittedPixelSize() const
{
    // Has to come before the application font is read, as in paint, so that measuring and painting
    // use the same faces.
    AppTheme::install();
    return fitPixelSize(QGuiApplication::font(), _look.text, LabelBoxPainter::labelRoom(size(), _look), _look.pixelSize,
        _look.minimumPixelSize);
}

QString PaintedLabelBox::preparedPicture() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSizeF pixels = size() * ratio;
    // Prepared pictures have whole pixel sizes. A width of 100.5 gives 201 pixels at a ratio of 2
    // and can match, but at a ratio of 1 it is painted live.
    if (pixels != QSizeF(pixels.toSize()))
        return {};
    return PreparedLabels::resourceFor(_look, pixels.toSize());
}

bool PaintedLabelBox::isPrepared() const
{
    return !preparedPicture().isEmpty();
}

void PaintedLabelBox::paint(QPainter *painter)
{
    const QPaintDevice *device = painter->device();
    if (const QString resource = preparedPicture(); !resource.isEmpty()) {
        const QImage picture = ResourcePicture::read(resource);
        // Drawn only when it covers the device pixel for pixel, since scaling would blur the
        // label. Otherwise the box is painted live below.
        if (picture.size() == QSize(device->width(), device->height())) {
            painter->save();
            // The picture is already in device pixels, so the painter's scale must not apply
            // again. Source mode copies its transparent corners too instead of blending them.
            painter->resetTransform();
            painter->setCompositionMode(QPainter::CompositionMode_Source);
            painter->drawImage(QPoint(0, 0), picture);
            painter->restore();
            return;
        }
    }
    // The bundled faces are set up the first time a label is set in them.
    AppTheme::install();
    LabelBoxPainter::paint(*painter, size(), _look, QGuiApplication::font());
}
