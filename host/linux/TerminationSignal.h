#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

// SIGTERM (what the desktop sends at logout) and SIGINT as an ordinary request to quit. The
// handler itself only writes one byte into a socket pair; the event loop reads the other end and
// reports it, so the program quits in the main thread as when its window is closed.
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
};
