#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <mutex>

// Posts calls from any thread (a player library's threads, the scene's render thread) to the
// thread of one QObject. Once closed, posts are dropped, and calls already queued die with the
// object, so nothing runs into a destroyed target. Header-only: the host's media module uses it
// as well.
class Mailbox
{
public:
    explicit Mailbox(QObject *target) : _target(target) { }

    void post(std::function<void()> call)
    {
        std::lock_guard lock(_mutex);
        if (_target)
            QMetaObject::invokeMethod(_target, std::move(call), Qt::QueuedConnection);
    }

    // On the target's thread, before the target goes.
    void close()
    {
        std::lock_guard lock(_mutex);
        _target = nullptr;
    }

private:
    std::mutex _mutex;
    QObject *_target;
};
