/*
 * Starts an mpv process for each measurement and watches it from outside: the log file gives the
 * first-frame times, the IPC socket the position in the stream, and ProcessUsage the CPU time. A
 * Running starts mpv in its constructor and ends it in its destructor, so an early return leaves
 * no player behind. waitUntilReady() has to succeed first, as it fills the copy of the log that
 * logTime() searches and marks where play() may begin its stretch. A figure that can't be had
 * makes the whole measurement empty.
 */
#include "MpvCliPlayback.h"

#include "ProcessUsage.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <memory>

namespace {
const QByteArray openingMarker = "[ffmpeg] Opening ";
const QByteArray readyMarker = "playback restart complete";

QByteArray readLog(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One mpv process that has shown its first frame.
class Running
{
public:
    Running(const QString &logFile, const QSize &windowSize, const QStringList &options, const QString &url)
        : _logFile(logFile), _socketPath(logFile + QStringLiteral(".socket"))
    {
        // A log left from an earlier run would already hold the ready marker and end
        // waitUntilReady() at once.
        QFile::remove(logFile);
        QStringList arguments{QStringLiteral("--no-config"), QStringLiteral("--terminal=no"),
            QStringLiteral("--geometry=%1x%2").arg(windowSize.width()).arg(windowSize.height()),
            QStringLiteral("--osc=no"), QStringLiteral("--osd-level=0"), QStringLiteral("--log-file=") + logFile,
            QStringLiteral("--input-ipc-server=") + _socketPath};
        // An output named by the caller, as softwareOutput() does, keeps this default out;
        // moduleOptions() names none and gets it.
        if (options.filter(QStringLiteral("--vo=")).isEmpty())
            arguments += {QStringLiteral("--vo=gpu"), QStringLiteral("--gpu-sw")};
        arguments += options;
        // After the profile, which sets it to "audio": without audio mpv then paces frames to its
        // display and falls to under half the stream's rate here; the VideoView shows each frame
        // as it comes.
        arguments.append(QStringLiteral("--video-sync=desync"));
        arguments.append(url);
        _process.start(QStringLiteral("/usr/bin/mpv"), arguments);
    }

    ~Running()
    {
        // Asks mpv to quit and forces it after 5 s. The last wait collects a killed process before
        // the QProcess is destroyed.
        _process.terminate();
        if (!_process.waitForFinished(5000))
            _process.kill();
        _process.waitForFinished(2000);
    }

    bool waitUntilReady()
    {
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && _process.state() != QProcess::NotRunning) {
            // Read whole each time, so that the copy kept on success also holds the earlier
            // opening line that firstFrame() needs.
            _log = readLog(_logFile);
            if (_log.contains(readyMarker))
                return true;
            // The pause does not coarsen firstFrame()'s figures, which come from the stamps inside
            // the log.
            QThread::msleep(10);
        }
        return false;
    }

    // The position in the stream, in seconds of video played, through mpv's JSON IPC.
    std::optional<double> timePosition()
    {
        QLocalSocket socket;
        socket.connectToServer(_socketPath);
        if (!socket.waitForConnected(1000))
            return std::nullopt;
        socket.write(R"({"command":["get_property","time-pos"],"request_id":7})"
                     "\n");
        QDeadlineTimer deadline(2000);
        QByteArray received;
        while (!deadline.hasExpired() && socket.waitForReadyRead(int(deadline.remainingTime()))) {
            // Gathered over the reads, because a reply may arrive in pieces. A half line parses to
            // an empty object, whose request_id reads as 0 and not 7, and is tried again with the
            // next piece.
            received += socket.readAll();
            // Event lines may come first.
            for (const QByteArray &line : received.split('\n')) {
                const QJsonObject reply = QJsonDocument::fromJson(line).object();
                if (reply.value(QStringLiteral("request_id")).toInt() == 7)
                    return reply.value(QStringLiteral("data")).toDouble();
            }
        }
        return std::nullopt;
    }

    const QByteArray &log() const { return _log; }
    qint64 pid() const { return _process.processId(); }

private:
    QString _logFile;
    QString _socketPath;
    QProcess _process;
    QByteArray _log;
};
} // namespace

QStringList MpvCliPlayback::moduleOptions()
{
    return {QStringLiteral("--hwdec=no"), QStringLiteral("--aid=no"), QStringLiteral("--ao=null"),
        QStringLiteral("--profile=low-latency"), QStringLiteral("--untimed"), QStringLiteral("--cache=no"),
        QStringLiteral("--rtsp-transport=tcp"), QStringLiteral("--network-timeout=5"),
        QStringLiteral("--demuxer-lavf-o=timeout=5000000"), QStringLiteral("--gpu-hwdec-interop=no"),
        QStringLiteral("--ytdl=no"), QStringLiteral("--load-scripts=no")};
}

std::optional<double> MpvCliPlayback::logTime(const QByteArray &log, const QByteArray &marker)
{
    const qsizetype at = log.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    // For a marker in the first line lastIndexOf() gives -1, and adding 1 makes that the start of
    // the log.
    const qsizetype lineStart = log.lastIndexOf('\n', at) + 1;
    const qsizetype stampEnd = log.indexOf(']', lineStart);
    // The stamp must open the line and close before the marker; otherwise a bracket from later
    // text would be taken for its end.
    if (log.at(lineStart) != '[' || stampEnd < 0 || stampEnd > at)
        return std::nullopt;
    bool ok = false;
    // The padding inside the brackets is trimmed: "[   0.512]" gives 0.512.
    const double seconds = log.mid(lineStart + 1, stampEnd - lineStart - 1).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(seconds) : std::nullopt;
}

std::optional<FirstFrameTimes> MpvCliPlayback::firstFrame(const QStringList &options, const QString &url)
{
    Running mpv(_logFile, _windowSize, options, url);
    if (!mpv.waitUntilReady())
        return std::nullopt;
    const std::optional<double> opening = logTime(mpv.log(), openingMarker);
    const std::optional<double> ready = logTime(mpv.log(), readyMarker);
    if (!opening || !ready)
        return std::nullopt;
    FirstFrameTimes times;
    // The stamps count from mpv's start, so the ready stamp alone is the time from creation.
    // Opening at 0.3 s and ready at 0.8 s give 800 ms here and 500 ms from the open.
    times.fromCreationMs = *ready * 1000;
    times.fromOpenMs = (*ready - *opening) * 1000;
    return times;
}

std::optional<SteadyRun> MpvCliPlayback::play(const QStringList &options, const QString &url, int seconds)
{
    Running mpv(_logFile, _windowSize, options, url);
    if (!mpv.waitUntilReady())
        return std::nullopt;
    auto cpu = [&mpv]() -> std::optional<double> {
        const std::optional<ProcessUsage> usage = ProcessUsage::of(mpv.pid());
        return usage ? std::optional<double>(usage->cpuSeconds) : std::nullopt;
    };
    // CPU first and position second, here and after the stretch, so that the two spans are shifted
    // alike by the time the queries take.
    const std::optional<double> before = cpu();
    const std::optional<double> startPosition = mpv.timePosition();
    QElapsedTimer stretch;
    stretch.start();
    // Blocking is fine here, since mpv plays in a process of its own.
    QThread::sleep(seconds);
    const std::optional<double> after = cpu();
    const std::optional<double> endPosition = mpv.timePosition();
    // Still playing: mpv logs its end.
    if (!before || !after || !startPosition || !endPosition || readLog(_logFile).contains("[cplayer] Exiting"))
        return std::nullopt;
    SteadyRun run;
    run.seconds = double(stretch.elapsed()) / 1000;
    run.cpuSeconds = *after - *before;
    // From 2.0 s to 9.5 s makes 7.5 s of video. picturesShown stays 0, which makes
    // picturesPerSecond() work from this value.
    run.videoSeconds = *endPosition - *startPosition;
    return run;
}
