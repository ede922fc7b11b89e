#pragma once

#include <QString>

#include <functional>

// The application's two log channels: plain lines on standard output (the fixed texts the
// product prints), and the development log (diagnostics, through Qt's logging on "veloran.dev",
// off by default).
// Neither ever carries a token, user id, password, pin or sign-in address.
namespace AppLog {
void print(const QString &line);
void diagnostic(const QString &line);

// Tests observe standard-output lines through a sink; null restores the default.
using Sink = std::function<void(const QString &)>;
void setPrintSink(Sink sink);
} // namespace AppLog
