/*
 * Checks the pan and zoom arithmetic of an image view without loading any QML. The state is given
 * a zoom, a picture and the offered space; layout() settles the view size and the drag limits,
 * handleDrag() moves the offset within them, and placeObject() and pictureRect() give positions
 * that follow that offset. After a zoom change layout() has to run again before the limits and the
 * offset are read.
 */
#include "widgets/ImageViewportState.h"

#include <QtTest>

namespace {
// A 400 × 200 pixel picture at ratio 1 in the offered space.
ImageViewportState viewOf(qreal zoom, QSizeF offered, QSize picture = QSize(400, 200), qreal ratio = 1)
{
    // layout() comes last because the view size depends on both the zoom and the picture.
    ImageViewportState state;
    state.update(zoom);
    state.setPicture(picture, ratio);
    state.layout(offered);
    return state;
}
} // namespace

class TestImageViewportState : public QObject
{
    Q_OBJECT

private slots:
    void emptyUntilThePictureArrives()
    {
        ImageViewportState state;
        state.layout(QSizeF(300, 300));
        QVERIFY(!state.isImageLoaded());
        // Offered space alone gives no size: without a picture the 300 × 300 is not taken up.
        QCOMPARE(state.viewSize(), QSizeF(0, 0));
    }

    // Qt Test calls sizesAndLimits() once for each row. On each axis the view takes the smaller of
    // the scaled picture and the offered space, and the limit is half of what is left over: 400 in
    // 200 gives (400 - 200) / 2 = 100.
    void sizesAndLimits_data()
    {
        QTest::addColumn<qreal>("zoom");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSizeF>("offered");
        QTest::addColumn<QSizeF>("view");
        QTest::addColumn<qreal>("maxH");
        QTest::addColumn<qreal>("maxV");
        QTest::addColumn<int>("axis");
        const qreal unbounded = ImageViewportState::unbounded;
        // Vertical is also the answer when neither direction can move, so it does not imply a
        // vertical limit above 0.
        QTest::newRow("fits: own size, no movement") << 0.5 << 1.0 << QSizeF(300, 300) << QSizeF(200, 100) << 0.0 << 0.0
                                                     << int(ImageViewportState::DragAxis::Vertical);
        QTest::newRow("unbounded parent gives the picture")
            << 1.0 << 1.0 << QSizeF(unbounded, unbounded) << QSizeF(400, 200) << 0.0 << 0.0
            << int(ImageViewportState::DragAxis::Vertical);
        QTest::newRow("wider only: horizontal drags") << 1.0 << 1.0 << QSizeF(200, 300) << QSizeF(200, 200) << 100.0
                                                      << 0.0 << int(ImageViewportState::DragAxis::Horizontal);
        QTest::newRow("larger both ways: free") << 1.0 << 1.0 << QSizeF(200, 100) << QSizeF(200, 100) << 100.0 << 50.0
                                                << int(ImageViewportState::DragAxis::Free);
        // At ratio 2 the 400 × 200 pixels measure 200 × 100. A width of 150 leaves (200 - 150) / 2
        // = 25 each way, and the height fits.
        QTest::newRow("pixel ratio 2 halves the picture") << 1.0 << 2.0 << QSizeF(150, 150) << QSizeF(150, 100) << 25.0
                                                          << 0.0 << int(ImageViewportState::DragAxis::Horizontal);
    }

    void sizesAndLimits()
    {
        QFETCH(qreal, zoom);
        QFETCH(qreal, ratio);
        QFETCH(QSizeF, offered);
        QFETCH(QSizeF, view);
        QFETCH(qreal, maxH);
        QFETCH(qreal, maxV);
        QFETCH(int, axis);
        const ImageViewportState state = viewOf(zoom, offered, QSize(400, 200), ratio);
        QCOMPARE(state.viewSize(), view);
        QCOMPARE(state.maxHorizontalDelta(), maxH);
        QCOMPARE(state.maxVerticalDelta(), maxV);
        QCOMPARE(int(state.dragAxis()), axis);
    }

    void dragsStayWithinTheLimits()
    {
        ImageViewportState state = viewOf(1, QSizeF(200, 300)); // maxH 100, maxV 0
        QVERIFY(state.handleDrag(QPointF(-95, 0)));
        QCOMPARE(state.centerOffset(), QPointF(95, 0));
        // A step past the limit is dropped whole, not clamped.
        QVERIFY(!state.handleDrag(QPointF(-8, 0)));
        // 95 + 8 = 103 would pass the limit of 100, so the offset keeps its 95. The 5 that still
        // fit are accepted next, which shows that the limit itself can be reached.
        QCOMPARE(state.centerOffset(), QPointF(95, 0));
        QVERIFY(state.handleDrag(QPointF(-5, 0)));
        QCOMPARE(state.centerOffset(), QPointF(100, 0));
        // Horizontal-only: the vertical part of a movement is ignored.
        QVERIFY(state.handleDrag(QPointF(10, 40)));
        QCOMPARE(state.centerOffset(), QPointF(90, 0));

        ImageViewportState fitting = viewOf(0.5, QSizeF(300, 300));
        // A picture that fits has both limits at 0, so even one pixel is refused on either axis.
        QVERIFY(!fitting.handleDrag(QPointF(1, 0)));
        QVERIFY(!fitting.handleDrag(QPointF(0, 1)));
        QCOMPARE(fitting.centerOffset(), QPointF());
    }

    void objectsStayOnTheirPictureCoordinates()
    {
        ImageViewportState state = viewOf(1, QSizeF(200, 100)); // picture 400 × 200 in a 200 × 100 view
        // An empty QSizeF stands for an object without a size, whose top-left corner goes right on
        // its place.
        QCOMPARE(state.placeObject(QPointF(0, 0), QSizeF()).topLeft(), QPointF(100, 50));
        QCOMPARE(state.placeObject(QPointF(-1, -1), QSizeF()).topLeft(), QPointF(-100, -50));
        QCOMPARE(state.pictureRect(), QRectF(-100, -50, 400, 200));

        // Dragging to the right moves picture and objects to the right.
        QVERIFY(state.handleDrag(QPointF(100, 50)));
        QCOMPARE(state.placeObject(QPointF(-1, -1), QSizeF()).topLeft(), QPointF(0, 0));
        QCOMPARE(state.pictureRect().topLeft(), QPointF(0, 0));
        // This is the way back, from a point in the view to an offset: the view's corner now shows
        // the picture's corner, which is (-1, -1).
        QCOMPARE(state.localToGlobalOffset(QPointF(0, 0)), QPointF(-1, -1));

        // A sized object is centred on its place and scaled by the zoom.
        ImageViewportState zoomed = viewOf(0.5, QSizeF(300, 300));
        QCOMPARE(zoomed.placeObject(QPointF(0.5, 0), QSizeF(40, 20)), QRectF(150 - 10, 50 - 5, 20, 10));
    }

    void aZoomChangeKeepsThePanShare()
    {
        ImageViewportState state = viewOf(0.5, QSizeF(100, 100)); // 200 × 100 picture: maxH 50
        QCOMPARE(state.maxHorizontalDelta(), 50.0);
        QVERIFY(state.handleDrag(QPointF(-25, 0)));
        // The picture size follows the zoom at once, the limits only with layout(). The pan was at
        // 25 of 50, so at the new limit of (400 - 100) / 2 = 150 it becomes 75.
        state.update(1.0);
        QCOMPARE(state.actualImageSize(), QSizeF(400, 200));
        state.layout(QSizeF(100, 100));
        QCOMPARE(state.maxHorizontalDelta(), 150.0);
        QCOMPARE(state.centerOffset(), QPointF(75, 0));
    }
};

// The state is plain arithmetic on values, so no application object is created.
QTEST_APPLESS_MAIN(TestImageViewportState)
#include "tst_image_viewport_state.moc"
