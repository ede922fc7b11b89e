#include "ProcessCpu.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>

#include <unistd.h>

std::optional<double> ProcessCpu::seconds(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = file.readAll();
    // The command name (field 2) may hold blanks; the fields after its closing parenthesis are
    // state (3) … utime (14), stime (15).
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    const double ticks = fields.at(11).toDouble() + fields.at(12).toDouble();
    return ticks / double(sysconf(_SC_CLK_TCK));
}

std::optional<double> ProcessCpu::ofThisProcess()
{
    return seconds(QCoreApplication::applicationPid());
}
