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
    std::printf("ready\n");
    std::fflush(stdout);
    if (how == "busy") {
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
        QTest::newRow("idle, SIGTERM") << QByteArray("idle") << int(SIGTERM) << true;
        QTest::newRow("idle, SIGINT") << QByteArray("idle") << int(SIGINT) << true;
        QTest::newRow("a busy main thread") << QByteArray("busy") << int(SIGTERM) << false;
        QTest::newRow("a busy main thread, SIGINT") << QByteArray("busy") << int(SIGINT) << false;
        QTest::newRow("an ending that does not end") << QByteArray("stuck ending") << int(SIGTERM) << false;
    }

    void processEndsWithinItsDeadline()
    {
        QFETCH(QByteArray, how);
        QFETCH(int, signal);
        QFETCH(bool, quitsItself);
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QString::fromLatin1(how)});
        QVERIFY(process.waitForReadyRead(TestTimeouts::scaled(10000)));
        QCOMPARE(process.readLine(), QByteArray("ready\n"));

        QElapsedTimer sinceSignal;
        sinceSignal.start();
        ::kill(pid_t(process.processId()), signal);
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
