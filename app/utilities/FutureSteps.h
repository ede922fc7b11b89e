#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <memory>
#include <utility>

// A step after a future that belongs to an object: it runs on that object's thread once the
// future has finished, and not at all when the object is gone by then (Qt 6.4's
// QFuture::then(context, …) asserts instead). The returned future finishes after the step, or is
// cancelled without it.
namespace FutureSteps {
template <typename T, typename Step> QFuture<void> after(const QFuture<T> &future, QObject *context, Step step)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(
        watcher, &QFutureWatcherBase::finished, watcher, [watcher, promise, step = std::move(step)]() mutable {
            watcher->deleteLater();
            step(watcher->future());
            promise->finish();
        });
    watcher->setFuture(future);
    return promise->future();
}
} // namespace FutureSteps
