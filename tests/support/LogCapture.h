#pragma once

#include <QStringList>
#include <QtGlobal>

// The lines the application logs while a test runs: the plain lines it prints (they no longer
// reach standard output) and the messages of Qt's logging. Make it once the test runner runs
// (initTestCase or later): the runner puts a message handler of its own in place when it starts.
class LogCapture
{
public:
    enum class Messages {
        // Only the development log ("veloran.dev"); its lines are kept off the test's output.
        DevelopmentLog,
        // Every message, each still passed on to the runner.
        All,
    };

    explicit LogCapture(Messages kept = Messages::DevelopmentLog);
    ~LogCapture();

    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList printed;
    QStringList diagnostics;
    void clear()
    {
        printed.clear();
        diagnostics.clear();
    }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message);

    Messages _kept;
};
