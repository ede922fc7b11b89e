#pragma once

#include "view_models/base_station/documents/DocumentRun.h"

#include <QFuture>
#include <QPromise>

struct MicInfoModel;

// The microphone list: the cached copy first, then three passes that each check the gate anew,
// with a 2 s pause after every pass that did not succeed (the last one included).
class MicInfoFetch : public DocumentRun
{
    Q_OBJECT

public:
    using DocumentRun::DocumentRun;
    QFuture<void> start();

    // The lists and counts the pages show, from one microphone document.
    static void applyMicInfo(const MicInfoModel &model);

private:
    void loadMicInfoFromCache();
    void pass(int number);
    void answered(const HttpResponse &response, int number);
    void failed(int number, const QString &error);
    void afterUnsuccessfulPass(int number);
    void end();

    bool _answered = false;
    QPromise<void> _promise;
};
