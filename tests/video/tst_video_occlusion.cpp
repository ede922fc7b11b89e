// What lies over a video view in the scene, as the view asks before each frame: only what the
// scene draws after it, with contents of its own, visible, not transparent and inside the clips
// around it, within the part of the view that shows; popups and a modal popup's shade included.

#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "views/vistrel/VideoOcclusion.h"

#include <QQuickItem>
#include <QTest>

#include <memory>

class TestVideoOcclusion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }

    void itemsOverTheView_data()
    {
        QTest::addColumn<QByteArray>("scene");
        QTest::addColumn<bool>("covered");
        // The view is the item named "view", 100,100 200x100 in the window.
        const QByteArray view = R"(Item { objectName: "view"; x: 100; y: 100; width: 200; height: 100 })";
        QTest::newRow("nothing else") << view << false;
        QTest::newRow("a rectangle drawn before")
            << R"(Rectangle { anchors.fill: parent; color: "blue" })" + view << false;
        QTest::newRow("a rectangle drawn after")
            << view + R"(Rectangle { x: 250; y: 150; width: 10; height: 10 })" << true;
        QTest::newRow("after, beside it") << view + R"(Rectangle { x: 300; y: 100; width: 10; height: 100 })" << false;
        QTest::newRow("after, hidden") << view + R"(Rectangle { visible: false; anchors.fill: parent })" << false;
        QTest::newRow("after, transparent") << view + R"(Rectangle { opacity: 0; anchors.fill: parent })" << false;
        QTest::newRow("after, in a hidden parent")
            << view + R"(Item { visible: false; anchors.fill: parent; Rectangle { anchors.fill: parent } })" << false;
        // A plain item draws nothing itself; its children do.
        QTest::newRow("after, an empty item") << view + R"(Item { anchors.fill: parent })" << false;
        QTest::newRow("after, a child of an empty item")
            << view + R"(Item { anchors.fill: parent; Text { x: 120; y: 120; text: "over" } })" << true;
        QTest::newRow("before in the list, above by z")
            << R"(Rectangle { z: 1; x: 120; y: 120; width: 20; height: 20 })" + view << true;
        QTest::newRow("after in the list, below by z")
            << view.left(view.size() - 1) + "; z: 2 }" + R"(Rectangle { z: 1; anchors.fill: parent })" << false;
        QTest::newRow("after, clipped away") << view
                + R"(Item { clip: true; width: 50; height: 50; Rectangle { x: 100; y: 100; width: 50; height: 50 } })"
                                             << false;
        const QByteArray withChild = R"(Item { objectName: "view"; x: 100; y: 100; width: 200; height: 100
            Rectangle { z: %1; width: 10; height: 10 } })";
        QTest::newRow("a child of the view") << QByteArray(withChild).replace("%1", "0") << true;
        QTest::newRow("a child of the view drawn below it") << QByteArray(withChild).replace("%1", "-1") << false;
        // A popup's item and a modal popup's shade lie in the overlay, drawn after the page.
        const QByteArray beside = "x: 320; y: 220; width: 20; height: 20";
        QTest::newRow("an opened popup over it")
            << view + "Popup { x: 250; y: 150; width: 20; height: 20; visible: true }" << true;
        QTest::newRow("an opened popup beside it") << view + "Popup { " + beside + "; visible: true }" << false;
        QTest::newRow("a modal popup's shade alone")
            << view + "Popup { " + beside + "; modal: true; visible: true }" << true;
        QTest::newRow("a closed modal popup") << view + "Popup { " + beside + "; modal: true }" << false;
    }

    void itemsOverTheView()
    {
        QFETCH(QByteArray, scene);
        QFETCH(bool, covered);
        QmlHarness harness(QSize(400, 300));
        QVERIFY2(harness.loadInline("import QtQuick\nimport QtQuick.Controls.Basic\nItem {\n" + scene + "\n}"),
            qPrintable(harness.errors().join('\n')));
        QQuickItem *view = harness.find(QStringLiteral("view"));
        QVERIFY(view);
        QCOMPARE(VideoOcclusion::isCovered(view, QRectF(100, 100, 200, 100)), covered);
    }

    // Only the part of the view that shows counts: an item over its clipped-away part does not.
    void onlyTheShownPartCounts()
    {
        QmlHarness harness(QSize(400, 300));
        QVERIFY(harness.loadInline(R"(import QtQuick
            Item {
                Item { objectName: "view"; x: 100; y: 100; width: 200; height: 100 }
                Rectangle { x: 100; y: 100; width: 200; height: 20 }
            })"));
        QQuickItem *view = harness.find(QStringLiteral("view"));
        QVERIFY(VideoOcclusion::isCovered(view, QRectF(100, 100, 200, 100)));
        QVERIFY(!VideoOcclusion::isCovered(view, QRectF(100, 120, 200, 80)));
    }
};

QTEST_MAIN(TestVideoOcclusion)
#include "tst_video_occlusion.moc"
