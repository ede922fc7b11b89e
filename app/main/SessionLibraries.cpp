// GLib's headers use "signals" as a name, which Qt defines as a keyword: they come first.
#include "utilities/SecretLibrary.h"

#include "main/SessionLibraries.h"

#include "network_call/CurlLibrary.h"

#include <QThreadPool>

void SessionLibraries::loadAhead()
{
    QThreadPool::globalInstance()->start([] {
        SecretLibrary::get();
        CurlLibrary::get();
    });
}
