/*
 * Draws a rounded box with a one-line label centred in it. The box is filled and stroked first;
 * the label then gets the largest font size that fits inside the padding and goes on top. Nothing
 * is kept between calls, but the painter keeps the pen, brush, font and hints set here.
 */
#include "widgets/LabelBoxPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>

int LabelBoxPainter::fitPixelSize(QFont font, const QString &text, const QSizeF &room, int largest, int smallest)
{
    smallest = std::min(smallest, largest);
    // `smallest` is returned unmeasured, so a label may still overflow at that size: with 14 and
    // 8, sizes 14 to 9 are tried and 8 is the fallback.
    for (int size = largest; size > smallest; --size) {
        font.setPixelSize(size);
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height())
            return size;
    }
    return smallest;
}

QSizeF LabelBoxPainter::labelRoom(const QSizeF &size, const LabelBoxLook &look)
{
    return QSizeF(
        std::max<qreal>(0, size.width() - 2 * look.padding), std::max<qreal>(0, size.height() - 2 * look.padding));
}

void LabelBoxPainter::paint(QPainter &painter, const QSizeF &size, const LabelBoxLook &look, const QFont &font)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The border lies inside the item, as a Rectangle's does.
    const qreal half = look.borderWidth / 2;
    const QRectF box = QRectF(QPointF(0, 0), size).adjusted(half, half, -half, -half);
    painter.setPen(look.borderWidth > 0 ? QPen(look.borderColor, look.borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(look.boxColor);
    // The pen straddles its path, so a border of 2 with radius 8 has its path rounded at 7, which
    // leaves the outer edge at 8.
    painter.drawRoundedRect(box, std::max<qreal>(0, look.radius - half), std::max<qreal>(0, look.radius - half));

    if (look.text.isEmpty())
        return;
    QFont fitted = font;
    fitted.setPixelSize(fitPixelSize(font, look.text, labelRoom(size, look), look.pixelSize, look.minimumPixelSize));
    painter.setFont(fitted);
    painter.setPen(look.textColor);
    const QRectF label = QRectF(QPointF(0, 0), size).adjusted(look.padding, look.padding, -look.padding, -look.padding);
    painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, look.text);
}
