#include "linux/MainWindow.h"
#include "support/TestTimeouts.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>

// The window is shown only once it is asked to be and its scene is ready. Work the first frame
// does not need waits for that frame, runs on the window's thread, and runs once: at the first
// frame, or at once when that frame is already out.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void runsWorkAfterTheFirstFrameOnce();
    void aSizeTheManagerHasNotGivenIsNotDrawn();
};

namespace {
// A window manager of the test's own on its X server (none runs there): it maps what asks to be
// mapped, and carries out a request to move or resize only when told to, as a manager that holds
// its own move of the window drops the request.
class HeldManager
{
public:
    HeldManager() : _connection(xcb_connect(nullptr, nullptr))
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        _managing = !xcb_request_check(
            _connection, xcb_change_window_attributes_checked(_connection, root, XCB_CW_EVENT_MASK, &mask));
    }
    ~HeldManager() { xcb_disconnect(_connection); }
    HeldManager(const HeldManager &) = delete;
    HeldManager &operator=(const HeldManager &) = delete;

    bool isManaging() const { return _managing; }

    // Handles what has come: maps at once, keeps the last geometry asked for.
    void serve()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(_connection)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_REQUEST) {
                xcb_map_window(_connection, reinterpret_cast<xcb_map_request_event_t *>(event)->window);
            } else if (type == XCB_CONFIGURE_REQUEST) {
                const auto *request = reinterpret_cast<xcb_configure_request_event_t *>(event);
                _asked = {request->window, QRect(request->x, request->y, request->width, request->height)};
            }
            std::free(event);
        }
        xcb_flush(_connection);
    }
    std::optional<QRect> asked() const { return _asked ? std::optional<QRect>(_asked->second) : std::nullopt; }
    // Drops what was asked for until now.
    void drop() { _asked.reset(); }
    // Carries out the last request.
    void grant()
    {
        if (!_asked)
            return;
        const QRect &geometry = _asked->second;
        const uint32_t values[]
            = {uint32_t(geometry.x()), uint32_t(geometry.y()), uint32_t(geometry.width()), uint32_t(geometry.height())};
        xcb_configure_window(_connection, _asked->first,
            XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_flush(_connection);
        _asked.reset();
    }

private:
    xcb_connection_t *_connection;
    bool _managing = false;
    std::optional<std::pair<xcb_window_t, QRect>> _asked;
};

// A scene of one rectangle in the folder; empty when it cannot be written.
QString writeScene(const QTemporaryDir &folder)
{
    const QString scene = folder.filePath(QStringLiteral("Scene.qml"));
    QFile file(scene);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly)
        || file.write("import QtQuick\nRectangle { color: \"teal\" }\n") < 0)
        return {};
    return scene;
}
} // namespace

void TestMainWindow::runsWorkAfterTheFirstFrameOnce()
{
    QTemporaryDir folder;
    const QString scene = writeScene(folder);
    QVERIFY(!scene.isEmpty());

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

void TestMainWindow::aSizeTheManagerHasNotGivenIsNotDrawn()
{
    HeldManager manager;
    QVERIFY2(manager.isManaging(), "another window manager runs on the test's X server");
    QTemporaryDir folder;
    const QString scene = writeScene(folder);
    QVERIFY(!scene.isEmpty());
    MainWindow window;
    QVERIFY(window.open());
    window.view()->setSource(QUrl::fromLocalFile(scene));
    window.resize(QSize(640, 480));
    window.requestShow();
    TRY_VERIFY((manager.serve(), window.view()->isExposed()));
    const QSize shown = window.view()->size();
    manager.drop();

    // Asked for and not given: the scene stays at the size the window has.
    window.resize(QSize(500, 400));
    TRY_VERIFY((manager.serve(), manager.asked().has_value()));
    QCOMPARE(manager.asked()->size(), QSize(500, 400));
    QTest::qWait(200);
    QCOMPARE(window.view()->size(), shown);
    QCOMPARE(window.view()->contentItem()->size(), QSizeF(shown));

    // Given: the scene follows.
    manager.grant();
    TRY_COMPARE(window.view()->size(), QSize(500, 400));
    TRY_COMPARE(window.view()->contentItem()->size(), QSizeF(500, 400));
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
