#include "ProcessUsage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

std::optional<ProcessUsage> ProcessUsage::of(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!stat.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray statText = stat.readAll();
    // The command name may hold blanks: the fields count from after its closing parenthesis.
    // utime and stime are fields 14 and 15.
    const QList<QByteArray> fields = statText.mid(statText.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    ProcessUsage usage;
    usage.cpuSeconds = (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
    const auto kibibytes = [](const QByteArray &line, qsizetype at) {
        return line.mid(at).trimmed().split(' ').value(0).toDouble() / 1024.0;
    };
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            usage.rssMiB = kibibytes(line, 6);
        else if (line.startsWith("RssAnon:"))
            usage.rssAnonMiB = kibibytes(line, 8);
    }
    // Each thread counts its own switches; a thread that has ended takes its count with it.
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile taskStatus(tasks + QLatin1Char('/') + task + QStringLiteral("/status"));
        if (!taskStatus.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : taskStatus.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                usage.wakeups += line.mid(24).trimmed().toLongLong();
    }
    return usage;
}
