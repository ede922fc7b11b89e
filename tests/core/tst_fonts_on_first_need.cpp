/*
 * Counts how often the callback given to FontsOnFirstNeed::watch runs. One test starts watching,
 * triggers a single need named by its data row, then adds further needs to prove the count stops
 * at one. The other hands watch a window and lets its first frame be the trigger. Router and the
 * message bar are shared across rows, so init resets both before each run.
 */
#include "main/FontsOnFirstNeed.h"
#include "routes/Router.h"
#include "support/TestEnvironment.h"
#include "utilities/SnackBarMessage.h"

#include <QQuickWindow>
#include <QWindow>
#include <QtTest>

// The faces are installed at the first moment text may be laid out, and not before.
class TestFontsOnFirstNeed : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }
    // Runs before each data row too, so a message or route left by the previous row is gone before
    // watching starts.
    void init()
    {
        SnackBarMessage::clearSnackbarMessage();
        Router::instance()->offAllNamed(QStringLiteral("/"));
    }

    void installsAtTheFirstNeed_data()
    {
        QTest::addColumn<QString>("need");
        QTest::addColumn<int>("installs");
        // Rows with 0 leave the callback pending; the later message and press must then bring the
        // count to 1.
        QTest::newRow("the start screen opened again") << "start screen" << 0;
        QTest::newRow("the pointer moved over the window") << "pointer moved" << 0;
        QTest::newRow("a page pushed") << "push" << 1;
        QTest::newRow("all routes replaced by another") << "replace" << 1;
        QTest::newRow("a message bar") << "message" << 1;
        QTest::newRow("a press") << "press" << 1;
        QTest::newRow("a key") << "key" << 1;
        QTest::newRow("the wheel") << "wheel" << 1;
    }

    void installsAtTheFirstNeed()
    {
        QFETCH(QString, need);
        QFETCH(int, installs);
        QWindow window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        int installed = 0;
        // Watching starts after the reset and the exposure, so neither counts as the need under
        // test.
        FontsOnFirstNeed::watch([&installed] { ++installed; });
        if (need == QLatin1String("start screen"))
            Router::instance()->offAllNamed(QStringLiteral("/"));
        else if (need == QLatin1String("pointer moved"))
            QTest::mouseMove(&window, QPoint(50, 50));
        else if (need == QLatin1String("push"))
            Router::instance()->push(QStringLiteral("views/home/HomePage.qml"));
        else if (need == QLatin1String("replace"))
            Router::instance()->offAllNamed(QStringLiteral("/welcome"));
        else if (need == QLatin1String("message"))
            SnackBarMessage::snackbarMessage(QStringLiteral("Room is not reachable."));
        else if (need == QLatin1String("press"))
            QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(50, 50));
        else if (need == QLatin1String("key"))
            QTest::keyClick(&window, Qt::Key_Escape);
        else if (need == QLatin1String("wheel")) {
            QWheelEvent wheel(QPointF(50, 50), window.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, 120), Qt::NoButton,
                {}, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&window, &wheel);
        }
        // Lets queued work run before counting, which matters for the 0 rows as well: a late
        // install would show here.
        QCoreApplication::processEvents();
        QCOMPARE(installed, installs);

        // Once only, whatever follows.
        SnackBarMessage::snackbarMessage(QStringLiteral("Please check your network."));
        QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(60, 50));
        // Carries out pending deleteLater calls, so the last message arrives after that cleanup
        // and must still not install again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SnackBarMessage::snackbarMessage(QStringLiteral("Could not connect"));
        QCOMPARE(installed, 1);
    }

    // With nothing that needs them, the faces are installed once the window has drawn its first
    // frame, and not before.
    void installsOnceTheFirstFrameIsShown()
    {
        QQuickWindow window;
        window.resize(200, 100);
        int installed = 0;
        // Watching begins before the window is shown, so its first frame cannot be missed.
        FontsOnFirstNeed::watch([&installed] { ++installed; }, &window);
        QCoreApplication::processEvents();
        QCOMPARE(installed, 0);

        int frames = 0;
        // With this as context, the counter runs in the test's thread even if a render thread
        // emits the signal.
        connect(&window, &QQuickWindow::frameSwapped, this, [&frames] { ++frames; });
        window.show();
        QTRY_COMPARE(installed, 1);
        QVERIFY(frames >= 1);
        // Asks for a second frame; neither it nor the press after it may raise the count.
        window.update();
        QTRY_VERIFY(frames >= 2);
        QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(installed, 1);
    }
};

QTEST_MAIN(TestFontsOnFirstNeed)
#include "tst_fonts_on_first_need.moc"
