#pragma once

#include "platform/CrashReporter.h"

#include <QList>

// The crash-reporting service as a test sees it: every record it was given.
class RecordingCrashReporter : public CrashReporter
{
public:
    bool initialise(const CrashReporterOptions &) override { return true; }
    bool recordError(const CrashRecord &record) override
    {
        records.append(record);
        return true;
    }

    QList<CrashRecord> records;
};
