/*
 * Starts the real program as a child process with a seeded profile, drives its window through
 * outside tools and judges what it shows by comparing pictures. The constructor writes the
 * preferences before the start; waitForWindow must then succeed before a click or a picture,
 * because it finds the window id they hand to the tools. The program's output gathers in one
 * buffer, which logged and tail read. The picture checks all rest on nearer, which takes a fresh
 * picture and weighs it against two references.
 */
#include "VeloranRun.h"

#include "support/FakeBaseStationUdp.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdlib>

const QSize VeloranRun::windowSize(1100, 750);

namespace {
// Blocks this thread until the tool ends, for up to 15 seconds. An empty result stands for a
// time-out, a tool that did not start and one that printed nothing alike.
QByteArray runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(15'000)) {
        tool.kill();
        tool.waitForFinished(1'000);
        return {};
    }
    return tool.readAllStandardOutput();
}

QString xdotool(const QStringList &arguments)
{
    return QString::fromLocal8Bit(runTool(QStringLiteral("xdotool"), arguments)).trimmed();
}
} // namespace

VeloranRun::VeloranRun(const QJsonObject &preferences)
{
    if (!preferences.isEmpty()) {
        QJsonObject typed;
        for (auto it = preferences.begin(); it != preferences.end(); ++it) {
            const char *type = it->isBool() ? "bool" : "string";
            typed.insert(it.key(), QJsonObject{{"type", QLatin1String(type)}, {"value", *it}});
        }
        _home.writePreferences(typed);
    }
    // The environment and the merged channels apply only to a start that comes after them.
    _process.setProcessEnvironment(_home.environment());
    _process.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&_process, &QProcess::readyRead, [this] { _output += _process.readAll(); });
    _process.start(QStringLiteral(VELORAN_EXECUTABLE), {});
}

VeloranRun::~VeloranRun()
{
    // Taken before the process ends, because processId gives 0 once nothing runs; the log file is
    // named after it.
    const qint64 pid = _process.processId();
    _process.terminate();
    if (!_process.waitForFinished(5'000))
        _process.kill();
    _process.waitForFinished(5'000);
    _output += _process.readAll();
    const QString folder = pictureFolder();
    QFile log(QDir(folder).filePath(QStringLiteral("veloran-%1.log").arg(pid)));
    if (!folder.isEmpty() && log.open(QIODevice::WriteOnly))
        log.write(_output);
}

QJsonObject VeloranRun::signedInSession(const QString &address, const QString &model)
{
    // The token in the clear, as written before protection existed: the program seals it at start.
    return {
        {"token", "e2e-mics-token"},
        {"userId", "4417"},
        {"email", "ana@school.example"},
        {"name", "Ana"},
        {"ipAddress", address},
        {"roomName", "Lab 4"},
        {"audioDevice", model},
        {"tokenExpireTime", QDateTime::currentDateTime().addDays(20).toString(Qt::ISODateWithMs)},
        {"isDialogShown", false},
    };
}

bool VeloranRun::waitForWindow()
{
    const QString pid = QString::number(_process.processId());
    return QTest::qWaitFor(
        [&] {
            if (!isRunning())
                return false;
            // xdotool prints one id per line; the first match is kept for the geometry check, the
            // clicks and the pictures.
            _window = xdotool({"search", "--onlyvisible", "--pid", pid, "--name", "^Veloran$"}).section('\n', 0, 0);
            return !_window.isEmpty()
                && xdotool({"getwindowgeometry", _window})
                       .contains(QStringLiteral("Geometry: %1x%2").arg(windowSize.width()).arg(windowSize.height()));
        },
        startTimeoutMs);
}

bool VeloranRun::waitForHome(const FakeBaseStationUdp &station)
{
    if (!waitForWindow())
        return false;
    if (!QTest::qWaitFor([&] { return logged(QStringLiteral("Opening the home page")); }, startTimeoutMs))
        return false;
    // The home page asks for the level once it is on screen and ready for taps.
    if (!QTest::qWaitFor([&] { return station.payloads().contains("#AUD1[];"); }, startTimeoutMs))
        return false;
    QTest::qWait(1'000);
    return true;
}

bool VeloranRun::logged(const QString &text) const
{
    // The whole buffer is decoded on each call, so a text that arrived in two reads is still
    // found.
    return QString::fromUtf8(_output).contains(text);
}

QByteArray VeloranRun::tail() const
{
    return _output.right(4'000);
}

void VeloranRun::click(QPointF at) const
{
    // The point counts from the window's own corner and is rounded to whole pixels; button 1 is
    // the left one.
    xdotool({"mousemove", "--window", _window, QString::number(qRound(at.x())), QString::number(qRound(at.y())),
        "click", "1"});
}

QImage VeloranRun::picture(const QString &name) const
{
    // A failed capture leaves the picture null: it is not saved, and nearer turns it down by its
    // size.
    QImage shot;
    shot.loadFromData(runTool(QStringLiteral("import"), {"-window", _window, "png:-"}), "PNG");
    shot = shot.convertToFormat(QImage::Format_RGB32);
    const QString folder = pictureFolder();
    if (!folder.isEmpty() && !shot.isNull()) {
        QDir().mkpath(folder);
        shot.save(QDir(folder).filePath(QStringLiteral("mics-e2e-%1.png").arg(name)));
    }
    return shot;
}

bool VeloranRun::shows(const QImage &expected, const QImage &other, const QString &name, const QRect &area) const
{
    return nearer(expected, other, name, area) > 0;
}

bool VeloranRun::waitUntilShows(
    const QImage &expected, const QImage &other, const QString &name, const QRect &area, int timeoutMs) const
{
    double margin = 0;
    // The margin of the last try outlives the wait for the warning: -2.5 is reported as 2.50
    // nearer to the other picture.
    if (QTest::qWaitFor([&] { return (margin = nearer(expected, other, name, area)) > 0; }, timeoutMs))
        return true;
    qWarning("%s: %.2f nearer to the other picture than to the expected one", qPrintable(name), -margin);
    return false;
}

bool VeloranRun::clickUntilShows(
    QPointF at, const QImage &from, const QImage &to, const QString &name, int timeoutMs) const
{
    return QTest::qWaitFor(
               [&] {
                   click(at);
                   if (waitUntilShows(to, from, name, {}, 5'000))
                       return true;
                   // A window that has left `from` ends the clicking even if `to` is not there
                   // yet, so that no further click lands on the next page; the last wait decides.
                   return !shows(from, to, name);
               },
               timeoutMs)
        // One picture may be taken while the window is being redrawn or fail under load: the
        // page counts as reached when it shows within a few seconds.
        && waitUntilShows(to, from, name, {}, 5'000);
}

// With mean distances of 12 to the other picture and 3 to the expected one the result is 9; a
// negative result means the other picture is nearer.
double VeloranRun::nearer(const QImage &expected, const QImage &other, const QString &name, const QRect &area) const
{
    const QRect region = area.isEmpty() ? QRect(QPoint(0, 0), windowSize) : area;
    const QImage now = picture(name);
    if (now.size() != windowSize)
        return -1e9;
    const QImage part = now.copy(region);
    return distance(part, other.convertToFormat(QImage::Format_RGB32).copy(region))
        - distance(part, expected.convertToFormat(QImage::Format_RGB32).copy(region));
}

// Reads every second pixel in both directions. A single sample that differs by 30 in red alone
// gives 30 / 3 = 10.
double VeloranRun::distance(const QImage &a, const QImage &b)
{
    // Far above 255, the largest mean two real pictures can have.
    if (a.size() != b.size() || a.isNull())
        return 1e9;
    double sum = 0;
    int samples = 0;
    for (int y = 0; y < a.height(); y += 2) {
        for (int x = 0; x < a.width(); x += 2) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
            ++samples;
        }
    }
    return samples ? sum / (3.0 * samples) : 0;
}

QString VeloranRun::pictureFolder() const
{
    // Empty when the variable is unset, which turns off keeping both the pictures and the log.
    return qEnvironmentVariable("VELORAN_TEST_SHOTS");
}
