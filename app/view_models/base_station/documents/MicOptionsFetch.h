#pragma once

#include "view_models/base_station/documents/DocumentRun.h"

#include <QFuture>
#include <QPromise>

// The microphone options: the cached copy first, then (when the gate is open) up to three
// attempts; an answer without an options object is retried at once, other failures after 2 s.
class MicOptionsFetch : public DocumentRun
{
    Q_OBJECT

public:
    using DocumentRun::DocumentRun;
    QFuture<void> start();

private:
    enum class Outcome { NotAsked, Succeeded, Failed };

    void loadMicOptionsFromCache();
    void attempt(int number);
    // True when the attempt succeeded.
    bool answered(const HttpResponse &response, int number, bool *retryNow);
    void end(Outcome outcome);

    QPromise<void> _promise;
};
