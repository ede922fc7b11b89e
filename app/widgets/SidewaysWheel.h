#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Lets the vertical wheel of a mouse scroll a list that scrolls only sideways (a Flickable or
// ListView that flicks horizontally), as lists do on any desktop: a wheel turned up or down over
// it is handed to the list as the same turn to the left or right, which the list then scrolls by
// its own rules. A horizontal wheel, a touchpad's sideways swipe and a list that also scrolls
// vertically get the event as it came.
class SidewaysWheel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)

public:
    explicit SidewaysWheel(QObject *parent = nullptr);

    QQuickItem *target() const { return _target; }
    void setTarget(QQuickItem *target);

    // Whether a wheel turn of these deltas is one to hand on sideways: only up or down.
    static bool turnsSideways(QPoint angleDelta, QPoint pixelDelta);
    // A turn up or down as the same turn sideways: up is towards the start, down towards the end.
    static QPoint sideways(QPoint delta) { return {delta.y(), 0}; }

signals:
    void targetChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool flicksOnlySideways() const;

    QPointer<QQuickItem> _target;
    bool _handingOn = false;
};
