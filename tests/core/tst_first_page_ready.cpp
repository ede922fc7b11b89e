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

// A window whose pictures come from HeldPictures, released when it goes.
struct HeldView
{
    std::atomic<bool> released{false};
    QQuickView view;

    HeldView() { view.engine()->addImageProvider(QStringLiteral("held"), new HeldPictures(&released)); }
    ~HeldView() { released = true; }
};

// The first showing's cap.
void capAt(int milliseconds)
{
    StartUpTimings timings;
    timings.firstPageWaitMs = milliseconds;
    StartUpTimings::setForTesting(timings);
}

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
    capAt(600'000);

    for (const QString &scene : {shown, hidden}) {
        HeldView held;
        held.view.setSource(QUrl::fromLocalFile(scene));
        QCOMPARE(held.view.status(), QQuickView::Ready);
        int runs = 0;
        FirstPageReady::whenReady(&held.view, [&runs] { ++runs; });
        // Never from inside the caller.
        QCOMPARE(runs, 0);
        if (scene == shown) {
            QVERIFY(TestTimeouts::expectQuiet(200, [&runs] { return runs == 0; }));
            held.released = true;
        }
        TRY_COMPARE(runs, 1);
        held.released = true;
        QVERIFY(TestTimeouts::expectQuiet(50, [&runs] { return runs == 1; }));
    }
}

void TestFirstPageReady::aPictureThatNeverComesIsWaitedForUpToTheCap()
{
    capAt(300);
    QTemporaryDir folder;
    const QString scene = folder.filePath(QStringLiteral("Scene.qml"));
    QVERIFY(writeScene(scene, true));
    HeldView held;
    held.view.setSource(QUrl::fromLocalFile(scene));
    int runs = 0;
    QElapsedTimer clock;
    clock.start();
    FirstPageReady::whenReady(&held.view, [&runs] { ++runs; });
    TRY_COMPARE(runs, 1);
    QVERIFY(clock.elapsed() >= 300);
}

// The root may be made after the cap (a start that waits for the keyring): the window waits for
// it, then for nothing more. A root that cannot be made is shown at the cap.
void TestFirstPageReady::aRootMadeAfterTheCapIsWaitedFor()
{
    constexpr int capMs = 200;
    capAt(capMs);
    QTemporaryDir folder;
    const QString scene = folder.filePath(QStringLiteral("Scene.qml"));
    QVERIFY(writeScene(scene, true));
    {
        HeldView held;
        int runs = 0;
        FirstPageReady::whenReady(&held.view, [&runs] { ++runs; });
        QVERIFY(TestTimeouts::expectQuiet(2 * capMs, [&runs] { return runs == 0; }));
        // Made after the cap, its picture still held: shown at once, without waiting for it.
        held.view.setSource(QUrl::fromLocalFile(scene));
        TRY_COMPARE(runs, 1);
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
