/*
 * Runs the RTSP test server as a child process and learns its state from what it prints. Standard
 * output is collected in one buffer: start() waits there for the listening message, and the client
 * counts are tallied from the same text. Freezing and stopping work through signals to the
 * process, and start() begins by stopping a previous run, so one object can serve several in turn.
 */
#include "RtspTestCamera.h"

#include <QDeadlineTimer>
#include <QStringList>

#include <csignal>

RtspTestCamera::RtspTestCamera(const QString &address, QObject *parent) : QObject(parent), _address(address)
{
    _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(
        &_process, &QProcess::readyReadStandardOutput, this, [this] { _output += _process.readAllStandardOutput(); });
}

RtspTestCamera::~RtspTestCamera()
{
    stop();
}

bool RtspTestCamera::start(const Options &options, int timeoutMs)
{
    stop();
    _frozen = false;
    _port = options.port;
    _errorText.clear();
    QStringList arguments{QStringLiteral(VELORAN_RTSP_TEST_CAMERA), QStringLiteral("--address"), _address,
        QStringLiteral("--port"), QString::number(options.port), QStringLiteral("--width"),
        QString::number(options.width), QStringLiteral("--height"), QString::number(options.height),
        QStringLiteral("--fps"), QString::number(options.fps), QStringLiteral("--gop"),
        QString::number(options.keyFrameInterval), QStringLiteral("--pictures"), QString::number(options.pictures)};
    if (options.garbage)
        arguments << QStringLiteral("--garbage");
    if (options.closeAfterPlay)
        arguments << QStringLiteral("--close-after-play");
    // Debian's own interpreter: it has the GStreamer bindings, another Python on the PATH may not.
    _process.start(QStringLiteral("/usr/bin/python3"), arguments);
    // Text from an earlier run must go, or its listening message would pass for this one's and its
    // clients would be counted.
    _output.clear();
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && _process.state() != QProcess::NotRunning) {
        // The loop repeats because the message may arrive in pieces. The wait is kept at 1 ms or
        // more, as a negative value would mean no limit.
        _process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        if (_output.contains("listening "))
            return true;
    }
    // Worked out before stop(), after which the process is not running in either case.
    _errorText = _process.state() == QProcess::NotRunning
        ? QStringLiteral("the test camera ended: %1").arg(_process.errorString())
        : QStringLiteral("the test camera did not listen within %1 ms").arg(timeoutMs);
    stop();
    return false;
}

void RtspTestCamera::stop()
{
    if (_process.state() == QProcess::NotRunning)
        return;
    // A stopped process would hold the signal until it runs again.
    freeze(false);
    _process.terminate();
    // Asks politely first and kills only after five seconds.
    if (!_process.waitForFinished(5000)) {
        _process.kill();
        _process.waitForFinished(2000);
    }
}

bool RtspTestCamera::freeze(bool frozen)
{
    // Asking for the state it is already in succeeds without a signal.
    if (_process.state() == QProcess::NotRunning || _frozen == frozen)
        return _frozen == frozen;
    if (::kill(pid_t(_process.processId()), frozen ? SIGSTOP : SIGCONT) != 0)
        return false;
    _frozen = frozen;
    return true;
}

int RtspTestCamera::connectedClients() const
{
    // Three connections and one close in the output make two viewers.
    return int(_output.count("client connected\n") - _output.count("client closed\n"));
}

int RtspTestCamera::clientsInAll() const
{
    return int(_output.count("client connected\n"));
}

QString RtspTestCamera::url() const
{
    return QStringLiteral("rtsp://%1:%2/live/av0").arg(_address).arg(_port);
}
