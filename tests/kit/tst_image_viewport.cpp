/*
 * Loads small QML pages around ImageViewport, ZoomContainer and ImageWithLoader and checks where
 * the picture and its labels end up after zooming, dragging and loading. initTestCase() saves one
 * picture, and tests that need it pass its URL to the page. Each test builds its own harness, so
 * no zoom or pan carries over, and finds items by objectName. Where positions matter, the test
 * first waits for the picture to give the item its size.
 */
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A 400 × 200 picture with a 200 × 100 view: pinned labels at the centre, the top-left corner
// and a sized one.
const QByteArray viewWithLabels = R"(
    import QtQuick
    import Veloran
    Item {
        property alias zoom: view.zoom
        ImageViewport {
            id: view
            objectName: "view"
            image: picture
            availableWidth: 200
            availableHeight: 100
            objects: [
                MapObject { objectName: "centre"; offset: Qt.point(0, 0); Text { text: "Mute/Unmute" } },
                MapObject { objectName: "corner"; offset: Qt.point(-1, -1); Rectangle { width: 10; height: 10 } },
                MapObject { objectName: "sized"; offset: Qt.point(0.5, 0.5); size: Qt.size(40, 20); Rectangle {} }
            ]
        }
        property url picture
    }
)";
} // namespace

class TestImageViewport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the test functions, and a failed check here keeps them from
    // running, so they can rely on the picture being on disk.
    void initTestCase()
    {
        TestEnvironment::setUpApplication();
        QVERIFY(_folder.isValid());
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        _picture = QUrl::fromLocalFile(_folder.filePath(QStringLiteral("faceplate.png")));
        QVERIFY(picture.save(_picture.toLocalFile()));
    }

    void labelsFollowZoomAndPan()
    {
        QmlHarness harness;
        QObject *page = harness.loadInline(viewWithLabels, {{"picture", _picture}});
        QVERIFY2(page, qPrintable(harness.errors().join('\n')));
        QQuickItem *view = harness.find(QStringLiteral("view"));
        // The width is 0 until the picture has loaded, so the positions below mean something only
        // after this wait.
        TRY_COMPARE(view->width(), 200.0);
        QCOMPARE(view->height(), 100.0);
        QQuickItem *centre = harness.find(QStringLiteral("centre"));
        QQuickItem *corner = harness.find(QStringLiteral("corner"));
        QQuickItem *sized = harness.find(QStringLiteral("sized"));
        // An offset runs from -1 to 1 across the picture with 0 at its centre, so a place is the
        // view's centre plus the offset times half the picture. For the corner that is 100 - 200 =
        // -100 and 50 - 100 = -50, outside the view.
        QCOMPARE(centre->position(), QPointF(100, 50));
        QCOMPARE(corner->position(), QPointF(-100, -50));
        // A sized label is centred on its place: 100 + 0.5 × 200 = 200 and 50 + 0.5 × 100 = 100,
        // less half of 40 × 20. One without a size has its top-left corner there.
        QCOMPARE(QRectF(sized->position(), sized->size()), QRectF(200 - 20, 100 - 10, 40, 20));
        // An element without a size keeps its own.
        QVERIFY(centre->width() > 0);

        // Dragging right and down moves the picture and its labels with the pointer.
        harness.drag(view, QPointF(50, 40), QPointF(110, 60));
        QQuickItem *layout = harness.find(QStringLiteral("imageViewportLayout"));
        // The offset runs against the pointer: a drag of (60, 20) makes it (-60, -20), and
        // subtracting it from each place shifts the labels by (60, 20).
        QCOMPARE(layout->property("centerOffset").toPointF(), QPointF(-60, -20));
        QCOMPARE(centre->position(), QPointF(160, 70));
        QCOMPARE(corner->position(), QPointF(-40, -30));
        QCOMPARE(harness.find(QStringLiteral("mapPainter"))->position(), QPointF(-40, -30));

        // Half the picture: 200 × 100 fits the view, so the pan goes back to the centre and
        // sized elements shrink with the zoom.
        page->setProperty("zoom", 0.5);
        harness.settle();
        QCOMPARE(view->width(), 200.0);
        QCOMPARE(layout->property("centerOffset").toPointF(), QPointF(0, 0));
        QCOMPARE(corner->position(), QPointF(0, 0));
        QCOMPARE(QRectF(sized->position(), sized->size()), QRectF(150 - 10, 75 - 5, 20, 10));
        harness.drag(view, QPointF(50, 40), QPointF(110, 60));
        QCOMPARE(layout->property("centerOffset").toPointF(), QPointF(0, 0));
    }

    void panShareSurvivesAZoomChange()
    {
        QmlHarness harness;
        QObject *page = harness.loadInline(viewWithLabels, {{"picture", _picture}});
        QQuickItem *view = harness.find(QStringLiteral("view"));
        TRY_COMPARE(view->width(), 200.0);
        // Horizontal limit 100 at zoom 1: drag to half of it.
        harness.drag(view, QPointF(120, 50), QPointF(70, 50));
        QQuickItem *layout = harness.find(QStringLiteral("imageViewportLayout"));
        QCOMPARE(layout->property("centerOffset").toPointF().x(), 50.0);
        page->setProperty("zoom", 2.0);
        harness.settle();
        // Limit 300 at zoom 2: the pan is at half of it again.
        QCOMPARE(layout->property("maxHorizontalDelta").toReal(), 300.0);
        // The limit grows to (800 - 200) / 2 = 300, and the share 50 / 100 of it is 150. Keeping
        // the 50 pixels instead would bring another part of the picture to the centre.
        QCOMPARE(layout->property("centerOffset").toPointF().x(), 150.0);
    }

    void holderKeepsItsFirstZoomAndLabels()
    {
        QmlHarness harness;
        QObject *page = harness.loadInline(R"(
            import QtQuick
            import Veloran
            Item {
                property url picture
                property real zoom: 1
                property list<MapObject> labels: [ MapObject { objectName: "first"; offset: Qt.point(0, 0) } ]
                MapObject { id: later; objectName: "later"; offset: Qt.point(0.5, 0) }
                function replaceLabels() { labels = [later] }
                ZoomContainer {
                    objectName: "holder"
                    zoom: parent.zoom
                    image: parent.picture
                    objects: parent.labels
                }
            }
        )",
            {{"picture", _picture}});
        QVERIFY2(page, qPrintable(harness.errors().join('\n')));
        QQuickItem *holder = harness.find(QStringLiteral("holder"));
        // The holder must have taken zoom 1 and the first label before the page changes them, or
        // the new values could be the first ones it sees.
        TRY_COMPARE(holder->implicitWidth(), 400.0);
        page->setProperty("zoom", 0.5);
        QMetaObject::invokeMethod(page, "replaceLabels");
        harness.settle();
        // Following the new zoom would make this 400 × 0.5 = 200.
        QCOMPARE(holder->implicitWidth(), 400.0);
        QQuickItem *layout = harness.find(QStringLiteral("imageViewportLayout"));
        QCOMPARE(harness.find(QStringLiteral("first"))->parentItem(), layout);
        // The later label belongs to the page and is found either way, so only its parent tells
        // whether the holder took it.
        QVERIFY(harness.find(QStringLiteral("later"))->parentItem() != layout);
    }

    void aPictureThatNeverArrivesLeavesTheViewEmpty()
    {
        QmlHarness harness;
        QVERIFY(
            harness.loadInline(viewWithLabels, {{"picture", QUrl::fromLocalFile(_folder.filePath("missing.png"))}}));
        // The view's size is 0 before loading as well, so it is read only after the page has
        // settled.
        harness.settle();
        QQuickItem *view = harness.find(QStringLiteral("view"));
        QCOMPARE(view->width(), 0.0);
        QCOMPARE(view->height(), 0.0);
        QVERIFY(!harness.find(QStringLiteral("centre"))->isVisible());
    }

    void teacherMicPictureLoadsBehindASpinner()
    {
        QmlHarness harness;
        QVERIFY(harness.loadInline(R"(
            import QtQuick
            import Veloran
            ImageWithLoader { zoom: 0.5; objects: [ MapObject { objectName: "label"; offset: Qt.point(0.2, 0.1) } ] }
        )"));
        QQuickItem *spinner = harness.find(QStringLiteral("imageWithLoaderSpinner"));
        QVERIFY(spinner);
        // The picture is a compiled-in resource that a build may lack, so both outcomes are
        // checked and the test passes either way.
        if (!QFile::exists(QStringLiteral(":/assets/images/TeacherMic_info_latest.webp"))) {
            // Without the picture the spinner stays for good.
            QUIET_VERIFY(spinner->isVisible(), 200);
            QVERIFY(!harness.find(QStringLiteral("imageWithLoaderContainer")));
            return;
        }
        TRY_VERIFY(!spinner->isVisible());
        QQuickItem *container = harness.find(QStringLiteral("imageWithLoaderContainer"));
        QVERIFY(container);
        QCOMPARE(
            harness.find(QStringLiteral("label"))->parentItem(), harness.find(QStringLiteral("imageViewportLayout")));
    }

private:
    // QTemporaryDir deletes its folder when destroyed; as a member it keeps the picture on disk
    // for all the tests.
    QTemporaryDir _folder;
    QUrl _picture;
};

// QML items need the application object this macro creates. The moc include below it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestImageViewport)
#include "tst_image_viewport.moc"
