// SIGTERM and SIGINT quit the program in its main thread as closing its window does; whatever the
// main thread is doing instead (busy with something else, or stuck in the ending itself), the
// process ends by the signal within its deadline.

#include "common/HostTimings.h"
#include "linux/TerminationSignal.h"
#include "support/TestTimeouts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

namespace {
// The child: a program with the host's handler, whose main thread does what `how` says once it
// has said "ready".
int child(const QByteArray &how)
{
    int argc = 1;
    char name[] = "child";
    char *argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, &application, &QCoreApplication::quit);
    if (how == "busy, signals to another thread") {
        // The main thread takes no SIGTERM: the handler runs in the thread that the handler's
        // object started.
        sigset_t terminate;
        sigemptyset(&terminate);
        sigaddset(&terminate, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &terminate, nullptr);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    if (how.startsWith("busy")) {
        // Never back in the event loop.
        volatile unsigned spin = 0;
        for (;;) {
            const unsigned next = spin + 1;
            spin = next;
        }
    }
    if (how == "quits") {
        QTimer::singleShot(0, &application, &QCoreApplication::quit);
        return application.exec();
    }
    const int code = application.exec();
    if (how == "stuck ending") {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }
    return code;
}
} // namespace

class TestTerminationSignal : public QObject
{
    Q_OBJECT

private slots:
    void processEndsWithinItsDeadline_data()
    {
        QTest::addColumn<QByteArray>("how");
        QTest::addColumn<int>("signal");
        // Whether the ordinary quit ends it (exit code 0), else the signal's default action.
        QTest::addColumn<bool>("quitsItself");
        // Signals sent one after another, as quickly as they go, until the process ends.
        QTest::addColumn<int>("burst");
        QTest::newRow("idle, SIGTERM") << QByteArray("idle") << int(SIGTERM) << true << 1;
        QTest::newRow("idle, SIGINT") << QByteArray("idle") << int(SIGINT) << true << 1;
        QTest::newRow("a busy main thread") << QByteArray("busy") << int(SIGTERM) << false << 1;
        QTest::newRow("a busy main thread, SIGINT") << QByteArray("busy") << int(SIGINT) << false << 1;
        QTest::newRow("an ending that does not end") << QByteArray("stuck ending") << int(SIGTERM) << false << 1;
        // More signals than a socket holds bytes, all handled in the thread that keeps the
        // deadline.
        QTest::newRow("a burst of signals")
            << QByteArray("busy, signals to another thread") << int(SIGTERM) << false << 100000;
    }

    void processEndsWithinItsDeadline()
    {
        QFETCH(QByteArray, how);
        QFETCH(int, signal);
        QFETCH(bool, quitsItself);
        QFETCH(int, burst);
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QString::fromLatin1(how)});
        QVERIFY(process.waitForReadyRead(TestTimeouts::scaled(10000)));
        QCOMPARE(process.readLine(), QByteArray("ready\n"));

        QElapsedTimer sinceSignal;
        sinceSignal.start();
        const pid_t pid = pid_t(process.processId());
        for (int sent = 0; sent < burst && ::kill(pid, signal) == 0; ++sent) { }
        QVERIFY(process.waitForFinished(TestTimeouts::scaled(3000)));
        const qint64 elapsed = sinceSignal.elapsed();
        if (quitsItself) {
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(process.exitCode(), 0);
            return;
        }
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        QCOMPARE(process.exitCode(), signal);
        // Not before the deadline: the ordinary quit had its time.
        QVERIFY2(elapsed >= HostTimings::current().terminationDeadlineMs, qPrintable(QString::number(elapsed)));
    }

    // Before any signal comes, the handler holds nothing up: a program that quits by itself ends
    // at once with its own exit code.
    void quitWithoutASignalEndsAtOnce()
    {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("quits")});
        QVERIFY(process.waitForFinished(TestTimeouts::scaled(10000)));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return child(argv[2]);
    QCoreApplication application(argc, argv);
    TestTerminationSignal test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_termination_signal.moc"
