/*
 * Steers Qt's log messages and AppLog's printed lines into the capture now alive. A Qt message
 * handler is a plain function, so it finds that object through the pointer below.
 */
#include "LogCapture.h"

#include "utilities/AppLog.h"

namespace {
LogCapture *activeCapture = nullptr;
QtMessageHandler previousHandler = nullptr;
} // namespace

void LogCapture::record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (activeCapture) {
        const bool development = context.category && qstrcmp(context.category, "veloran.dev") == 0;
        if (activeCapture->_kept == Messages::All) {
            activeCapture->diagnostics.append(message);
        } else if (development) {
            activeCapture->diagnostics.append(message);
            return;
        }
    }
    // Reached by every message under All, and under DevelopmentLog by the other categories, which
    // go on unrecorded.
    if (previousHandler)
        previousHandler(type, context, message);
}

LogCapture::LogCapture(Messages kept) : _kept(kept)
{
    activeCapture = this;
    previousHandler = qInstallMessageHandler(record);
    AppLog::setPrintSink([this](const QString &line) { printed.append(line); });
}

LogCapture::~LogCapture()
{
    AppLog::setPrintSink({});
    qInstallMessageHandler(previousHandler);
    activeCapture = nullptr;
}
