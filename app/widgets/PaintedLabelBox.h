#pragma once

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
// `minimumPixelSize` so that it fits within the box less `padding` (as Text.Fit does).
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

public:
    explicit PaintedLabelBox(QQuickItem *parent = nullptr);

    QString text() const { return _text; }
    void setText(const QString &text);
    QColor textColor() const { return _textColor; }
    void setTextColor(const QColor &color);
    QColor boxColor() const { return _boxColor; }
    void setBoxColor(const QColor &color);
    QColor borderColor() const { return _borderColor; }
    void setBorderColor(const QColor &color);
    qreal borderWidth() const { return _borderWidth; }
    void setBorderWidth(qreal width);
    qreal radius() const { return _radius; }
    void setRadius(qreal radius);
    qreal padding() const { return _padding; }
    void setPadding(qreal padding);
    int pixelSize() const { return _pixelSize; }
    void setPixelSize(int size);
    int minimumPixelSize() const { return _minimumPixelSize; }
    void setMinimumPixelSize(int size);
    int fittedPixelSize() const;

    // The largest pixel size from `largest` down to `smallest` at which `text` in `font` fits
    // within `room` on one line; `smallest` when none does.
    static int fitPixelSize(QFont font, const QString &text, const QSizeF &room, int largest, int smallest);

    void paint(QPainter *painter) override;

signals:
    void appearanceChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    template <typename T> void assign(T &field, const T &value);
    QSizeF labelRoom() const;

    QString _text;
    QColor _textColor{Qt::white};
    QColor _boxColor{Qt::transparent};
    QColor _borderColor{Qt::transparent};
    qreal _borderWidth = 0;
    qreal _radius = 0;
    qreal _padding = 0;
    int _pixelSize = 14;
    int _minimumPixelSize = 8;
};
