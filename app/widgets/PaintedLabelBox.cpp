#include "widgets/PaintedLabelBox.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>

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
    assign(_text, text);
}

void PaintedLabelBox::setTextColor(const QColor &color)
{
    assign(_textColor, color);
}

void PaintedLabelBox::setBoxColor(const QColor &color)
{
    assign(_boxColor, color);
}

void PaintedLabelBox::setBorderColor(const QColor &color)
{
    assign(_borderColor, color);
}

void PaintedLabelBox::setBorderWidth(qreal width)
{
    assign(_borderWidth, std::max<qreal>(0, width));
}

void PaintedLabelBox::setRadius(qreal radius)
{
    assign(_radius, std::max<qreal>(0, radius));
}

void PaintedLabelBox::setPadding(qreal padding)
{
    assign(_padding, std::max<qreal>(0, padding));
}

void PaintedLabelBox::setPixelSize(int size)
{
    assign(_pixelSize, std::max(1, size));
}

void PaintedLabelBox::setMinimumPixelSize(int size)
{
    assign(_minimumPixelSize, std::max(1, size));
}

void PaintedLabelBox::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        emit appearanceChanged();
}

QSizeF PaintedLabelBox::labelRoom() const
{
    return QSizeF(std::max<qreal>(0, width() - 2 * _padding), std::max<qreal>(0, height() - 2 * _padding));
}

int PaintedLabelBox::fitPixelSize(QFont font, const QString &text, const QSizeF &room, int largest, int smallest)
{
    smallest = std::min(smallest, largest);
    for (int size = largest; size > smallest; --size) {
        font.setPixelSize(size);
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height())
            return size;
    }
    return smallest;
}

int PaintedLabelBox::fittedPixelSize() const
{
    return fitPixelSize(QGuiApplication::font(), _text, labelRoom(), _pixelSize, _minimumPixelSize);
}

void PaintedLabelBox::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);

    // The border lies inside the item, as a Rectangle's does.
    const qreal half = _borderWidth / 2;
    const QRectF box = QRectF(QPointF(0, 0), size()).adjusted(half, half, -half, -half);
    painter->setPen(_borderWidth > 0 ? QPen(_borderColor, _borderWidth) : QPen(Qt::NoPen));
    painter->setBrush(_boxColor);
    painter->drawRoundedRect(box, std::max<qreal>(0, _radius - half), std::max<qreal>(0, _radius - half));

    if (_text.isEmpty())
        return;
    QFont font = QGuiApplication::font();
    font.setPixelSize(fittedPixelSize());
    painter->setFont(font);
    painter->setPen(_textColor);
    const QRectF label = QRectF(QPointF(0, 0), size()).adjusted(_padding, _padding, -_padding, -_padding);
    painter->drawText(label, Qt::AlignCenter | Qt::TextSingleLine, _text);
}
