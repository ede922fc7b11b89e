#pragma once

#include "view_models/base_station/documents/DocumentRun.h"

#include <QFuture>
#include <QPromise>

// The events document: up to three attempts, 2 s apart; the result tells whether one succeeded.
class CorvelEventFetch : public DocumentRun
{
    Q_OBJECT

public:
    using DocumentRun::DocumentRun;
    QFuture<bool> start();

private:
    void attempt(int number);
    bool read(const HttpResponse &response);
    void end(bool success);

    QPromise<bool> _promise;
};
