#include "TerminationSignal.h"

#include "common/HostTimings.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// [0] written by the handler, [1] read by the event loop.
int signalSockets[2] = {-1, -1};
// [0] written by the handler (the signal's number) and by the destructor (0: no signal came),
// [1] read by the deadline's thread.
int deadlineSockets[2] = {-1, -1};
constexpr int handledSignals[] = {SIGTERM, SIGINT};
// Set by the handler: the deadline's thread then outlives the object, up to the process's end.
volatile std::sig_atomic_t requested = 0;

void onSignal(int signal)
{
    const int savedErrno = errno;
    const char byte = 1;
    // Async-signal-safe; a full socket already holds a pending request.
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
    const char number = char(signal);
    [[maybe_unused]] const ssize_t armed = ::write(deadlineSockets[0], &number, 1);
    requested = 1;
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : handledSignals)
        sigaction(signal, &action, nullptr);
}

// Waits for the first signal (or for 0 from the destructor); once one came, ends the process by
// its default action unless the process has ended by itself before the deadline.
void awaitDeadline(int deadlineMs)
{
    char number = 0;
    ssize_t read = 0;
    do {
        read = ::read(deadlineSockets[1], &number, 1);
    } while (read < 0 && errno == EINTR);
    if (read != 1 || number == 0)
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(deadlineMs));
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
    ::kill(::getpid(), number);
}
} // namespace

TerminationSignal::TerminationSignal(QObject *parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSockets) != 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, deadlineSockets) != 0) {
        ::close(signalSockets[0]);
        ::close(signalSockets[1]);
        signalSockets[0] = signalSockets[1] = -1;
        return;
    }
    // The handler's end never blocks: the thread reads one byte only, the socket is full after a
    // few hundred more, and a handler waiting there would hold whichever thread it interrupted.
    ::fcntl(deadlineSockets[0], F_SETFL, O_NONBLOCK);
    _notifier = std::make_unique<QSocketNotifier>(signalSockets[1], QSocketNotifier::Read);
    connect(_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignal::drain);
    _deadline = std::thread(awaitDeadline, HostTimings::current().terminationDeadlineMs);
    setHandler(onSignal);
}

TerminationSignal::~TerminationSignal()
{
    if (!_notifier)
        return;
    // A signal that comes while the program is ending takes its default course.
    setHandler(SIG_DFL);
    _notifier.reset();
    ::close(signalSockets[0]);
    ::close(signalSockets[1]);
    signalSockets[0] = signalSockets[1] = -1;
    if (requested) {
        // The rest of the ending (the objects of static lifetime) is held to the deadline too:
        // the thread and its socket go with the process.
        _deadline.detach();
        return;
    }
    const char none = 0;
    [[maybe_unused]] const ssize_t written = ::write(deadlineSockets[0], &none, 1);
    _deadline.join();
    ::close(deadlineSockets[0]);
    ::close(deadlineSockets[1]);
    deadlineSockets[0] = deadlineSockets[1] = -1;
}

void TerminationSignal::drain()
{
    char bytes[16];
    while (::read(signalSockets[1], bytes, sizeof bytes) > 0) { }
    emit received();
}
