#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// The level bar's track: a stripe of `trackHeight` across the item, clipped to rounded ends,
// filled from the start side to `value` per cent with the active colour and beyond with the
// inactive one. It takes no input.
class MyRoundedRectSliderTrackShape : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY appearanceChanged)
    Q_PROPERTY(qreal trackHeight READ trackHeight WRITE setTrackHeight NOTIFY appearanceChanged)
    Q_PROPERTY(QColor activeTrackColor READ activeTrackColor WRITE setActiveTrackColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor inactiveTrackColor READ inactiveTrackColor WRITE setInactiveTrackColor NOTIFY appearanceChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY appearanceChanged)

public:
    explicit MyRoundedRectSliderTrackShape(QQuickItem *parent = nullptr);

    qreal value() const { return _value; }
    void setValue(qreal value);
    qreal trackHeight() const { return _trackHeight; }
    void setTrackHeight(qreal height);
    QColor activeTrackColor() const { return _activeTrackColor; }
    void setActiveTrackColor(const QColor &color);
    QColor inactiveTrackColor() const { return _inactiveTrackColor; }
    void setInactiveTrackColor(const QColor &color);
    bool rightToLeft() const { return _rightToLeft; }
    void setRightToLeft(bool rightToLeft);

    // The track across an item of that size, centred vertically; empty without a height.
    static QRectF trackRect(const QSizeF &itemSize, qreal trackHeight);
    // The filled part of the track for a value 0..100 (clamped).
    static QRectF activeRect(const QRectF &track, qreal value, bool rightToLeft);

    void paint(QPainter *painter) override;

signals:
    void appearanceChanged();

private:
    template <typename T> void assign(T &field, const T &value);

    qreal _value = 0;
    qreal _trackHeight = 0;
    QColor _activeTrackColor{0xff, 0xff, 0xff, 0x80};
    QColor _inactiveTrackColor{0xe4, 0xe3, 0xe9, 0x00};
    bool _rightToLeft = false;
};
