#include "linux/MainWindow.h"
#include "support/TestTimeouts.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// The window is shown only once it is asked to be and its scene is ready. Work the first frame
// does not need waits for that frame, runs on the window's thread, and runs once: at the first
// frame, or at once when that frame is already out.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void runsWorkAfterTheFirstFrameOnce();
};

void TestMainWindow::runsWorkAfterTheFirstFrameOnce()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString scene = folder.filePath(QStringLiteral("Scene.qml"));
    {
        QFile file(scene);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nRectangle { color: \"teal\" }\n");
    }

    MainWindow window;
    QVERIFY(window.open());
    QList<Qt::HANDLE> early;
    window.afterFirstFrame([&early] { early.append(QThread::currentThreadId()); });
    window.afterFirstFrame([&early] { early.append(QThread::currentThreadId()); });

    // Loaded but not yet asked to be shown (the window manager has not placed it): the window
    // stays unmapped, so there is no frame and nothing runs.
    window.view()->setSource(QUrl::fromLocalFile(scene));
    QCoreApplication::processEvents();
    QTest::qWait(100);
    QVERIFY(!window.view()->isVisible());
    QVERIFY(early.isEmpty());

    int swapped = 0;
    connect(window.view(), &QQuickWindow::frameSwapped, this, [&swapped] { ++swapped; });
    window.requestShow();
    TRY_COMPARE(early.size(), 2);
    QCOMPARE(early.at(0), QThread::currentThreadId());
    QCOMPARE(early.at(1), QThread::currentThreadId());

    int late = 0;
    window.afterFirstFrame([&late] { ++late; });
    QCOMPARE(late, 1);

    // Later frames run nothing again.
    const int before = swapped;
    window.view()->update();
    TRY_VERIFY(swapped > before);
    QCoreApplication::processEvents();
    QCOMPARE(early.size(), 2);
    QCOMPARE(late, 1);
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
