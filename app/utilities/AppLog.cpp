#include "utilities/AppLog.h"

#include <QLoggingCategory>

#include <cstdio>

// Off unless the standard logging rules turn it on (QT_LOGGING_RULES="veloran.dev.info=true" or
// qtlogging.ini): standard error is not a channel the user reads.
Q_LOGGING_CATEGORY(lcDevelopment, "veloran.dev", QtWarningMsg)

namespace {
AppLog::Sink &printSink()
{
    static AppLog::Sink sink;
    return sink;
}
} // namespace

void AppLog::print(const QString &line)
{
    if (printSink()) {
        printSink()(line);
        return;
    }
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void AppLog::diagnostic(const QString &line)
{
    qCInfo(lcDevelopment).noquote() << line;
}

void AppLog::setPrintSink(Sink sink)
{
    printSink() = std::move(sink);
}
