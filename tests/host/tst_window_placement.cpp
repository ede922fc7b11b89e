// Where the main window first goes: the screen's available area and the desktop's frame give the
// window's rectangle without its frame. And the frame as the window manager states it.
#include "FrameExtents.h"
#include "plugins/window_manager/WindowPlacement.h"

#include <QTest>

namespace {
const QSize wanted(1100, 750);
const QSize minimum(1050, 700);
const QSize maximum(1600, 950);
// Title bar and borders as two common window managers draw them.
const QMargins thinFrame(1, 24, 1, 5);
const QMargins thickFrame(4, 28, 4, 4);
} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placed_data();
    void placed();
    void frameFromProperty_data();
    void frameFromProperty();
};

void TestWindowPlacement::placed_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QRect>("expected");

    // Screens that hold the window keep its size; the window with its frame is centred.
    QTest::newRow("1920x1080, no frame") << QRect(0, 0, 1920, 1080) << QMargins() << wanted
                                         << QRect(410, 165, 1100, 750);
    QTest::newRow("1920x1080, thin frame")
        << QRect(0, 0, 1920, 1080) << thinFrame << wanted << QRect(410, 174, 1100, 750);
    QTest::newRow("second monitor right of the first")
        << QRect(1920, 0, 2560, 1440) << QMargins() << wanted << QRect(2650, 345, 1100, 750);
    QTest::newRow("more asked than the maximum")
        << QRect(0, 0, 2560, 1440) << thinFrame << QSize(1700, 1000) << QRect(480, 254, 1600, 950);

    // Lower than the window: it takes what the area holds with its frame, down to its minimum.
    QTest::newRow("1366x768, thin frame") << QRect(0, 0, 1366, 768) << thinFrame << wanted << QRect(133, 24, 1100, 739);
    QTest::newRow("1366x768 above a bottom panel, thick frame")
        << QRect(0, 0, 1366, 738) << thickFrame << wanted << QRect(133, 28, 1100, 706);
    QTest::newRow("1366x768 below a top panel, no frame")
        << QRect(0, 32, 1366, 736) << QMargins() << wanted << QRect(133, 32, 1100, 736);

    // Not even the minimum fits: the title bar stays on screen, the far side is cut.
    QTest::newRow("1280x720, thin frame") << QRect(0, 0, 1280, 720) << thinFrame << wanted << QRect(90, 24, 1100, 700);
    QTest::newRow("portrait 1080x1920, thin frame")
        << QRect(0, 0, 1080, 1920) << thinFrame << wanted << QRect(1, 594, 1078, 750);
    QTest::newRow("portrait 768x1024, thick frame")
        << QRect(0, 0, 768, 1024) << thickFrame << wanted << QRect(4, 149, 1050, 750);
    QTest::newRow("portrait monitor left of the primary")
        << QRect(-1080, 0, 1080, 1920) << thinFrame << wanted << QRect(-1079, 594, 1078, 750);
}

void TestWindowPlacement::placed()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QSize, wanted);
    QFETCH(QRect, expected);
    const QRect rect = WindowPlacement::placed(available, frame, wanted, minimum, maximum);
    QCOMPARE(rect, expected);
    // Wholly inside wherever it can be.
    const QRect outer = rect.marginsAdded(frame);
    if (outer.width() <= available.width())
        QVERIFY(outer.left() >= available.left() && outer.right() <= available.right());
    if (outer.height() <= available.height())
        QVERIFY(outer.top() >= available.top() && outer.bottom() <= available.bottom());
    QVERIFY2(outer.left() >= available.left() && outer.top() >= available.top(), "the title bar starts off screen");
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

QTEST_APPLESS_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
