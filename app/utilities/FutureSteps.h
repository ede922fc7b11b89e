#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

// Steps after a future that belong to an object: they run on that object's thread once the
// future has finished, and not at all when the object is gone by then. Qt 6.4's
// QFuture::then(context, …) asserts when its context dies first, which a reply or a database
// read outliving its page always risks; every continuation that needs a context goes through
// here (the application object is the context of steps that serve no object).
namespace FutureSteps {
// The value of a finished future; its exception is rethrown, and a cancelled one fails too.
template <typename T> T resultOf(QFuture<T> future)
{
    future.waitForFinished();
    if (future.isCanceled() || future.resultCount() == 0)
        throw std::runtime_error("the operation was cancelled");
    return future.result();
}

// The step gets the finished future and may return a value. The returned future carries that
// value, or the exception the step threw, or is cancelled when the context went first.
template <typename T, typename Step> auto after(const QFuture<T> &future, QObject *context, Step step)
{
    using Result = std::invoke_result_t<Step &, const QFuture<T> &>;
    auto promise = std::make_shared<QPromise<Result>>();
    promise->start();
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(
        watcher, &QFutureWatcherBase::finished, watcher, [watcher, promise, step = std::move(step)]() mutable {
            watcher->deleteLater();
            try {
                if constexpr (std::is_void_v<Result>)
                    step(watcher->future());
                else
                    promise->addResult(step(watcher->future()));
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
    watcher->setFuture(future);
    return promise->future();
}

// The value (nothing for a QFuture<void>) to `onValue`, or the failure to `onFailure` (a
// cancelled future fails too). Neither runs when the context is gone.
template <typename T, typename OnValue, typename OnFailure>
QFuture<void> then(const QFuture<T> &future, QObject *context, OnValue onValue, OnFailure onFailure)
{
    return after(future, context,
        [onValue = std::move(onValue), onFailure = std::move(onFailure)](const QFuture<T> &done) mutable {
            QFuture<T> finished = done;
            try {
                finished.waitForFinished();
                bool cancelled = finished.isCanceled();
                if constexpr (!std::is_void_v<T>)
                    cancelled = cancelled || finished.resultCount() == 0;
                if (cancelled)
                    throw std::runtime_error("the operation was cancelled");
            } catch (const std::exception &error) {
                onFailure(error);
                return;
            } catch (...) {
                onFailure(std::runtime_error("the operation failed"));
                return;
            }
            if constexpr (std::is_void_v<T>)
                onValue();
            else
                onValue(finished.result());
        });
}
} // namespace FutureSteps
