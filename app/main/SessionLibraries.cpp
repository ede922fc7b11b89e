#include "main/SessionLibraries.h"

#include "network_call/CurlLibrary.h"
#include "utilities/SecretServiceProtectedData.h"
#include "utilities/UtilitiesTimings.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <memory>
#include <utility>

namespace {
// Whether the keys are being looked up ahead, and who waits for them.
struct KeysAhead
{
    QMutex mutex;
    bool running = false;
    QList<std::function<void()>> waiting;
};

KeysAhead &keysAhead()
{
    static KeysAhead keys;
    return keys;
}

void keysLookedUp()
{
    KeysAhead &keys = keysAhead();
    QList<std::function<void()>> waiting;
    {
        const QMutexLocker lock(&keys.mutex);
        keys.running = false;
        waiting = std::exchange(keys.waiting, {});
    }
    for (const std::function<void()> &run : std::as_const(waiting))
        run();
}
} // namespace

void SessionLibraries::loadAhead()
{
    {
        const QMutexLocker lock(&keysAhead().mutex);
        keysAhead().running = true;
    }
    QThreadPool::globalInstance()->start([] {
        // A keyring slow to answer holds this thread, not one the pool's other work needs.
        QThreadPool::globalInstance()->releaseThread();
        SecretServiceProtectedData::lookUpAhead();
        QThreadPool::globalInstance()->reserveThread();
        keysLookedUp();
        CurlLibrary::get();
    });
}

void SessionLibraries::whenKeysLookedUp(QObject *context, std::function<void()> run)
{
    // Run once, on the context's thread: by the lookup's end or by the cap, whichever comes first.
    auto once = std::make_shared<std::function<void()>>(std::move(run));
    QPointer<QObject> guard(context);
    const auto runOnce = [once, guard] {
        if (guard && *once)
            std::exchange(*once, nullptr)();
    };
    {
        KeysAhead &keys = keysAhead();
        const QMutexLocker lock(&keys.mutex);
        if (keys.running) {
            // Posted to the application, which outlives the context (runOnce checks that one).
            keys.waiting.append(
                [runOnce] { QMetaObject::invokeMethod(QCoreApplication::instance(), runOnce, Qt::QueuedConnection); });
            QTimer::singleShot(UtilitiesTimings::current().keyringAnswerMs, context, runOnce);
            return;
        }
    }
    runOnce();
}
