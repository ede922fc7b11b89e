#pragma once

#include "view_models/base_station/documents/DocumentRun.h"

#include <QFuture>
#include <QPromise>

// The device-information document: up to three attempts. A time-out or a cut-off or malformed
// body is retried at once, a status below 500 after 2 s; a status of 500 or more, a failed
// connection or a document of the wrong shape ends the run.
class SystemDeviceInfoFetch : public DocumentRun
{
    Q_OBJECT

public:
    using DocumentRun::DocumentRun;
    QFuture<void> start();

private:
    enum class Next { Done, RetryNow, RetryAfterPause, Stop };

    void attempt(int number);
    Next evaluate(const HttpResponse &response, int number);
    Next read(const HttpResponse &response);
    void end(bool success);

    QPromise<void> _promise;
};
