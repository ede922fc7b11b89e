#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>
#include <thread>

// SIGTERM (what the desktop sends at logout) and SIGINT as an ordinary request to quit. The
// handler itself only writes one byte into a socket pair; the event loop reads the other end and
// reports it, so the program quits in the main thread as when its window is closed. A main
// thread that is busy (or a quit that hangs) must not keep the program alive: a thread of its own
// ends the process by the signal's default action once `HostTimings::terminationDeadlineMs` have
// passed since the signal came.
class TerminationSignal : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignal(QObject *parent = nullptr);
    ~TerminationSignal() override;

    TerminationSignal(const TerminationSignal &) = delete;
    TerminationSignal &operator=(const TerminationSignal &) = delete;

signals:
    void received();

private:
    void drain();

    std::unique_ptr<QSocketNotifier> _notifier;
    std::thread _deadline;
};
