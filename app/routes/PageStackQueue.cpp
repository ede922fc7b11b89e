/*
 * Runs one operation at a time behind a busy flag; requests made meanwhile are queued and drained
 * one per queued call.
 */
#include "routes/PageStackQueue.h"

#include <QMetaObject>

#include <utility>

void PageStackQueue::run(Operation operation)
{
    if (_busy) {
        _pending.push_back(std::move(operation));
        return;
    }
    _busy = true;
    operation();
    _busy = false;
    if (_pending.empty()) {
        emit settled();
    } else if (!_scheduled) {
        // The flag keeps a second runPending call from being posted while one is outstanding.
        _scheduled = true;
        QMetaObject::invokeMethod(this, &PageStackQueue::runPending, Qt::QueuedConnection);
    }
}

void PageStackQueue::run(const QJSValue &operation)
{
    if (!operation.isCallable())
        return;
    run([operation] {
        // A script error in an operation is told as the engine tells one of its own.
        const QJSValue result = operation.call();
        if (result.isError())
            qWarning("Page stack operation failed: %s", qPrintable(result.toString()));
    });
}

void PageStackQueue::runPending()
{
    _scheduled = false;
    if (_pending.empty())
        return;
    Operation next = std::move(_pending.front());
    _pending.pop_front();
    // Going through run again sets the busy flag and posts the next call if requests remain.
    run(std::move(next));
}
