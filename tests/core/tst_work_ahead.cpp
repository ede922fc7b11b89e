// Work done ahead on a worker (a library loaded, keys looked up): what another thread hands over
// meanwhile runs at its end, in order, once; and a request made while libcurl is loaded ahead
// leaves its thread free instead of waiting for the load.

#include "network_call/CurlLibrary.h"
#include "network_call/HttpClient.h"
#include "support/ScriptedHttpPeer.h"
#include "support/TestTimeouts.h"
#include "utilities/WorkAhead.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSemaphore>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {
// One process's try: libcurl loads on a thread of its own while this one asks a peer for a
// document. Prints whether the load was seen running, whether it still ran once the request was
// made (the request did not wait for it), and the answer's status.
int requestWhileLoading()
{
    ScriptedHttpPeer peer(QHostAddress(QStringLiteral("127.0.0.77")));
    if (!peer.isListening())
        return 2;
    peer.route(QStringLiteral("/doc"), {200, "document", "text/plain", {}, 0, false});

    std::atomic<bool> loaded = false;
    std::thread loader([&loaded] {
        CurlLibrary::get();
        loaded = true;
    });
    const auto loading = [] { return CurlLibrary::whileLoading([] {}); };
    bool seen = false;
    while (!loaded && !(seen = loading()))
        std::this_thread::yield();

    int status = -1;
    HttpClient::instance()->get(QUrl(QStringLiteral("http://127.0.0.77/doc")), {}, {5000, 1024}, nullptr,
        [&status](const HttpResponse &response) { status = response.status; });
    const bool stillLoading = seen && loading();
    const bool answered = TestTimeouts::waitFor([&status] { return status != -1; });
    loader.join();
    std::printf("loading seen: %s\nstill loading after the request: %s\nanswer: %d\n", seen ? "yes" : "no",
        stillLoading ? "yes" : "no", answered ? status : -1);
    return 0;
}
} // namespace

class TestWorkAhead : public QObject
{
    Q_OBJECT

private slots:
    void handedOverRunsAtTheEnd()
    {
        WorkAhead work;
        QStringList ran;
        // Nothing runs: a hand-over outside the work is refused and dropped.
        QVERIFY(!work.whenEnded([&ran] { ran << QStringLiteral("before"); }));
        work.begin();
        QVERIFY(work.whenEnded([&ran] { ran << QStringLiteral("first"); }));
        QVERIFY(work.whenEnded([&ran] { ran << QStringLiteral("second"); }));
        QVERIFY(ran.isEmpty());
        work.end();
        QCOMPARE(ran, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        // Once each, and not again at a later end.
        work.begin();
        work.end();
        QCOMPARE(ran.size(), 2);
        QVERIFY(!work.whenEnded([&ran] { ran << QStringLiteral("after"); }));
        QCOMPARE(ran.size(), 2);
    }

    // The worker's thread runs what was handed over; the thread that handed it over does not wait.
    void handedOverFromAnotherThread()
    {
        WorkAhead work;
        QSemaphore release;
        work.begin();
        std::thread worker([&] {
            release.acquire();
            work.end();
        });
        std::thread::id ranOn;
        std::atomic<bool> ran = false;
        QVERIFY(work.whenEnded([&] {
            ranOn = std::this_thread::get_id();
            ran = true;
        }));
        QVERIFY(!ran);
        release.release();
        worker.join();
        QVERIFY(ran);
        QVERIFY(ranOn != std::this_thread::get_id());
    }

    // The load cannot be held from outside, so a process may find it over before it looks, or be
    // held up itself for as long as the load lasts: three processes try, and one that saw the
    // request leave the load running is enough. A request that waited for the load never does.
    void requestDuringTheLoadAheadWaitsInTheEventLoop()
    {
        QByteArray output;
        for (int attempt = 0; attempt < 3; ++attempt) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--request-while-loading")});
            QVERIFY(child.waitForFinished(TestTimeouts::scaled(30000)));
            QCOMPARE(child.exitCode(), 0);
            output = child.readAllStandardOutput();
            QVERIFY2(output.endsWith("answer: 200\n"), output.constData());
            if (output.contains("still loading after the request: yes"))
                return;
        }
        QFAIL(output.constData());
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && QByteArray(argv[1]) == "--request-while-loading")
        return requestWhileLoading();
    TestWorkAhead test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_work_ahead.moc"
