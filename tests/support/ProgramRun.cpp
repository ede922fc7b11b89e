/*
 * Starts the program on construction, gathers its output as signals arrive, and ends it on
 * destruction. Output comes in while the event loop runs or the QProcess is waited on, so logged()
 * and the other readers see what has been read so far.
 */
#include "ProgramRun.h"

#include <QDir>
#include <QFile>

ProgramRun::ProgramRun(const QString &executable, const QJsonObject &preferences, const QString &logName)
    : _logName(logName)
{
    // Preferences, environment and handlers come before start(), as the program may read or print
    // at once.
    _home.writePreferences(preferences);
    _process.setProcessEnvironment(_home.environment());
    QObject::connect(
        &_process, &QProcess::readyReadStandardOutput, [this] { _stdout += _process.readAllStandardOutput(); });
    QObject::connect(
        &_process, &QProcess::readyReadStandardError, [this] { _stderr += _process.readAllStandardError(); });
    _process.start(executable, {});
}

ProgramRun::~ProgramRun()
{
    // It gets 10 seconds to end by itself, then 5 more after the kill. The waits still deliver
    // output, so the log gets the last lines.
    _process.terminate();
    if (!_process.waitForFinished(10000))
        _process.kill();
    _process.waitForFinished(5000);
    const QString folder = qEnvironmentVariable("VELORAN_TEST_SHOTS");
    QFile log(QDir(folder).filePath(_logName));
    if (!folder.isEmpty() && QDir().mkpath(folder) && log.open(QIODevice::WriteOnly))
        log.write(_stdout + "\n--- standard error ---\n" + _stderr);
}

bool ProgramRun::waitForStarted(int timeoutMs)
{
    return _process.waitForStarted(timeoutMs);
}

bool ProgramRun::logged(const QString &text) const
{
    return QString::fromUtf8(_stdout + _stderr).contains(text);
}

bool ProgramRun::hasSanitizerReport() const
{
    for (const char *marker : {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:"})
        if (_stderr.contains(marker))
            return true;
    return false;
}
