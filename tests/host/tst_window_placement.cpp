// Where the host's windows go: the monitors, the pointer and the desktop's frame give the main
// window's first monitor, its rectangle without its frame and the minimum that holds there; the
// same once the window is moved to another monitor; and the place of the sign-in window over the
// main window. And the frame as the window manager states it.
#include "FrameExtents.h"
#include "common/WindowPlacement.h"

#include <QTest>

using WindowPlacement::Monitor;
Q_DECLARE_METATYPE(QList<Monitor>)

namespace {
const QSize wanted(1100, 750);
const QSize minimum(1050, 700);
const QSize maximum(1600, 950);
// Title bar and borders as two common window managers draw them.
const QMargins thinFrame(1, 24, 1, 5);
const QMargins thickFrame(4, 28, 4, 4);

// A monitor without panels.
Monitor screen(int x, int y, int width, int height)
{
    return {QRect(x, y, width, height), QRect(x, y, width, height)};
}
Monitor screen(int width, int height)
{
    return screen(0, 0, width, height);
}
Monitor withPanels(const QRect &geometry, const QRect &available)
{
    return {geometry, available};
}

// The whole window with its frame is on its monitor and clear of its panels.
bool isOnScreen(const QList<Monitor> &monitors, const WindowPlacement::Placement &placement, const QMargins &frame)
{
    const Monitor &monitor = monitors[placement.monitor];
    const QRect outer = placement.geometry.marginsAdded(frame);
    const bool clearOfPanels = !monitor.geometry.contains(monitor.available) || monitor.available.contains(outer);
    return monitor.geometry.contains(outer) && clearOfPanels;
}
} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placed_data();
    void placed();
    void followed_data();
    void followed();
    void centredOver_data();
    void centredOver();
    void frameFromProperty_data();
    void frameFromProperty();
    void frameInWindowPixels_data();
    void frameInWindowPixels();
};

void TestWindowPlacement::placed_data()
{
    QTest::addColumn<QList<Monitor>>("monitors");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<int>("monitor");
    QTest::addColumn<QRect>("expected");
    // The smallest size the user may then resize the window to.
    QTest::addColumn<QSize>("least");
    const QPoint middle(500, 300);

    // Screens that hold the window keep its size; the window with its frame is centred.
    QTest::newRow("1920x1080, no frame") << QList{screen(1920, 1080)} << middle << QMargins() << wanted << 0
                                         << QRect(410, 165, 1100, 750) << minimum;
    QTest::newRow("1920x1080, thin frame")
        << QList{screen(1920, 1080)} << middle << thinFrame << wanted << 0 << QRect(410, 174, 1100, 750) << minimum;
    QTest::newRow("pointer on the second monitor")
        << QList{screen(1920, 1080), screen(1920, 0, 2560, 1440)} << QPoint(3000, 700) << QMargins() << wanted << 1
        << QRect(2650, 345, 1100, 750) << minimum;
    QTest::newRow("more asked than the maximum") << QList{screen(2560, 1440)} << middle << thinFrame
                                                 << QSize(1700, 1000) << 0 << QRect(480, 254, 1600, 950) << minimum;

    // Lower than the window: it takes what the area holds with its frame, down to its minimum.
    QTest::newRow("1366x768, thin frame")
        << QList{screen(1366, 768)} << middle << thinFrame << wanted << 0 << QRect(133, 24, 1100, 739) << minimum;
    QTest::newRow("1366x768 above a bottom panel, thick frame")
        << QList{withPanels(QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 738))} << middle << thickFrame << wanted << 0
        << QRect(133, 28, 1100, 706) << minimum;
    QTest::newRow("1366x768 below a top panel, no frame")
        << QList{withPanels(QRect(0, 0, 1366, 768), QRect(0, 32, 1366, 736))} << middle << QMargins() << wanted << 0
        << QRect(133, 32, 1100, 736) << minimum;
    QTest::newRow("portrait 1080x1920, thin frame")
        << QList{screen(1080, 1920)} << middle << thinFrame << wanted << 0 << QRect(1, 594, 1078, 750) << minimum;

    // Smaller than the minimum with its frame: the minimum yields to the area on that side.
    QTest::newRow("1280x720, thin frame") << QList{screen(1280, 720)} << middle << thinFrame << wanted << 0
                                          << QRect(90, 24, 1100, 691) << QSize(1050, 691);
    QTest::newRow("1280x720 above a 40 px panel, thin frame")
        << QList{withPanels(QRect(0, 0, 1280, 720), QRect(0, 0, 1280, 680))} << middle << thinFrame << wanted << 0
        << QRect(90, 24, 1100, 651) << QSize(1050, 651);
    QTest::newRow("1280x720 below a 40 px panel, thin frame")
        << QList{withPanels(QRect(0, 0, 1280, 720), QRect(0, 40, 1280, 680))} << middle << thinFrame << wanted << 0
        << QRect(90, 64, 1100, 651) << QSize(1050, 651);
    QTest::newRow("1024x768 projector, thin frame") << QList{screen(1024, 768)} << middle << thinFrame << wanted << 0
                                                    << QRect(1, 24, 1022, 739) << QSize(1022, 700);
    QTest::newRow("800x600, thin frame") << QList{screen(800, 600)} << middle << thinFrame << wanted << 0
                                         << QRect(1, 24, 798, 571) << QSize(798, 571);
    QTest::newRow("portrait 768x1366, thin frame")
        << QList{screen(768, 1366)} << middle << thinFrame << wanted << 0 << QRect(1, 317, 766, 750) << QSize(766, 700);
    QTest::newRow("portrait 768x1024, thick frame") << QList{screen(768, 1024)} << middle << thickFrame << wanted << 0
                                                    << QRect(4, 149, 760, 750) << QSize(760, 700);
    QTest::newRow("portrait monitor left of the primary")
        << QList{screen(1920, 1080), screen(-1080, 0, 1080, 1920)} << QPoint(-500, 900) << thinFrame << wanted << 1
        << QRect(-1079, 594, 1078, 750) << minimum;

    // The monitor under the pointer does not hold the window: another one does.
    QTest::newRow("pointer on a 1024x768 beside a 1280x720, no frame")
        << QList{screen(1280, 720), screen(1280, 0, 1024, 768)} << QPoint(1600, 400) << QMargins() << wanted << 0
        << QRect(90, 0, 1100, 720) << minimum;
    // Neither holds it with the frame: the larger area takes it.
    QTest::newRow("pointer on a 1024x768 beside a 1280x720, thin frame")
        << QList{screen(1280, 720), screen(1280, 0, 1024, 768)} << QPoint(1600, 400) << thinFrame << wanted << 0
        << QRect(90, 24, 1100, 691) << QSize(1050, 691);
    QTest::newRow("pointer on the smallest of three")
        << QList{screen(1024, 768), screen(1024, 0, 1920, 1080), screen(2944, 0, 1280, 1024)} << QPoint(100, 100)
        << thinFrame << wanted << 1 << QRect(1434, 174, 1100, 750) << minimum;
    // A larger area that is too low loses to one that holds the window.
    QTest::newRow("wide but low monitor beside one that holds it")
        << QList{screen(800, 600), screen(800, 0, 2560, 600), screen(3360, 0, 1280, 1024)} << QPoint(100, 100)
        << thinFrame << wanted << 2 << QRect(3450, 146, 1100, 750) << minimum;
    // Between monitors or off them all: the primary, where it holds the window.
    QTest::newRow("pointer on no monitor")
        << QList{screen(1920, 1080), screen(1920, 200, 1920, 1080)} << QPoint(2500, 50) << QMargins() << wanted << 0
        << QRect(410, 165, 1100, 750) << minimum;
    // A desktop that states no usable area there leaves the whole monitor.
    QTest::newRow("available area empty") << QList{withPanels(QRect(0, 0, 1920, 1080), QRect())} << middle << QMargins()
                                          << wanted << 0 << QRect(410, 165, 1100, 750) << minimum;
    QTest::newRow("available area off the monitor")
        << QList{withPanels(QRect(0, 0, 1920, 1080), QRect(5000, 0, 1920, 1080))} << middle << QMargins() << wanted << 0
        << QRect(410, 165, 1100, 750) << minimum;
    QTest::newRow("no monitor") << QList<Monitor>() << middle << thinFrame << wanted << -1 << QRect(QPoint(), wanted)
                                << minimum;
}

void TestWindowPlacement::placed()
{
    QFETCH(QList<Monitor>, monitors);
    QFETCH(QPoint, pointer);
    QFETCH(QMargins, frame);
    QFETCH(QSize, wanted);
    QFETCH(int, monitor);
    QFETCH(QRect, expected);
    QFETCH(QSize, least);
    const WindowPlacement::Placement placement
        = WindowPlacement::placed(monitors, pointer, frame, wanted, minimum, maximum);
    QCOMPARE(placement.monitor, monitor);
    QCOMPARE(placement.geometry, expected);
    QCOMPARE(placement.minimum, least);
    if (monitor < 0)
        return;
    QVERIFY2(isOnScreen(monitors, placement, frame), "the window with its frame runs off its monitor or under a panel");
    // The user can shrink it no further than the monitor holds.
    QVERIFY(placement.minimum.width() <= placement.geometry.width());
    QVERIFY(placement.minimum.height() <= placement.geometry.height());
}

void TestWindowPlacement::followed_data()
{
    QTest::addColumn<QList<Monitor>>("monitors");
    // Where the window is now, without its frame.
    QTest::addColumn<QRect>("window");
    QTest::addColumn<int>("monitor");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<QSize>("least");
    const QList<Monitor> wideAndProjector{screen(1280, 720), screen(1280, 0, 1024, 768)};

    // Too wide for the projector it was moved onto: as wide as it holds, and moved only as far as
    // that needs; too low for the minimum height that the projector holds: as high as that.
    QTest::newRow("onto a 1024x768 beside a 1280x720")
        << wideAndProjector << QRect(1321, 54, 1100, 691) << 1 << QRect(1281, 54, 1022, 700) << QSize(1022, 700);
    // Narrower than the minimum there, and higher than the monitor holds.
    QTest::newRow("back onto the 1280x720")
        << wideAndProjector << QRect(61, 30, 1022, 739) << 0 << QRect(61, 24, 1050, 691) << QSize(1050, 691);
    // Its centre is on the monitor on the left: it stays as it is, over the edge as the user left it.
    QTest::newRow("across both, centre on the 1280x720")
        << wideAndProjector << QRect(700, 24, 1100, 691) << 0 << QRect(700, 24, 1100, 691) << QSize(1050, 691);
    // Its centre is below the lower monitor, on no monitor: the one it overlaps most.
    QTest::newRow("centre on no monitor")
        << wideAndProjector << QRect(200, 400, 1100, 691) << 0 << QRect(200, 400, 1100, 691) << QSize(1050, 691);
    QTest::newRow("moved within a monitor that holds it")
        << QList{screen(1920, 1080)} << QRect(200, 100, 1100, 750) << 0 << QRect(200, 100, 1100, 750) << minimum;
    QTest::newRow("partly off the desktop, fitting")
        << QList{screen(1920, 1080)} << QRect(1500, 100, 1100, 750) << 0 << QRect(1500, 100, 1100, 750) << minimum;
    // Its own monitor changes.
    QTest::newRow("a 40 px panel appears below")
        << QList{withPanels(QRect(0, 0, 1280, 720), QRect(0, 0, 1280, 680))} << QRect(90, 24, 1100, 691) << 0
        << QRect(90, 24, 1100, 651) << QSize(1050, 651);
    QTest::newRow("resolution down to 800x600")
        << QList{screen(800, 600)} << QRect(90, 24, 1100, 691) << 0 << QRect(1, 24, 798, 571) << QSize(798, 571);
    QTest::newRow("no monitor") << QList<Monitor>() << QRect(90, 24, 1100, 691) << -1 << QRect(90, 24, 1100, 691)
                                << minimum;
}

void TestWindowPlacement::followed()
{
    QFETCH(QList<Monitor>, monitors);
    QFETCH(QRect, window);
    QFETCH(int, monitor);
    QFETCH(QRect, expected);
    QFETCH(QSize, least);
    const WindowPlacement::Placement placement
        = WindowPlacement::followed(monitors, window, thinFrame, minimum, maximum);
    QCOMPARE(placement.monitor, monitor);
    QCOMPARE(placement.geometry, expected);
    QCOMPARE(placement.minimum, least);
    // Wherever it had to change, the window with its frame is on its monitor.
    if (monitor >= 0 && placement.geometry.size() != window.size())
        QVERIFY2(isOnScreen(monitors, placement, thinFrame), "the window with its frame runs off its monitor");
}

void TestWindowPlacement::centredOver_data()
{
    QTest::addColumn<QList<Monitor>>("monitors");
    // The main window with its frame.
    QTest::addColumn<QRect>("over");
    QTest::addColumn<int>("monitor");
    QTest::addColumn<QRect>("expected");

    QTest::newRow("1920x1080") << QList{screen(1920, 1080)} << QRect(409, 150, 1102, 779) << 0
                               << QRect(320, 189, 1280, 720);
    // The main window fills the screen; the sign-in window, asked at 1280 x 720, is cut to it.
    QTest::newRow("1024x768 projector") << QList{screen(1024, 768)} << QRect(0, 0, 1024, 768) << 0
                                        << QRect(1, 33, 1022, 720);
    QTest::newRow("800x600") << QList{screen(800, 600)} << QRect(0, 0, 800, 600) << 0 << QRect(1, 24, 798, 571);
    QTest::newRow("below a top panel") << QList{withPanels(QRect(0, 0, 1024, 768), QRect(0, 32, 1024, 736))}
                                       << QRect(0, 32, 1024, 736) << 0 << QRect(1, 56, 1022, 707);
    // Centred on the main window as far as the screen allows.
    QTest::newRow("main window at the bottom right")
        << QList{screen(1920, 1080)} << QRect(1200, 500, 700, 500) << 0 << QRect(639, 355, 1280, 720);
    QTest::newRow("main window on the second monitor") << QList{screen(1920, 1080), screen(1920, 0, 1024, 768)}
                                                       << QRect(1920, 0, 1024, 768) << 1 << QRect(1921, 33, 1022, 720);
    QTest::newRow("main window off every monitor")
        << QList{screen(1920, 1080)} << QRect(5000, 5000, 100, 100) << 0 << QRect(639, 355, 1280, 720);
    QTest::newRow("no monitor") << QList<Monitor>() << QRect(0, 0, 1024, 768) << -1 << QRect(0, 0, 1280, 720);
}

void TestWindowPlacement::centredOver()
{
    QFETCH(QList<Monitor>, monitors);
    QFETCH(QRect, over);
    QFETCH(int, monitor);
    QFETCH(QRect, expected);
    const WindowPlacement::Placement placement
        = WindowPlacement::centredOver(monitors, over, thinFrame, QSize(1280, 720));
    QCOMPARE(placement.monitor, monitor);
    QCOMPARE(placement.geometry, expected);
    if (monitor >= 0)
        QVERIFY2(isOnScreen(monitors, placement, thinFrame), "the window with its frame runs off its monitor");
}

void TestWindowPlacement::frameFromProperty_data()
{
    QTest::addColumn<QList<quint32>>("values");
    QTest::addColumn<std::optional<QMargins>>("expected");
    // Left, right, top, bottom on the wire.
    QTest::newRow("openbox") << QList<quint32>{1, 2, 24, 5} << std::optional(QMargins(1, 24, 2, 5));
    QTest::newRow("no frame") << QList<quint32>{0, 0, 0, 0} << std::optional(QMargins());
    QTest::newRow("three values") << QList<quint32>{1, 1, 24} << std::optional<QMargins>();
    QTest::newRow("none") << QList<quint32>{} << std::optional<QMargins>();
    // Read as a signed size it would turn negative.
    QTest::newRow("beyond any frame") << QList<quint32>{1, 1, 0xFFFFFFF0u, 5} << std::optional<QMargins>();
}

void TestWindowPlacement::frameFromProperty()
{
    QFETCH(QList<quint32>, values);
    QFETCH(std::optional<QMargins>, expected);
    QCOMPARE(FrameExtents::fromProperty(values), expected);
}

void TestWindowPlacement::frameInWindowPixels_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QMargins>("expected");
    // The frame of (1, 24, 2, 5) screen pixels; the window's geometry is in Qt's scaled pixels.
    QTest::newRow("unscaled") << 1.0 << QMargins(1, 24, 2, 5);
    QTest::newRow("twice (4K at 192 dpi)") << 2.0 << QMargins(1, 12, 1, 3);
    QTest::newRow("one and a half") << 1.5 << QMargins(1, 16, 2, 4);
    QTest::newRow("no ratio known") << 0.0 << QMargins(1, 24, 2, 5);
}

void TestWindowPlacement::frameInWindowPixels()
{
    QFETCH(qreal, ratio);
    QFETCH(QMargins, expected);
    QCOMPARE(FrameExtents::inWindowPixels(QMargins(1, 24, 2, 5), ratio), expected);
}

QTEST_APPLESS_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
