#pragma once

#include "widgets/LabelBoxPainter.h"

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A rounded box with a one-line label, painted into one picture. The scene graph draws it as a
// texture, like an Image: a screen of pictures and painted boxes needs no shader of its own for
// text or rounded rectangles, which on a software renderer is most of the first frame's cost.
// The label is set in the application font, at `pixelSize` or smaller down to
// `minimumPixelSize` so that it fits within the box less `padding` (as Text.Fit does). A box
// prepared at build time for its look and size (PreparedLabels) is drawn from that picture, so
// that a screen of such boxes needs no font set-up before its first frame.
class PaintedLabelBox : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY appearanceChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor boxColor READ boxColor WRITE setBoxColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY appearanceChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY appearanceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY appearanceChanged)
    Q_PROPERTY(qreal padding READ padding WRITE setPadding NOTIFY appearanceChanged)
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY appearanceChanged)
    Q_PROPERTY(int minimumPixelSize READ minimumPixelSize WRITE setMinimumPixelSize NOTIFY appearanceChanged)
    // The size the label is set in at the item's present size.
    Q_PROPERTY(int fittedPixelSize READ fittedPixelSize NOTIFY appearanceChanged)
    Q_PROPERTY(bool prepared READ isPrepared NOTIFY appearanceChanged)

public:
    explicit PaintedLabelBox(QQuickItem *parent = nullptr);

    QString text() const { return _look.text; }
    void setText(const QString &text);
    QColor textColor() const { return _look.textColor; }
    void setTextColor(const QColor &color);
    QColor boxColor() const { return _look.boxColor; }
    void setBoxColor(const QColor &color);
    QColor borderColor() const { return _look.borderColor; }
    void setBorderColor(const QColor &color);
    qreal borderWidth() const { return _look.borderWidth; }
    void setBorderWidth(qreal width);
    qreal radius() const { return _look.radius; }
    void setRadius(qreal radius);
    qreal padding() const { return _look.padding; }
    void setPadding(qreal padding);
    int pixelSize() const { return _look.pixelSize; }
    void setPixelSize(int size);
    int minimumPixelSize() const { return _look.minimumPixelSize; }
    void setMinimumPixelSize(int size);
    int fittedPixelSize() const;

    // The largest pixel size from `largest` down to `smallest` at which `text` in `font` fits
    // within `room` on one line; `smallest` when none does.
    static int fitPixelSize(QFont font, const QString &text, const QSizeF &room, int largest, int smallest)
    {
        return LabelBoxPainter::fitPixelSize(font, text, room, largest, smallest);
    }
    // Whether the box at its present size is drawn from a picture prepared at build time.
    bool isPrepared() const;

    void paint(QPainter *painter) override;

signals:
    void appearanceChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    template <typename T> void assign(T &field, const T &value);
    // The resource of the picture prepared for the box as it is now, empty when there is none.
    QString preparedPicture() const;

    LabelBoxLook _look;
};
