#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A test's child process that checks for itself what a parent cannot see (a mount of its own, a
// limit of its own): it prints one line per thing that is not as it must be, then "done", or
// "skip: <why>" when its set-up cannot be made here.
namespace ChildReport {
// The child's side: one line on standard output, at once.
void say(const QString &line);

struct Outcome
{
    bool finished = false;
    QByteArray output;

    bool skipped() const { return output.startsWith("skip: "); }
};
// The parent's side: runs the test's own program again with the arguments, until it ends.
Outcome run(const QStringList &arguments, int timeoutMs = 30000);
} // namespace ChildReport
