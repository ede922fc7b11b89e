#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>

class QPainter;

// How a rounded box with a one-line label looks (PaintedLabelBox).
struct LabelBoxLook
{
    QString text;
    QColor textColor{Qt::white};
    QColor boxColor{Qt::transparent};
    QColor borderColor{Qt::transparent};
    qreal borderWidth = 0;
    qreal radius = 0;
    qreal padding = 0;
    int pixelSize = 14;
    int minimumPixelSize = 8;

    bool operator==(const LabelBoxLook &other) const = default;
};

// Paints a label box: shared by the item that paints it at run time and by the build step that
// prepares its picture, so that the two give the same pixels.
namespace LabelBoxPainter {
// The largest pixel size from `largest` down to `smallest` at which `text` in `font` fits within
// `room` on one line; `smallest` when none does.
int fitPixelSize(QFont font, const QString &text, const QSizeF &room, int largest, int smallest);

// The room the label has in a box of `size`.
QSizeF labelRoom(const QSizeF &size, const LabelBoxLook &look);

// Paints the box of `size` at the painter's origin, its label set in `font` at the fitted size.
void paint(QPainter &painter, const QSizeF &size, const LabelBoxLook &look, const QFont &font);
} // namespace LabelBoxPainter
