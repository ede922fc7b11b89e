/*
 * Filters the events of the target item. A purely vertical wheel event is copied with its deltas
 * turned and sent to the same item at once, and whether the item accepts the copy decides what
 * becomes of the original.
 */
#include "widgets/SidewaysWheel.h"

#include <QCoreApplication>
#include <QWheelEvent>

namespace {
// Flickable.flickableDirection: HorizontalFlick. A horizontal ListView sets it by itself.
constexpr int horizontalFlick = 0x1;
} // namespace

SidewaysWheel::SidewaysWheel(QObject *parent) : QObject(parent) { }

void SidewaysWheel::setTarget(QQuickItem *target)
{
    if (_target == target)
        return;
    // The old target must lose the filter, or its events would still come through here.
    if (_target)
        _target->removeEventFilter(this);
    _target = target;
    if (_target)
        _target->installEventFilter(this);
    emit targetChanged();
}

bool SidewaysWheel::turnsSideways(QPoint angleDelta, QPoint pixelDelta)
{
    return angleDelta.x() == 0 && pixelDelta.x() == 0 && (angleDelta.y() != 0 || pixelDelta.y() != 0);
}

bool SidewaysWheel::flicksOnlySideways() const
{
    return _target && _target->property("flickableDirection").toInt() == horizontalFlick;
}

bool SidewaysWheel::eventFilter(QObject *watched, QEvent *event)
{
    // The turned copy passes this filter too, and _handingOn lets it through to the list.
    if (event->type() != QEvent::Wheel || watched != _target || _handingOn)
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    if (!turnsSideways(wheel->angleDelta(), wheel->pixelDelta()) || !flicksOnlySideways())
        return false;
    // Only the deltas change: a turn of (0, -120) becomes (-120, 0).
    QWheelEvent turned(wheel->position(), wheel->globalPosition(), sideways(wheel->pixelDelta()),
        sideways(wheel->angleDelta()), wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
        wheel->source(), wheel->pointingDevice());
    turned.setTimestamp(wheel->timestamp());
    _handingOn = true;
    QCoreApplication::sendEvent(watched, &turned);
    _handingOn = false;
    // Not taken (the list at its end): it goes on to the page around the list.
    wheel->setAccepted(turned.isAccepted());
    // True ends the original event here, false passes it on to the target.
    return turned.isAccepted();
}
