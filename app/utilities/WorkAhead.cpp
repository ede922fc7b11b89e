/*
 * Guards a running flag and a list of follow-ups with one mutex, so a follow-up is either queued
 * before end() takes the list or refused.
 */
#include "utilities/WorkAhead.h"

#include <utility>

void WorkAhead::begin()
{
    const QMutexLocker lock(&_mutex);
    _running = true;
}

void WorkAhead::end()
{
    QList<std::function<void()>> next;
    {
        const QMutexLocker lock(&_mutex);
        _running = false;
        next = std::exchange(_next, {});
    }
    // Run after the lock is released: the mutex is not recursive, so a function that calls begin()
    // or whenEnded() would otherwise deadlock.
    for (const std::function<void()> &run : std::as_const(next))
        run();
}

bool WorkAhead::whenEnded(std::function<void()> next)
{
    const QMutexLocker lock(&_mutex);
    if (!_running)
        return false;
    _next.append(std::move(next));
    return true;
}
