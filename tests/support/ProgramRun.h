#pragma once

#include "ProgramHome.h"

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// One run of the real program for an end-to-end test: a home folder of its own (HOME, the XDG
// folders and a private runtime folder) whose preferences file holds a profile written before the
// start, on the xcb platform of the test's X server. Its output is kept; when the run ends it is
// saved in the folder named by VELORAN_TEST_SHOTS, if set.
class ProgramRun
{
public:
    // `preferences` holds the entries as the preferences store writes them ({"type", "value"}).
    ProgramRun(const QString &executable, const QJsonObject &preferences, const QString &logName);
    ~ProgramRun();

    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    // Waits up to the time given for the process to start.
    bool waitForStarted(int timeoutMs);
    bool isRunning() const { return _process.state() == QProcess::Running; }

    bool logged(const QString &text) const;
    QByteArray standardError() const { return _stderr; }
    // The end of both outputs, for failure messages.
    QByteArray tail(qsizetype bytes = 4000) const { return (_stdout + _stderr).right(bytes); }
    // A report of the address, leak or undefined-behaviour sanitizer on standard error.
    bool hasSanitizerReport() const;

private:
    ProgramHome _home;
    QProcess _process;
    QByteArray _stdout;
    QByteArray _stderr;
    QString _logName;
};
