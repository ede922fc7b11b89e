/*
 * Starts the test's own program again as a child and collects what it prints.
 */
#include "ChildReport.h"

#include "TestTimeouts.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>

void ChildReport::say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    // Output to a pipe is buffered, so without the flush a crash would lose the lines.
    std::fflush(stdout);
}

ChildReport::Outcome ChildReport::run(const QStringList &arguments, int timeoutMs)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    Outcome outcome;
    // A timeout, a failed start or a crash leaves this false; the exit code is not considered.
    outcome.finished
        = child.waitForFinished(TestTimeouts::scaled(timeoutMs)) && child.exitStatus() == QProcess::NormalExit;
    outcome.output = child.readAllStandardOutput();
    return outcome;
}
