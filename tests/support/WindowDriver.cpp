/*
 * Sends input to a window through short xdotool runs and reads its pixels over a separate xcb
 * connection. waitForWindow() finds the window id that the input and picture methods use, so it
 * comes first unless the driver came from otherWindow(). Input methods do not report whether the
 * input took effect; the waits look at fresh pictures until a condition holds, and tapUntil()
 * combines the two. A failed tool run or grab shows up as empty text or a null image.
 */
#include "WindowDriver.h"

#include "PictureCompare.h"
#include "TestTimeouts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

const QSize WindowDriver::programWindowSize(1100, 750);

namespace {
// Stretched by the suite's scale, because runTool() waits through waitFor().
constexpr int toolTimeoutMs = 20'000;
// How long a tap's effect may take to show before the tap counts as unseen.
constexpr int tapEffectMs = 5'000;
constexpr int lookIntervalMs = 100;
// Two pictures this alike (mean difference per channel) show a window at rest.
constexpr double steadyDistance = 0.5;

// A helper program, never waited for without a limit.
QByteArray runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    // A program that cannot be started also ends up NotRunning, so it gives empty output without
    // using up the time-out. The exit code is not looked at.
    if (!TestTimeouts::waitFor([&] { return tool.state() == QProcess::NotRunning; }, toolTimeoutMs)) {
        tool.kill();
        tool.waitForFinished(2'000);
        return {};
    }
    return tool.readAllStandardOutput();
}

// Pointer positions are passed as whole pixels: 49.5 becomes "50".
QString number(qreal value)
{
    return QString::number(qRound(value));
}

// xcb hands out replies that the caller must release with free(). A null reply is fine, since
// unique_ptr then skips the deleter.
template <typename Reply> std::unique_ptr<Reply, decltype(&std::free)> own(Reply *reply)
{
    return {reply, &std::free};
}

// The test's own connection to its X server, made on first use.
xcb_connection_t *xServer()
{
    static xcb_connection_t *const connection = xcb_connect(nullptr, nullptr);
    return connection;
}

// The window's contents as the X server holds them (as a screenshot tool reads them, without the
// cost of starting one for every look).
QImage grab(const QString &id)
{
    bool ok = false;
    // An empty or non-numeric id clears `ok` and ends in a null image.
    const xcb_window_t window = id.toUInt(&ok);
    xcb_connection_t *connection = xServer();
    if (!ok || xcb_connection_has_error(connection))
        return {};
    // Errors (a window that has gone) come back with the reply, not later among the events.
    xcb_generic_error_t *error = nullptr;
    const auto geometry = own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), &error));
    std::free(error);
    if (!geometry || geometry->width == 0 || geometry->height == 0)
        return {};
    // Cleared because it still holds the address just freed, and it is freed again below.
    error = nullptr;
    // The reply owns the pixels and the QImage built on them is only a view, so copy() has to
    // detach it before the reply is released on return.
    const auto image = own(xcb_get_image_reply(connection,
        xcb_get_image(
            connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~uint32_t(0)),
        &error));
    std::free(error);
    const int width = geometry->width;
    const int height = geometry->height;
    // A 1100 by 750 window needs 3,300,000 bytes at four a pixel; a shorter reply would make the
    // copy read past its end.
    if (!image || (image->depth != 24 && image->depth != 32)
        || xcb_get_image_data_length(image.get()) < width * height * 4)
        return {};
    // 32 bits a pixel, little-endian: the layout of QImage's RGB32.
    return QImage(xcb_get_image_data(image.get()), width, height, width * 4, QImage::Format_RGB32).copy();
}
} // namespace

QString WindowDriver::missingTools()
{
    QStringList missing;
    // DISPLAY is tested first so that no connection is tried without it. xServer() keeps its first
    // connection for the whole process, even a failed one.
    if (qEnvironmentVariableIsEmpty("DISPLAY") || xcb_connection_has_error(xServer()))
        missing.append(QStringLiteral("an X server (DISPLAY)"));
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        missing.append(QStringLiteral("xdotool"));
    if (missing.isEmpty())
        return {};
    return QStringLiteral("the program's window is driven with xdotool on the test's X server; missing: ")
        + missing.join(QStringLiteral(", "));
}

WindowDriver::WindowDriver(const ProgramRunner &program, const QString &suite) : WindowDriver(program, suite, {}) { }

// Only the program's address is kept, so the ProgramRunner must outlive this driver and those made
// by otherWindow().
WindowDriver::WindowDriver(const ProgramRunner &program, const QString &suite, const QString &window)
    : _program(&program), _suite(suite), _window(window)
{
}

QString WindowDriver::xdotool(const QStringList &arguments) const
{
    return QString::fromLocal8Bit(runTool(QStringLiteral("xdotool"), arguments)).trimmed();
}

bool WindowDriver::waitForWindow(const QSize &size, const QString &title, int timeoutMs)
{
    const QString pid = QString::number(_program->pid());
    const bool found = TestTimeouts::waitFor(
        [&] {
            // True here only ends the wait early for a program that has gone; the return below
            // turns it into a failure.
            if (!_program->isRunning())
                return true;
            // The title is used as a regular expression, anchored so that "^Veloran$" does not
            // match a longer title; special characters in it would need escaping. Of several
            // matches, the first line is taken. After a time-out, _window holds the last search's
            // result, which may be empty or a window of another size.
            _window = xdotool({"search", "--onlyvisible", "--pid", pid, "--name", QLatin1Char('^') + title + '$'})
                          .section(u'\n', 0, 0);
            return !_window.isEmpty() && (size.isEmpty() || this->size() == size);
        },
        timeoutMs);
    return found && _program->isRunning();
}

QStringList WindowDriver::programWindows() const
{
    // Skipping empty parts makes no output an empty list rather than a list of one empty id.
    return xdotool({"search", "--onlyvisible", "--pid", QString::number(_program->pid())})
        .split(u'\n', Qt::SkipEmptyParts);
}

WindowDriver WindowDriver::otherWindow(const QString &id) const
{
    return WindowDriver(*_program, _suite, id);
}

QSize WindowDriver::size() const
{
    // Parses lines such as "WIDTH=1100". If the tool printed nothing, both lookups default to 0,
    // so the size is empty.
    QHash<QString, int> values;
    for (const QString &line : xdotool({"getwindowgeometry", "--shell", _window}).split(u'\n')) {
        const qsizetype at = line.indexOf(u'=');
        if (at > 0)
            values.insert(line.left(at), line.mid(at + 1).toInt());
    }
    return QSize(values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

QString WindowDriver::title() const
{
    return xdotool({"getwindowname", _window});
}

void WindowDriver::pointer(QPointF at, const QStringList &action) const
{
    // The move and the action share one xdotool run, so the action follows at the position just
    // set.
    xdotool(QStringList{"mousemove", "--window", _window, number(at.x()), number(at.y())} + action);
}

void WindowDriver::tap(QPointF at) const
{
    pointer(at, {"click", "1"});
}

void WindowDriver::tapRepeatedly(QPointF at, int count, int intervalMs) const
{
    pointer(at, {"click", "--repeat", QString::number(count), "--delay", QString::number(intervalMs), "1"});
}

// The button stays down until release(), which acts wherever the pointer is by then.
void WindowDriver::press(QPointF at) const
{
    pointer(at, {"mousedown", "1"});
}

void WindowDriver::release() const
{
    xdotool({"mouseup", "1"});
}

// The whole drag is one xdotool run with pauses between moves. From (0,0) to (100,0) in 4 steps it
// visits x = 25, 50, 75 and 100, pausing 0.13 s in total. With no steps it presses and releases at
// `from`.
void WindowDriver::drag(QPointF from, QPointF to, int steps) const
{
    QStringList arguments{"mousemove", "--window", _window, number(from.x()), number(from.y()), "mousedown", "1"};
    for (int step = 1; step <= steps; ++step) {
        const QPointF point = from + (to - from) * step / steps;
        arguments << "sleep"
                  << "0.02"
                  << "mousemove"
                  << "--window" << _window << number(point.x()) << number(point.y());
    }
    arguments << "sleep"
              << "0.05"
              << "mouseup"
              << "1";
    xdotool(arguments);
}

void WindowDriver::focus() const
{
    xdotool({"windowfocus", "--sync", _window});
}

bool WindowDriver::hasFocus() const
{
    // Without the emptiness test, a failed xdotool run would equal an unset id and count as focus.
    return !_window.isEmpty() && xdotool({"getwindowfocus"}) == _window;
}

void WindowDriver::pressKeys(const QStringList &keys) const
{
    xdotool(QStringList{"windowfocus", "--sync", _window, "key", "--window", _window} + keys);
}

void WindowDriver::type(const QString &text) const
{
    xdotool({"windowfocus", "--sync", _window, "type", "--window", _window, text});
}

QImage WindowDriver::picture(const QString &name) const
{
    // A repeated name overwrites the earlier file, so a wait leaves its last look in the folder.
    const QImage shot = grab(_window);
    const QString folder = qEnvironmentVariable("VELORAN_TEST_SHOTS");
    if (!folder.isEmpty() && !shot.isNull() && QDir().mkpath(folder))
        shot.save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(_suite, name)));
    return shot;
}

bool WindowDriver::waitUntil(const std::function<bool(const QImage &)> &seen, const QString &name, int timeoutMs) const
{
    const QDeadlineTimer deadline(TestTimeouts::scaled(timeoutMs));
    // The deadline is checked only after a failed look, so even a zero time-out gets one look.
    while (!seen(picture(name))) {
        if (deadline.hasExpired())
            return false;
        // A look now and then leaves the machine to the program.
        QTest::qWait(int(std::min<qint64>(lookIntervalMs, deadline.remainingTime())));
    }
    return true;
}

bool WindowDriver::waitUntilSteady(const QString &name, int timeoutMs) const
{
    QImage last = picture(name);
    return waitUntil(
        [&](const QImage &now) {
            // `last` moves on with every look, so a picture is compared with the one just before
            // it, not with the one from the start of the wait.
            const bool steady = PictureCompare::distance(now, last) < steadyDistance;
            last = now;
            return steady;
        },
        name, timeoutMs);
}

bool WindowDriver::shows(const QImage &expected, const QImage &other, const QString &name, const QRect &area) const
{
    return PictureCompare::nearer(picture(name), expected, other, area) > 0;
}

bool WindowDriver::waitUntilShows(
    const QImage &expected, const QImage &other, const QString &name, const QRect &area, int timeoutMs) const
{
    // Kept outside the lambda so the warning can use the last look's value. It is zero or negative
    // by then, hence the sign change: -3.25 is printed as 3.25.
    double margin = 0;
    if (waitUntil([&](const QImage &now) { return (margin = PictureCompare::nearer(now, expected, other, area)) > 0; },
            name, timeoutMs))
        return true;
    qWarning("%s: %.2f nearer to the other picture than to the expected one", qPrintable(name), -margin);
    return false;
}

bool WindowDriver::tapUntil(
    QPointF at, const std::function<bool()> &reached, const std::function<bool()> &before, int timeoutMs) const
{
    // Started before the wait for `before`, so that wait uses up part of the same time.
    const QDeadlineTimer deadline(TestTimeouts::scaled(timeoutMs));
    if (!TestTimeouts::waitFor(before, timeoutMs))
        return false;
    // The first tap is sent once `before` has held; a further one needs it to hold again, or the
    // tap could land on the next page. At a scale of 1, the default 30 s leaves room for about six
    // taps of 5 s each.
    do {
        tap(at);
        if (TestTimeouts::waitFor(reached, tapEffectMs))
            return true;
    } while (before() && !deadline.hasExpired());
    // One look may come while the window is being redrawn or fail under load: the state counts as
    // reached when it holds within a few seconds.
    return TestTimeouts::waitFor(reached, tapEffectMs);
}

bool WindowDriver::tapUntilShows(
    QPointF at, const QImage &from, const QImage &to, const QString &name, int timeoutMs) const
{
    // Both conditions need a margin above zero, so a look with a margin of exactly zero neither
    // ends the wait nor allows another tap.
    return tapUntil(
        at, [&] { return shows(to, from, name); }, [&] { return shows(from, to, name); }, timeoutMs);
}
