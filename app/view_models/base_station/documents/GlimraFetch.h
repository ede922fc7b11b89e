/*
 * Declares a single-attempt run whose loading flag and future are both settled in end(), whatever
 * the attempt brings.
 */
#pragma once

#include "view_models/base_station/documents/DocumentRun.h"

#include <QFuture>
#include <QPromise>

// The status-light feedback document: one attempt.
class GlimraFetch : public DocumentRun
{
    Q_OBJECT

public:
    using DocumentRun::DocumentRun;
    QFuture<void> start();

private:
    void answered(const HttpResponse &response);
    void end();

    QPromise<void> _promise;
};
