/*
 * Appends crash records as text to a log in the application-data folder. initialise() must succeed
 * first: it creates the folder and sets the path that recordError() needs. Each record is built in
 * memory and written in one call, and a failed write is rolled back.
 */
#include "CrashReporterPlugin.h"

#include "platform/PluginRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

void CrashReporterPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.publish<CrashReporter>(std::make_unique<CrashReporterPlugin>());
}

bool CrashReporterPlugin::initialise(const CrashReporterOptions &options)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    // Set only once the folder exists, so an empty path means not initialised and recordError()
    // refuses.
    _logFile = QDir(folder).filePath(QStringLiteral("crash-records.log"));
    _projectId = options.projectId;
    return true;
}

bool CrashReporterPlugin::recordError(const CrashRecord &record)
{
    if (_logFile.isEmpty())
        return false;
    QFile file(_logFile);
    // Unbuffered, so that a write the disk or a file-size limit cuts short is seen here.
    if (!file.open(QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered))
        return false;
    // The four texts go into one arg() call, so a "%1" inside the error text is not taken for a
    // placeholder.
    QString entry = QStringLiteral("%1 [%2] %3 %4\n")
                        .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs), _projectId,
                            record.fatal ? QStringLiteral("fatal") : QStringLiteral("error"), record.error);
    if (!record.reason.isEmpty())
        entry += QStringLiteral("  reason: ") + record.reason + QLatin1Char('\n');
    if (!record.stack.isEmpty())
        entry += QStringLiteral("  at: ") + record.stack + QLatin1Char('\n');
    for (const QString &line : record.information)
        entry += QStringLiteral("  ") + line + QLatin1Char('\n');
    // The length to return to: if 40 of 120 bytes reach a 500-byte log, it is cut from 540 back to
    // 500.
    const qint64 before = file.size();
    const QByteArray bytes = entry.toUtf8();
    if (file.write(bytes) == bytes.size())
        return true;
    // A record cut short is taken back, so the log holds whole records only.
    file.resize(before);
    return false;
}
