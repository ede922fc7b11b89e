/*
 * Checks the host window's first position and size at several DPI values, with 96 as the unscaled
 * base; Qt Test runs the check once per row of the _data function's table.
 */
#include "common/WindowGeometry.h"

#include <QTest>

class TestHostGeometry : public QObject
{
    Q_OBJECT

private slots:
    void initialWindowScaledForDpi_data();
    void initialWindowScaledForDpi();
};

void TestHostGeometry::initialWindowScaledForDpi_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("96") << 96.0 << QRect(10, 10, 1280, 720);
    // Factor 120 / 96 = 1.25: the origin 12.5 drops to 12, the size becomes 1600 x 900.
    QTest::newRow("120") << 120.0 << QRect(12, 12, 1600, 900);
    QTest::newRow("144") << 144.0 << QRect(15, 15, 1920, 1080);
    // 11.67 and 2240.0 / 1260.0: truncated towards zero, not rounded.
    QTest::newRow("168") << 168.0 << QRect(17, 17, 2240, 1260);
}

void TestHostGeometry::initialWindowScaledForDpi()
{
    QFETCH(double, dpi);
    QFETCH(QRect, expected);
    const HostGeometry::Rect rect
        = HostGeometry::scaledForDpi(HostGeometry::initialOrigin, HostGeometry::initialSize, dpi);
    QCOMPARE(QRect(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height), expected);
}

// No application object is created, so the test needs no display.
QTEST_APPLESS_MAIN(TestHostGeometry)
#include "tst_host_geometry.moc"
