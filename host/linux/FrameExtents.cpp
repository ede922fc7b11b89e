#include "FrameExtents.h"

#include "X11Desktop.h"
#include "common/HostTimings.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// No manager draws a frame this thick: a value beyond it is no frame at all.
constexpr quint32 thickestSide = 1000;
} // namespace

std::optional<QMargins> FrameExtents::fromProperty(const QList<quint32> &values)
{
    if (values.size() != 4 || std::any_of(values.begin(), values.end(), [](quint32 v) { return v > thickestSide; }))
        return std::nullopt;
    return QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
}

QMargins FrameExtents::inWindowPixels(const QMargins &screenPixels, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 0)
        return screenPixels;
    const auto side = [devicePixelRatio](int pixels) { return int(std::ceil(pixels / devicePixelRatio)); };
    return {
        side(screenPixels.left()), side(screenPixels.top()), side(screenPixels.right()), side(screenPixels.bottom())};
}

void FrameExtents::request(QWindow *window, Known known, LateAnswer late)
{
    xcb_connection_t *connection = X11Desktop::connection();
    if (!connection || !window) {
        known(window ? window->frameMargins() : QMargins());
        return;
    }
    // Mapped and framed: Qt reads the frame itself.
    if (window->isVisible()) {
        known(window->frameMargins());
        return;
    }
    // From here on the manager's own numbers, in the screen's pixels.
    known = [unscaled = std::move(known), ratio = window->devicePixelRatio()](
                const QMargins &frame) { unscaled(inWindowPixels(frame, ratio)); };
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t extents = X11Desktop::atom(connection, "_NET_FRAME_EXTENTS");
    if (const auto frame = fromProperty(X11Desktop::cardinals(connection, id, extents))) {
        known(*frame);
        return;
    }
    const xcb_atom_t ask = X11Desktop::atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!X11Desktop::managerSupports(connection, ask)) {
        known(QMargins());
        return;
    }
    auto *pending = new FrameExtents(window, std::move(known), late);
    pending->_extentsAtom = extents;
    X11Desktop::askManager(connection, id, ask, {});
}

FrameExtents::FrameExtents(QWindow *window, Known known, LateAnswer late)
    : QObject(window), _window(window), _known(std::move(known)), _late(late)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
    _timeout.setSingleShot(true);
    connect(&_timeout, &QTimer::timeout, this, &FrameExtents::waitedOut);
    _timeout.start(HostTimings::current().frameExtentsWaitMs);
}

FrameExtents::~FrameExtents()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FrameExtents::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !_timeout.isActive() || !_window)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (change->window != xcb_window_t(_window->winId()) || change->atom != _extentsAtom)
        return false;
    // A deleted or garbled value is no answer; the time-out still ends the wait.
    const std::optional<QMargins> frame = stated();
    if (!frame)
        return false;
    // The window is placed from the event loop, not from inside Qt's handling of X events.
    _timeout.stop();
    QMetaObject::invokeMethod(
        this, [this, frame = *frame] { answered(frame); }, Qt::QueuedConnection);
    return false;
}

std::optional<QMargins> FrameExtents::stated() const
{
    xcb_connection_t *connection = X11Desktop::connection();
    if (!connection || !_window)
        return std::nullopt;
    return fromProperty(X11Desktop::cardinals(connection, xcb_window_t(_window->winId()), _extentsAtom));
}

void FrameExtents::answered(const QMargins &frame)
{
    _timeout.stop();
    // A late answer that states the frame already counted on changes nothing.
    const bool late = _assumed.has_value();
    if (!late || *_assumed != frame) {
        if (auto known = std::exchange(_known, nullptr))
            known(frame);
    }
    deleteLater();
}

void FrameExtents::waitedOut()
{
    if (_assumed) {
        // No late answer either: what was counted on stands.
        deleteLater();
        return;
    }
    // The program may have been busy past the time-out (the scene loads right after the request)
    // while the manager's answer waited in the queue: what the window holds now decides.
    if (const std::optional<QMargins> frame = stated()) {
        answered(*frame);
        return;
    }
    if (_late == LateAnswer::Ignored) {
        answered(QMargins());
        return;
    }
    // A busy manager may answer yet, as it maps the window: `known` is run again then.
    _assumed = QMargins();
    Known known = _known;
    _timeout.start(HostTimings::current().windowPlacedWaitMs);
    if (known)
        known(*_assumed);
}
