#include "main/SessionLibraries.h"

#include "network_call/CurlLibrary.h"
#include "utilities/SecretServiceProtectedData.h"

#include <QThreadPool>

void SessionLibraries::loadAhead()
{
    QThreadPool::globalInstance()->start([] {
        // A keyring slow to answer holds this thread, not one the pool's other work needs.
        QThreadPool::globalInstance()->releaseThread();
        SecretServiceProtectedData::lookUpAhead();
        QThreadPool::globalInstance()->reserveThread();
        CurlLibrary::get();
    });
}
