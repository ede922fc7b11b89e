#pragma once

#include <QString>
#include <QStringList>

class QQmlEngine;

// The application's side of the crash-reporting and analytics service: initialisation with the
// project options, and the two error handlers that record into it.
namespace CrashReporting {
// False (with one log line) when the service cannot be started; errors are then not recorded.
bool initialise();
// The UI runtime's errors: printed to the console, then recorded as fatal.
void installUiErrorHandler(QQmlEngine *engine);
// Errors no caller handled: recorded as fatal. A recording that fails is dropped silently.
void recordUncaught(const QString &error, const QString &stack);
void recordUiError(const QString &error, const QString &stack, const QStringList &information);
} // namespace CrashReporting
