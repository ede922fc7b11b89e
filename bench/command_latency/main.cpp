// Level commands from the method call to their arrival at a base station on loopback, beside a
// bare QUdpSocket::writeDatagram loop on one socket (the floor). Arrival is the kernel's receive
// time stamp on the listening socket, so the listener's own wake-up is not counted.
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "view_models/base_station/BaseStationCommand.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {
// Must be a multiple of roundSize. The rounds come from an integer division (1000 / 100 = 10), and
// a remainder would leave too few samples for the check after the loop.
constexpr int commandCount = 1000;
constexpr int roundSize = 100;
// Sends of each kind whose times are thrown away, so that first-use costs stay out of the figures.
constexpr int warmUp = 50;
const char stationAddress[] = "127.0.0.59";

// The wall clock, because the kernel's SO_TIMESTAMPNS stamps use it too; a monotonic time could
// not be subtracted from them. A clock adjusted in the middle of a sample would falsify that
// sample.
qint64 nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The base station's command port, stamping each datagram as the kernel queues it.
class StampingListener
{
public:
    bool open()
    {
        _fd = socket(AF_INET, SOCK_DGRAM, 0);
        const int on = 1;
        // Asks the kernel to attach an arrival time to each datagram. It is set before bind, so
        // that no datagram can be queued without one.
        setsockopt(_fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(BaseStationCommand::port);
        inet_pton(AF_INET, stationAddress, &address.sin_addr);
        return _fd >= 0 && bind(_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    ~StampingListener()
    {
        if (_fd >= 0)
            close(_fd);
    }

    // The arrival time of the next datagram, or -1 when none comes within a second.
    qint64 nextArrivalNs()
    {
        pollfd waiting{_fd, POLLIN, 0};
        // Anything but 1 is a timeout (0) or an error (-1), and both count as no arrival.
        if (poll(&waiting, 1, 1000) != 1)
            return -1;
        // The payload is not looked at, but reading it takes the datagram off the queue, so the
        // next call gets the next sample's datagram.
        char payload[2048];
        char control[256];
        iovec buffer{payload, sizeof payload};
        msghdr message{};
        message.msg_iov = &buffer;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        if (recvmsg(_fd, &message, 0) < 0)
            return -1;
        for (cmsghdr *header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
            if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SO_TIMESTAMPNS) {
                timespec stamp{};
                // Copied byte by byte, because the data of a control message need not be aligned
                // for a timespec.
                std::copy_n(CMSG_DATA(header), sizeof stamp, reinterpret_cast<unsigned char *>(&stamp));
                return qint64(stamp.tv_sec) * 1000000000 + stamp.tv_nsec;
            }
        }
        return -1;
    }

private:
    int _fd = -1;
};

struct Figures
{
    double medianUs = 0;
    double p99Us = 0;
};

// Takes a copy, so sorting leaves the caller's order alone. The samples must not be empty.
Figures figures(std::vector<qint64> samples)
{
    std::sort(samples.begin(), samples.end());
    // Picks the nearest rank without interpolating: of 1000 sorted samples the median is index 500
    // (499.5 + 0.5) and the 99th percentile index 989 (989.01 + 0.5, cut off). The division turns
    // nanoseconds into microseconds.
    auto at = [&](double quantile) { return samples[size_t(quantile * double(samples.size() - 1) + 0.5)] / 1000.0; };
    return {at(0.5), at(0.99)};
}

// One sample: the time from the call to the datagram's arrival.
bool measure(StampingListener &listener, const std::function<void()> &send, std::vector<qint64> *samples)
{
    // Only one datagram is under way at a time, so the next arrival belongs to this send. Without
    // a sample list the time is dropped, which the warm-up uses.
    const qint64 start = nowNs();
    send();
    const qint64 arrival = listener.nextArrivalNs();
    if (arrival < 0)
        return false;
    if (samples)
        samples->push_back(arrival - start);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    StampingListener listener;
    if (!listener.open()) {
        std::fprintf(stderr, "cannot listen on %s:%d\n", stationAddress, BaseStationCommand::port);
        return 1;
    }
    GetIpAddressFromTextfeild::setHostAddess(QString::fromLatin1(stationAddress));
    // The address and the connection state are set before the first command, outside the timed
    // part.
    ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{ConnectionKind::Ethernet});

    const VolumeLevelsViewModel sender;
    QUdpSocket bare;
    // Bound once up front, so that no timed send has to bind the socket first. Port 0 lets the
    // kernel choose.
    bare.bind(QHostAddress::AnyIPv4, 0);
    const QHostAddress station{QString::fromLatin1(stationAddress)};
    // Shared by the three senders, so the level changes from one datagram to the next and wraps
    // from 30 back to 0.
    int step = 0;
    auto command = [&] { sender.updateVolumeLevelForMaster(step++ % 31); };
    // The port has to equal BaseStationCommand::port, where the listener is bound, for these
    // datagrams to arrive.
    auto floor = [&] { bare.writeDatagram(*BaseStationCommand::masterLevel(step++ % 31), station, 7262); };
    // What a fresh socket per datagram costs by itself, without Qt.
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(BaseStationCommand::port);
    inet_pton(AF_INET, stationAddress, &destination.sin_addr);
    auto freshSystemSocket = [&] {
        const QByteArray text = *BaseStationCommand::masterLevel(step++ % 31);
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        // Zeroed apart from the family, which means any local address and a port chosen by the
        // kernel, as for the bare socket above.
        sockaddr_in any{};
        any.sin_family = AF_INET;
        bind(fd, reinterpret_cast<sockaddr *>(&any), sizeof any);
        sendto(fd, text.constData(), size_t(text.size()), 0, reinterpret_cast<sockaddr *>(&destination),
            sizeof destination);
        close(fd);
    };

    for (int i = 0; i < warmUp; ++i) {
        if (!measure(listener, command, nullptr) || !measure(listener, floor, nullptr)
            || !measure(listener, freshSystemSocket, nullptr)) {
            std::fprintf(stderr, "no datagram arrived\n");
            return 1;
        }
    }
    // Alternate rounds so that both see the same machine.
    std::vector<qint64> commandSamples;
    std::vector<qint64> floorSamples;
    std::vector<qint64> systemSamples;
    // A failed measure() is not noticed here. It adds no sample, so the size check after the loop
    // finds it.
    for (int round = 0; round < commandCount / roundSize; ++round) {
        for (int i = 0; i < roundSize; ++i)
            measure(listener, floor, &floorSamples);
        for (int i = 0; i < roundSize; ++i)
            measure(listener, freshSystemSocket, &systemSamples);
        for (int i = 0; i < roundSize; ++i)
            measure(listener, command, &commandSamples);
    }
    if (commandSamples.size() != size_t(commandCount) || floorSamples.size() != size_t(commandCount)
        || systemSamples.size() != size_t(commandCount)) {
        std::fprintf(stderr, "lost datagrams\n");
        return 1;
    }

    const Figures commands = figures(commandSamples);
    const Figures bareLoop = figures(floorSamples);
    const Figures system = figures(systemSamples);
    std::printf("| path | samples | median (µs) | 99th percentile (µs) |\n|---|---|---|---|\n");
    std::printf("| updateVolumeLevelForMaster (fresh socket each) | %d | %.1f | %.1f |\n", commandCount,
        commands.medianUs, commands.p99Us);
    std::printf("| bare QUdpSocket::writeDatagram (one socket) | %d | %.1f | %.1f |\n", commandCount, bareLoop.medianUs,
        bareLoop.p99Us);
    std::printf("| fresh socket per datagram, bare system calls | %d | %.1f | %.1f |\n", commandCount, system.medianUs,
        system.p99Us);
    // Ratios of medians, so a few slow outliers do not count: 30 µs against a floor of 15 µs
    // prints 2.00.
    std::printf("\nmedian ratio to the floor: commands %.2f, fresh system socket %.2f\n",
        commands.medianUs / bareLoop.medianUs, system.medianUs / bareLoop.medianUs);
    return 0;
}
