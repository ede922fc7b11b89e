#pragma once

#include "platform/PlatformService.h"

#include <QString>
#include <QStringList>

struct CrashReporterOptions
{
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString authDomain;
    QString storageBucket;
    QString measurementId;
};

struct CrashRecord
{
    QString error;
    QString stack;
    QString reason;
    QStringList information;
    bool fatal = false;
};

// Native side of the crash-reporting and analytics service.
class CrashReporter : public PlatformService
{
public:
    static constexpr const char *serviceName = "crash_reporter";

    virtual bool initialise(const CrashReporterOptions &options) = 0;
    // False when the record could not be kept.
    virtual bool recordError(const CrashRecord &record) = 0;
};
