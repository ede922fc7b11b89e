#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>

// The frame (title bar and borders) the window manager draws around a window. Before the window
// is first mapped only a manager that offers _NET_REQUEST_FRAME_EXTENTS can tell; it answers by
// setting the window's _NET_FRAME_EXTENTS.
class FrameExtents : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    using Known = std::function<void(const QMargins &frame)>;

    enum class LateAnswer { Ignored, Taken };

    // Runs `known` once: at once where the frame is known or no manager will say, else when the
    // manager answers, or after a short wait with what the window holds then (empty margins
    // where the manager has not answered). Nothing runs once the window is gone. With
    // LateAnswer::Taken, a busy manager's answer that comes after the wait (while the window is
    // shown by then) runs `known` once more with the frame it states, where that differs.
    static void request(QWindow *window, Known known, LateAnswer late = LateAnswer::Ignored);

    // _NET_FRAME_EXTENTS (left, right, top, bottom); none unless it holds four plausible values.
    static std::optional<QMargins> fromProperty(const QList<quint32> &values);
    // The manager's frame, in the screen's pixels, in the window's device-independent ones;
    // rounded up, so that a scaled window never counts on less frame than it gets.
    static QMargins inWindowPixels(const QMargins &screenPixels, qreal devicePixelRatio);

    ~FrameExtents() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    FrameExtents(QWindow *window, Known known, LateAnswer late);
    // What the window's _NET_FRAME_EXTENTS holds now.
    std::optional<QMargins> stated() const;
    void answered(const QMargins &frame);
    void waitedOut();

    QPointer<QWindow> _window;
    Known _known;
    LateAnswer _late;
    // Waiting for the answer, then (LateAnswer::Taken) for a late one.
    QTimer _timeout;
    // The frame `known` had after the wait, while a late answer may still correct it.
    std::optional<QMargins> _assumed;
    quint32 _extentsAtom = 0;
};
