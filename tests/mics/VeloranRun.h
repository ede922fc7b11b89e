#pragma once

#include "support/ProgramHome.h"

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QPointF>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>

class FakeBaseStationUdp;

// One run of the real program on the test's X server, with a profile of its own seeded with the
// given preferences. The window is driven from outside with xdotool, as a user would, and seen
// through pictures of it; with VELORAN_TEST_SHOTS naming a folder the pictures and the
// program's output are kept there.
class VeloranRun
{
public:
    static constexpr int startTimeoutMs = 60'000;
    static const QSize windowSize;

    // Typed preferences: a bool value is stored as a bool, anything else as a string.
    explicit VeloranRun(const QJsonObject &preferences);
    ~VeloranRun();

    VeloranRun(const VeloranRun &) = delete;
    VeloranRun &operator=(const VeloranRun &) = delete;

    // A signed-in teacher's session for the room "Lab 4" whose base station is at the address.
    static QJsonObject signedInSession(const QString &address, const QString &model);

    // Waits until the main window shows at its size; false on time-out.
    bool waitForWindow();
    // Waits for the home page to be on screen and asking the base station for its level, so
    // that it takes taps; false on time-out.
    bool waitForHome(const FakeBaseStationUdp &station);
    bool isRunning() const { return _process.state() == QProcess::Running; }
    qint64 processId() const { return _process.processId(); }

    bool logged(const QString &text) const;
    // The end of the output, for failure messages.
    QByteArray tail() const;

    // A pointer click at a point of the window.
    void click(QPointF at) const;
    // The window as it is now.
    QImage picture(const QString &name) const;
    // Whether the window, within the area (all of it when empty), looks nearer to the expected
    // picture than to the other one now; the picture is kept under the name.
    bool shows(const QImage &expected, const QImage &other, const QString &name, const QRect &area = {}) const;
    // Waits until the window, within the area (all of it when empty), looks nearer to the
    // expected picture than to the other one; the last picture taken is kept under the name.
    bool waitUntilShows(const QImage &expected, const QImage &other, const QString &name, const QRect &area = {},
        int timeoutMs = 30'000) const;

    // Clicks at a point of the page `from` until the window shows the page `to`: a click that
    // came while the page was still settling may go unseen, so it is repeated, but only while
    // `from` still shows a few seconds after it.
    bool clickUntilShows(
        QPointF at, const QImage &from, const QImage &to, const QString &name, int timeoutMs = 30'000) const;

    // Mean difference per pixel and channel of two pictures of one size, on a coarse grid.
    static double distance(const QImage &a, const QImage &b);

private:
    QString pictureFolder() const;
    // How much nearer the window, within the area, is to the expected picture than to the other.
    double nearer(const QImage &expected, const QImage &other, const QString &name, const QRect &area) const;

    ProgramHome _home;
    QProcess _process;
    QString _window;
    QByteArray _output;
};
