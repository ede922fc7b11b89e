#include "main/FirstPageReady.h"
#include "main/StartUpTimings.h"
#include "support/TestTimeouts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

// The window is first shown once its page can be drawn whole: the pictures it shows are decoded
// (hidden ones do not count), and a picture that never comes holds the showing no longer than
// the cap.
class TestFirstPageReady : public QObject
{
    Q_OBJECT

private slots:
    void init() { StartUpTimings::setForTesting({}); }
    void waitsForTheShownPicturesOnly();
    void aPictureThatNeverComesIsWaitedForUpToTheCap();
    void aRootMadeAfterTheCapIsWaitedFor();
    void withoutAWindowRunsAtOnce();
};

namespace {
// Pictures decoded on the pixmap reader's thread, each as soon as `released` is set.
class HeldPictures : public QQuickImageProvider
{
public:
    explicit HeldPictures(std::atomic<bool> *released)
        : QQuickImageProvider(QQuickImageProvider::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading),
          _released(released)
    {
    }

    QImage requestImage(const QString &, QSize *size, const QSize &) override
    {
        while (!_released->load())
            QThread::msleep(5);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        if (size)
            *size = picture.size();
        return picture;
    }

private:
    std::atomic<bool> *_released;
};

// A page with a picture of the held provider, shown or hidden.
bool writeScene(const QString &path, bool pictureShown)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(QStringLiteral("import QtQuick\nItem { width: 100; height: 100\n"
                                     "  Image { visible: %1; source: \"image://held/one\" }\n"
                                     "  Image { source: \"image://held/two\"; visible: false }\n}\n")
                          .arg(pictureShown ? QStringLiteral("true") : QStringLiteral("false"))
                          .toUtf8())
        > 0;
}
} // namespace

void TestFirstPageReady::waitsForTheShownPicturesOnly()
{
    QTemporaryDir folder;
    const QString shown = folder.filePath(QStringLiteral("Shown.qml"));
    const QString hidden = folder.filePath(QStringLiteral("Hidden.qml"));
    QVERIFY(writeScene(shown, true) && writeScene(hidden, false));
    // No cap in sight: only the pictures decide.
    StartUpTimings timings;
    timings.firstPageWaitMs = 600'000;
    StartUpTimings::setForTesting(timings);

    for (const QString &scene : {shown, hidden}) {
        std::atomic<bool> released{false};
        QQuickView view;
        view.engine()->addImageProvider(QStringLiteral("held"), new HeldPictures(&released));
        view.setSource(QUrl::fromLocalFile(scene));
        QCOMPARE(view.status(), QQuickView::Ready);
        int runs = 0;
        FirstPageReady::whenReady(&view, [&runs] { ++runs; });
        // Never from inside the caller.
        QCOMPARE(runs, 0);
        if (scene == shown) {
            QTest::qWait(200);
            QCOMPARE(runs, 0);
            released = true;
        }
        TRY_COMPARE(runs, 1);
        released = true;
        QTest::qWait(50);
        QCOMPARE(runs, 1);
    }
}

void TestFirstPageReady::aPictureThatNeverComesIsWaitedForUpToTheCap()
{
    StartUpTimings timings;
    timings.firstPageWaitMs = 300;
    StartUpTimings::setForTesting(timings);
    QTemporaryDir folder;
    const QString scene = folder.filePath(QStringLiteral("Scene.qml"));
    QVERIFY(writeScene(scene, true));
    std::atomic<bool> released{false};
    {
        QQuickView view;
        view.engine()->addImageProvider(QStringLiteral("held"), new HeldPictures(&released));
        view.setSource(QUrl::fromLocalFile(scene));
        int runs = 0;
        QElapsedTimer clock;
        clock.start();
        FirstPageReady::whenReady(&view, [&runs] { ++runs; });
        TRY_COMPARE(runs, 1);
        QVERIFY(clock.elapsed() >= 300);
        released = true;
    }
}

// The root may be made after the cap (a start that waits for the keyring): the window waits for
// it, then for nothing more. A root that cannot be made is shown at the cap.
void TestFirstPageReady::aRootMadeAfterTheCapIsWaitedFor()
{
    StartUpTimings timings;
    timings.firstPageWaitMs = 200;
    StartUpTimings::setForTesting(timings);
    QTemporaryDir folder;
    const QString scene = folder.filePath(QStringLiteral("Scene.qml"));
    QVERIFY(writeScene(scene, true));
    std::atomic<bool> released{false};
    {
        QQuickView view;
        view.engine()->addImageProvider(QStringLiteral("held"), new HeldPictures(&released));
        int runs = 0;
        FirstPageReady::whenReady(&view, [&runs] { ++runs; });
        QTest::qWait(2 * timings.firstPageWaitMs);
        QCOMPARE(runs, 0);
        // Made after the cap, its picture still held: shown at once, without waiting for it.
        view.setSource(QUrl::fromLocalFile(scene));
        TRY_COMPARE(runs, 1);
        released = true;
    }
    {
        QQuickView view;
        int runs = 0;
        FirstPageReady::whenReady(&view, [&runs] { ++runs; });
        view.setSource(QUrl::fromLocalFile(folder.filePath(QStringLiteral("Missing.qml"))));
        QCOMPARE(view.status(), QQuickView::Error);
        TRY_COMPARE(runs, 1);
    }
}

void TestFirstPageReady::withoutAWindowRunsAtOnce()
{
    int runs = 0;
    FirstPageReady::whenReady(nullptr, [&runs] { ++runs; });
    QCOMPARE(runs, 1);
}

QTEST_MAIN(TestFirstPageReady)
#include "tst_first_page_ready.moc"
