#pragma once

#include "platform/CrashReporter.h"

#include <QString>

class PluginRegistrar;

// Keeps crash records in a local log file in the application-data folder.
class CrashReporterPlugin : public CrashReporter
{
public:
    static void registerWith(PluginRegistrar registrar);

    bool initialise(const CrashReporterOptions &options) override;
    bool recordError(const CrashRecord &record) override;

    QString logFilePath() const { return _logFile; }

private:
    QString _logFile;
    QString _projectId;
};
