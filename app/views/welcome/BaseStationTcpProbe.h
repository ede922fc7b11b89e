#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

// The connect-by-address screen's check of a base station over TCP: a reachability test of up
// to three connection attempts (the first that connects is closed at once), then up to three
// more attempts to connect again, and on that connection the level query "#AUD1[];". The first
// data that arrives is the answer; without an answer within the time-out the check fails. Its
// waits are the WelcomeTimings.
class BaseStationTcpProbe : public QObject
{
    Q_OBJECT

public:
    explicit BaseStationTcpProbe(QObject *parent = nullptr);

    // The address is a canonical dotted-decimal IPv4 literal. A check under way is ended first.
    void start(const QString &address, quint16 port);
    // Ends the check; nothing is reported.
    void close();
    bool isRunning() const { return _phase != Phase::Idle; }

signals:
    // The first data on the connection, decoded as UTF-8 (bytes that are not UTF-8 are replaced).
    void answered(const QString &text);
    // Unreachable, no connection the second time, or no answer in time.
    void failed();

private:
    enum class Phase { Idle, Testing, Connecting, Waiting };

    void later(void (BaseStationTcpProbe::*step)());
    void attempt();
    void attemptFailed();
    void connected();
    void readAnswer();
    void fail();

    QString _address;
    quint16 _port = 0;
    Phase _phase = Phase::Idle;
    int _attemptsLeft = 0;
    int _attempt = 0;
    QTcpSocket _socket;
    QTimer _timer;
};
