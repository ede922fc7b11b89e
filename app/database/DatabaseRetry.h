#pragma once

#include "database/DatabaseTimings.h"
#include "database/SqliteDatabase.h"
#include "utilities/FutureSteps.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QTimer>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

// An operation that waits out a lock that another program holds on the database: each attempt
// waits the busy time-out, and the next one is issued a moment after it failed, so the
// statements issued meanwhile run in between. It ends with its value or with any other failure.
namespace DatabaseRetry {
// `start` issues the operation and gives its future; `onValue` gets its value (nothing for a
// QFuture<void>), `onFailure` any failure but a lock, and `onLocked` hears of each attempt that
// met one, counted from 1. Nothing runs once `context` is gone; the returned future then ends
// cancelled, and otherwise once `onValue` or `onFailure` has run.
template <typename Start, typename OnValue, typename OnFailure>
QFuture<void> whileLocked(
    QObject *context, Start start, OnValue onValue, OnFailure onFailure, std::function<void(int attempt)> onLocked = {})
{
    struct Attempts
    {
        QPromise<void> done;
        std::function<void()> next;
        int locked = 0;
    };
    auto attempts = std::make_shared<Attempts>();
    attempts->done.start();
    // Holds itself only through the attempt under way, so that it goes with the context.
    attempts->next
        = [weak = std::weak_ptr<Attempts>(attempts), context, start = std::move(start), onValue = std::move(onValue),
              onFailure = std::move(onFailure), onLocked = std::move(onLocked)]() mutable {
              const std::shared_ptr<Attempts> held = weak.lock();
              if (!held)
                  return;
              FutureSteps::then(
                  start(), context,
                  [held, &onValue](auto &&...value) {
                      onValue(std::forward<decltype(value)>(value)...);
                      held->done.finish();
                  },
                  [held, context, &onFailure, &onLocked](const std::exception &error) {
                      const auto *database = dynamic_cast<const DatabaseError *>(&error);
                      if (!database || !database->isLocked()) {
                          onFailure(error);
                          held->done.finish();
                          return;
                      }
                      if (onLocked)
                          onLocked(++held->locked);
                      QTimer::singleShot(DatabaseTimings::current().lockRetryMs, context, [held] { held->next(); });
                  });
          };
    QFuture<void> future = attempts->done.future();
    attempts->next();
    return future;
}
} // namespace DatabaseRetry
