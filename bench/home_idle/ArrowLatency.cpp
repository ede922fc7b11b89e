// The time from a press on a volume arrow of the home page (synthesised on the item, through the
// window, as a user's press) to the arrival of its command at the base station on loopback.
// Arrival is the kernel's receive time stamp, so the listener's own wake-up is not counted. The
// listener answers the level queries, so the page keeps counting the base station reachable.

#include "support/FakeConnectivity.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "views/splash_screen/SplashScreenController.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

namespace {
const char stationAddress[] = "127.0.0.184";
// Shared evenly between the two arrows, 100 presses each.
constexpr int presses = 200;

// The kernel's arrival stamps are wall clock times, so the start of a press has to be read from
// the same clock.
qint64 nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The base station's end of the link. It has no thread of its own: queries are answered and
// arrivals noticed only while serve() is called, so every wait in this program has to keep calling
// it.
class StampingStation
{
public:
    bool open()
    {
        // Non-blocking, because the page runs in this same thread; a blocking read would stop the
        // event loop that has to send the command.
        _fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        const int on = 1;
        setsockopt(_fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(7262);
        inet_pton(AF_INET, stationAddress, &address.sin_addr);
        return _fd >= 0 && bind(_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    ~StampingStation()
    {
        if (_fd >= 0)
            close(_fd);
    }

    // Reads what has come: answers level queries, and gives the arrival time of the first
    // datagram equal to `wanted`.
    std::optional<qint64> serve(const QByteArray &wanted)
    {
        std::optional<qint64> arrival;
        for (;;) {
            char payload[2048];
            char control[256];
            iovec buffer{payload, sizeof payload};
            sockaddr_in from{};
            msghdr message{};
            message.msg_name = &from;
            message.msg_namelen = sizeof from;
            message.msg_iov = &buffer;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            const ssize_t size = recvmsg(_fd, &message, 0);
            // Normally this means the queue is empty, which is how the loop ends. The arrival is
            // still unset if the wanted datagram was not among those read.
            if (size < 0)
                return arrival;
            const QByteArray datagram(payload, int(size));
            if (datagram == "#AUD1[];") {
                static const char reply[] = "AUD1 0 50";
                // The size less one leaves out the closing zero of the string, so 9 bytes go back
                // to the sender's address.
                sendto(_fd, reply, sizeof reply - 1, 0, reinterpret_cast<sockaddr *>(&from), sizeof from);
            }
            // Reading goes on after the match, so that level queries behind it are still answered.
            // Later equal datagrams do not change the time.
            if (datagram != wanted || arrival)
                continue;
            for (cmsghdr *header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header))
                if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SO_TIMESTAMPNS) {
                    timespec stamp{};
                    std::copy_n(CMSG_DATA(header), sizeof stamp, reinterpret_cast<unsigned char *>(&stamp));
                    arrival = qint64(stamp.tv_sec) * 1000000000 + stamp.tv_nsec;
                }
        }
    }

private:
    int _fd = -1;
};

// Serves the station while the application runs for a while.
void run(StampingStation &station, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // Makes at least one pass, even for 0 ms. Nothing is waited for here, so serve() gets an empty
    // datagram to look for and its result is dropped.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        station.serve({});
    } while (clock.elapsed() < milliseconds);
}

// Gives the nanoseconds from the press to the arrival of `command`, or nothing when it does not
// come within a second. The command must be the one this arrow sends, as other datagrams are
// passed over.
std::optional<qint64> pressAndWait(
    QmlHarness &harness, QQuickItem *arrow, StampingStation &station, const QByteArray &command)
{
    // The click goes to the window, so the middle of the arrow is turned into scene coordinates,
    // anew for each press in case the page has moved it.
    const QPoint centre = arrow->mapToScene(QPointF(arrow->width() / 2, arrow->height() / 2)).toPoint();
    // Read before the click, so the page's handling of the press and release is part of the
    // latency.
    const qint64 start = nowNs();
    QTest::mouseClick(harness.window(), Qt::LeftButton, {}, centre);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000) {
        // How often this loop looks does not affect the result, since the time comes from the
        // kernel's stamp. The events run in between, for a command that is sent only from the
        // event loop.
        if (const std::optional<qint64> arrival = station.serve(command))
            return *arrival - start;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return std::nullopt;
}

// Works on a copy and needs at least one sample. The nearest rank is taken: of 100 samples the
// median is index 50, p90 index 89 (89.1 + 0.5, cut off) and the maximum index 99. Dividing by 1e6
// turns nanoseconds into milliseconds.
void print(const char *label, std::vector<qint64> samples)
{
    std::sort(samples.begin(), samples.end());
    auto at = [&](double quantile) { return samples[size_t(quantile * double(samples.size() - 1) + 0.5)] / 1e6; };
    std::printf("%-11s %4zu presses  median %7.3f ms  p90 %7.3f ms  max %7.3f ms\n", label, samples.size(), at(0.5),
        at(0.9), at(1.0));
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    TestEnvironment::setUpApplication();
    TestEnvironment::installFakeConnectivity();
    // Comes after the fake connectivity is installed, so that the fake is what gets checked.
    ConnectionUtil::instance()->checkStatus();
    StampingStation station;
    if (!station.open()) {
        std::fprintf(stderr, "home_arrow_latency: cannot listen on %s:7262\n", stationAddress);
        return 1;
    }
    // The address, the device and the login are set before the page is loaded, so it starts with
    // them in place.
    GetIpAddressFromTextfeild::setHostAddess(QString::fromLatin1(stationAddress));
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-410"));
    SplashScreenController::setIsLogin(true);

    QmlHarness harness(QSize(1100, 750));
    if (!harness.load(QStringLiteral("views/home/HomePage.qml"))) {
        std::fprintf(stderr, "home_arrow_latency: %s\n", qPrintable(harness.errors().join(QLatin1Char('\n'))));
        return 1;
    }
    // Gives the page two seconds with its queries answered, so that start-up work does not fall
    // into the first samples.
    run(station, 2000);
    QQuickItem *up = harness.find(QStringLiteral("volumeUpArrow"));
    QQuickItem *down = harness.find(QStringLiteral("volumeDownArrow"));
    if (!up || !down)
        return 1;

    std::vector<qint64> upSamples;
    std::vector<qint64> downSamples;
    // Up and down take turns, so each pair of presses cancels out and the level asked for does not
    // drift towards one end. Even presses expect V+, odd ones V-.
    for (int i = 0; i < presses; ++i) {
        const bool goingUp = i % 2 == 0;
        const std::optional<qint64> latency = pressAndWait(harness, goingUp ? up : down, station,
            goingUp ? QByteArrayLiteral("#AUD1[M0,V+];") : QByteArrayLiteral("#AUD1[M0,V-];"));
        // One lost press ends the run, so the printed figures always stand for all 200 presses.
        if (!latency) {
            std::fprintf(stderr, "home_arrow_latency: press %d sent nothing\n", i);
            return 1;
        }
        (goingUp ? upSamples : downSamples).push_back(*latency);
        // Lets the level query that follows each command be answered, as between a user's taps.
        run(station, 30);
    }
    print("up arrow", upSamples);
    print("down arrow", downSamples);
    return 0;
}
