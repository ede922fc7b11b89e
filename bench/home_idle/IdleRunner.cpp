// Idle benchmark: Veloran on the home screen of a room served by a loopback base station and
// campus server, with its polls running and no input, side by side with the bare Qt Quick window
// of the start-up benchmark. From outside (/proc) it takes each program's CPU seconds and
// resident memory when the measured span starts and at its end (and every minute between).
// Run it on an X server without a window manager, e.g. under tests/support/run-session.
//
// A third program, the sleeper (IdleSleeper.cpp), holds as much memory as Veloran and wakes as
// often, doing nothing else: what it costs is what the machine charges for the wakeups alone.
//
//   home_idle_runner [--seconds N | --long] [--settle-seconds N]

#include "ProcessUsage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace {
const QHostAddress stationAddress(QStringLiteral("127.0.0.182"));
const QHostAddress campusAddress(QStringLiteral("127.0.0.183"));

// The base station: answers the level query, stays silent to everything else, counts.
class Station : public QObject
{
public:
    bool open()
    {
        connect(&_socket, &QUdpSocket::readyRead, this, [this] {
            while (_socket.hasPendingDatagrams()) {
                QHostAddress from;
                quint16 port = 0;
                QByteArray datagram(int(_socket.pendingDatagramSize()), '\0');
                _socket.readDatagram(datagram.data(), datagram.size(), &from, &port);
                ++_received;
                if (datagram == "#AUD1[];")
                    _socket.writeDatagram("AUD1 0 50", from, port);
            }
        });
        // Shared, as the tests' fakes bind it: a program beside this one may take port 7262 too.
        return _socket.bind(stationAddress, 7262, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    }
    int received() const { return _received; }

private:
    QUdpSocket _socket;
    int _received = 0;
};

// The campus server: its status document on every request.
class Campus : public QObject
{
public:
    bool open()
    {
        connect(&_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = _server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    ++_requests;
                    const QByteArray body("<?xml version=\"1.0\"?><morvath><status>running</status></morvath>");
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: "
                        + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        return _server.listen(campusAddress, 80);
    }
    int requests() const { return _requests; }

private:
    QTcpServer _server;
    int _requests = 0;
};

QJsonObject text(const QString &value)
{
    return {{QStringLiteral("type"), QStringLiteral("string")}, {QStringLiteral("value"), value}};
}

// A program with a throw-away home; Veloran's holds a signed-in session for the room.
std::unique_ptr<QProcess> start(const QString &program, const QTemporaryDir &home, bool withSession)
{
    const QString data = home.filePath(QStringLiteral(".local/share"));
    QDir().mkpath(data + QStringLiteral("/Veloran"));
    QDir().mkpath(home.filePath(QStringLiteral("Documents")));
    if (withSession) {
        // Valid for 30 days from now, so no token request is made.
        const QString expiry
            = QDateTime::currentDateTime().addDays(30).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
        const QJsonObject preferences{{QStringLiteral("token"), text(QStringLiteral("bench-token"))},
            {QStringLiteral("userId"), text(QStringLiteral("4711"))}, {QStringLiteral("tokenExpireTime"), text(expiry)},
            {QStringLiteral("ipAddress"), text(stationAddress.toString())},
            {QStringLiteral("dravikServerValue"), text(campusAddress.toString())},
            {QStringLiteral("audioDevice"), text(QStringLiteral("RQ-410"))},
            {QStringLiteral("name"), text(QStringLiteral("Bench"))},
            {QStringLiteral("roomName"), text(QStringLiteral("Room 1"))}};
        QFile file(data + QStringLiteral("/Veloran/shared_preferences.json"));
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(preferences).toJson());
    }
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process->setProcessEnvironment(environment);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(program, {});
    process->waitForStarted();
    return process;
}

void wait(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    int seconds = 60;
    int settleSeconds = 30;
    const QStringList arguments = application.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--long"))
            seconds = 600;
        else if (arguments[i] == QLatin1String("--seconds") && i + 1 < arguments.size())
            seconds = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == QLatin1String("--settle-seconds") && i + 1 < arguments.size())
            settleSeconds = std::max(0, arguments[++i].toInt());
        else {
            std::fprintf(stderr, "usage: home_idle_runner [--seconds N | --long] [--settle-seconds N]\n");
            return 2;
        }
    }

    Station station;
    Campus campus;
    if (!station.open() || !campus.open()) {
        std::fprintf(stderr, "home_idle_runner: the fake peers cannot listen\n");
        return 2;
    }
    QTemporaryDir veloranHome;
    QTemporaryDir bareHome;
    const auto veloran = start(QStringLiteral(VELORAN_EXECUTABLE), veloranHome, true);
    const auto bare = start(QStringLiteral(BARE_WINDOW_EXECUTABLE), bareHome, false);
    struct Watched
    {
        const char *label;
        qint64 pid;
        std::optional<ProcessUsage> first;
    };

    // Start-up and the home screen's first steps are over before the span begins; the last
    // seconds of the settling tell how often Veloran wakes.
    constexpr int rhythmSeconds = 20;
    wait(std::max(0, settleSeconds - rhythmSeconds) * 1000);
    const std::optional<ProcessUsage> rhythmStart = ProcessUsage::of(veloran->processId());
    wait(rhythmSeconds * 1000);
    const std::optional<ProcessUsage> rhythmEnd = ProcessUsage::of(veloran->processId());
    if (!rhythmStart || !rhythmEnd) {
        std::fprintf(stderr, "home_idle_runner: Veloran is not running\n");
        return 1;
    }
    // The sleeper holds as much memory as Veloran and wakes as often, and does nothing else.
    const qint64 wakeups = std::max<qint64>(1, rhythmEnd->wakeups - rhythmStart->wakeups);
    const int periodMs = int(std::clamp<qint64>(rhythmSeconds * 1000 / wakeups, 10, 60'000));
    QProcess sleeper;
    sleeper.start(QStringLiteral(IDLE_SLEEPER_EXECUTABLE),
        {QString::number(qRound(rhythmEnd->rssMiB)), QString::number(periodMs)});
    sleeper.waitForStarted();
    // Until its memory is resident.
    QElapsedTimer filling;
    filling.start();
    while (filling.elapsed() < 30'000) {
        const std::optional<ProcessUsage> usage = ProcessUsage::of(sleeper.processId());
        if (!usage || usage->rssMiB >= 0.95 * rhythmEnd->rssMiB)
            break;
        wait(100);
    }
    wait(1000);

    Watched programs[] = {{"Veloran", veloran->processId(), {}}, {"bare window", bare->processId(), {}},
        {"sleeper", sleeper.processId(), {}}};
    const int datagramsAtStart = station.received();
    const int campusAtStart = campus.requests();
    for (Watched &program : programs)
        program.first = ProcessUsage::of(program.pid);
    for (const Watched &program : programs)
        if (!program.first) {
            std::fprintf(stderr, "home_idle_runner: %s is not running\n", program.label);
            return 1;
        }

    std::printf("sleeper: %.0f MiB resident, waking every %d ms (Veloran woke %lld times in %d s)\n", rhythmEnd->rssMiB,
        periodMs, qlonglong(wakeups), rhythmSeconds);
    std::printf("%-12s %8s %10s %10s %10s %10s\n", "", "t (s)", "CPU (s)", "CPU %", "wakeups", "RSS (MiB)");
    auto report = [&](int elapsedSeconds) {
        for (const Watched &program : programs) {
            const std::optional<ProcessUsage> now = ProcessUsage::of(program.pid);
            if (!now)
                continue;
            const double cpu = now->cpuSeconds - program.first->cpuSeconds;
            std::printf("%-12s %8d %10.2f %10.3f %10lld %10.1f (%+.2f MiB)\n", program.label, elapsedSeconds, cpu,
                elapsedSeconds ? 100.0 * cpu / elapsedSeconds : 0.0, qlonglong(now->wakeups - program.first->wakeups),
                now->rssMiB, now->rssMiB - program.first->rssMiB);
        }
        std::fflush(stdout);
    };
    report(0);
    for (int elapsed = 0; elapsed < seconds;) {
        const int step = std::min(60, seconds - elapsed);
        wait(step * 1000);
        elapsed += step;
        report(elapsed);
    }
    std::printf("datagrams at the base station during the span: %d; campus status requests: %d\n",
        station.received() - datagramsAtStart, campus.requests() - campusAtStart);
    // What the machine charges for Veloran's wakeups, at the sleeper's price of one.
    const std::optional<ProcessUsage> veloranEnd = ProcessUsage::of(veloran->processId());
    const std::optional<ProcessUsage> sleeperEnd = ProcessUsage::of(sleeper.processId());
    if (veloranEnd && sleeperEnd) {
        const qint64 veloranWakeups = veloranEnd->wakeups - programs[0].first->wakeups;
        const qint64 sleeperWakeups = std::max<qint64>(1, sleeperEnd->wakeups - programs[2].first->wakeups);
        const double veloranCpu = veloranEnd->cpuSeconds - programs[0].first->cpuSeconds;
        const double perWakeup = (sleeperEnd->cpuSeconds - programs[2].first->cpuSeconds) / double(sleeperWakeups);
        const double charged = perWakeup * double(veloranWakeups);
        // A wakeup after a long sleep costs more than one soon after another: the two programs'
        // rhythms differ in that, so this is an estimate, not a difference to the microsecond.
        std::printf("a wakeup costs the sleeper %.2f ms and Veloran %.2f ms; Veloran's %lld wakeups at the sleeper's "
                    "price: %.2f s, against %.2f s it used in all\n",
            1000 * perWakeup, veloranWakeups ? 1000 * veloranCpu / double(veloranWakeups) : 0.0,
            qlonglong(veloranWakeups), charged, veloranCpu);
    }

    for (QProcess *process : {veloran.get(), bare.get(), &sleeper}) {
        process->terminate();
        process->waitForFinished(10000);
    }
    return 0;
}
