#pragma once

#include "view_models/base_station/documents/DocumentRun.h"

#include <QFuture>
#include <QPromise>

// The microphone-button document: the cached copy first, then (when the gate is open) up to
// three attempts; an answer without a "mictypes" list is retried at once, other failures after
// 2 s. The result tells whether a button document is at hand.
class MicButtonsFetch : public DocumentRun
{
    Q_OBJECT

public:
    using DocumentRun::DocumentRun;
    QFuture<bool> start();

private:
    void loadMicEventFromCache();
    void attempt(int number);
    // True when the attempt succeeded.
    bool answered(const HttpResponse &response, bool *retryNow);
    void end();

    QPromise<bool> _promise;
};
