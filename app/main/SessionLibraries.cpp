#include "main/SessionLibraries.h"

#include "network_call/CurlLibrary.h"
#include "utilities/SecretServiceProtectedData.h"
#include "utilities/UtilitiesTimings.h"
#include "utilities/WorkAhead.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <memory>
#include <utility>

namespace {
// The keys being looked up ahead, and who waits for them.
WorkAhead &keysAhead()
{
    static WorkAhead keys;
    return keys;
}
} // namespace

void SessionLibraries::loadAhead()
{
    keysAhead().begin();
    QThreadPool::globalInstance()->start([] {
        // A keyring slow to answer holds this thread, not one the pool's other work needs.
        QThreadPool::globalInstance()->releaseThread();
        SecretServiceProtectedData::lookUpAhead();
        QThreadPool::globalInstance()->reserveThread();
        keysAhead().end();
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
    // Posted to the application, which outlives the context (runOnce checks that one).
    if (keysAhead().whenEnded(
            [runOnce] { QMetaObject::invokeMethod(QCoreApplication::instance(), runOnce, Qt::QueuedConnection); })) {
        QTimer::singleShot(UtilitiesTimings::current().keyringAnswerMs, context, runOnce);
        return;
    }
    runOnce();
}
