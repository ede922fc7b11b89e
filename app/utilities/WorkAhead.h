#pragma once

#include <QList>
#include <QMutex>

#include <functional>

// Work that one thread does ahead for others (a library loaded, keys looked up): while it runs,
// another thread hands over what is to follow it instead of waiting for it.
class WorkAhead
{
public:
    // The work has begun, or is about to on the thread that does it.
    void begin();
    // The work is done: what was handed over meanwhile runs now, on the calling thread, in the
    // order it came. It runs inside the work's end, so it should only post to where it belongs.
    void end();
    // Whether the work is running now; then `next` runs at its end. Otherwise `next` is dropped.
    bool whenEnded(std::function<void()> next);

private:
    QMutex _mutex;
    bool _running = false;
    QList<std::function<void()>> _next;
};
