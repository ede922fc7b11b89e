#include "MainWindow.h"

#include "FrameExtents.h"
#include "TitleBarTheme.h"
#include "X11Desktop.h"
#include "common/WindowGeometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <utility>

MainWindow::MainWindow()
    : _view(std::make_unique<QQuickView>()), _destroyWatch(_view.get()), _monitorWatch(new MonitorWatch(_view.get()))
{
    _view->setTitle(QString::fromLatin1(HostGeometry::windowTitle));
    connect(_view.get(), &QQuickView::statusChanged, this, &MainWindow::onStatusChanged);
    connect(_view.get(), &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible && _revealed)
            emit closed();
    });
    // Swapped on the render thread; the waiting work runs on this one.
    connect(
        _view.get(), &QQuickWindow::frameSwapped, this,
        [this] {
            _firstFrameSwapped = true;
            for (const std::function<void()> &run : std::exchange(_afterFirstFrame, {}))
                run();
        },
        Qt::SingleShotConnection);
    // Destroyed by another client: the program ends as if the window had been closed.
    connect(&_destroyWatch, &WindowDestroyWatch::destroyedFromOutside, this, &MainWindow::closed);
}

MainWindow::~MainWindow() = default;

bool MainWindow::open()
{
    const QScreen *screen
        = QGuiApplication::screenAt(QPoint(HostGeometry::initialOrigin.x, HostGeometry::initialOrigin.y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    // Qt's geometry is already in device-independent pixels; what remains of the DPI is the
    // logical DPI the desktop sets above 96.
    const HostGeometry::Rect rect = HostGeometry::scaledForDpi(
        HostGeometry::initialOrigin, HostGeometry::initialSize, screen->logicalDotsPerInch());
    _view->setGeometry(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    _view->create();
    TitleBarTheme::apply(_view.get());
    return _view->handle() != nullptr;
}

void MainWindow::onStatusChanged(QQuickView::Status status)
{
    // The first scene is complete: Qt Quick draws its first frame as the window is mapped.
    if (status == QQuickView::Ready && !_firstFrameReady) {
        _firstFrameReady = true;
        if (_showRequested)
            reveal();
    }
}

void MainWindow::restoreNormalState()
{
    if (_view->windowStates() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized))
        _view->setWindowStates(Qt::WindowNoState);
}

QSize MainWindow::size() const
{
    return _view->size();
}

QRect MainWindow::geometry() const
{
    return _view->geometry();
}

void MainWindow::watchMonitor(std::function<void()> changed)
{
    _monitorWatch->setHandler(std::move(changed));
}

void MainWindow::requestFrameMargins(std::function<void(const QMargins &frame)> known)
{
    FrameExtents::request(_view.get(), std::move(known));
}

void MainWindow::resize(const QSize &size)
{
    // A move asked for just before is not undone: the window is not there yet.
    requestGeometry(QRect(_monitorWatch->requested().value_or(_view->geometry()).topLeft(), size));
}

void MainWindow::moveTo(const QPoint &origin)
{
    requestGeometry(QRect(origin, _monitorWatch->requested().value_or(_view->geometry()).size()));
}

void MainWindow::requestGeometry(const QRect &wanted)
{
    xcb_connection_t *connection = X11Desktop::connection();
    if (!_view->isVisible() || !connection) {
        // Placed before it is mapped: the manager maps it there.
        _view->setGeometry(wanted);
        _monitorWatch->ownGeometryRequested(_view->geometry());
        return;
    }
    // Asked of the manager only. Qt's own resize would take the new size as the window's at once,
    // and the scene would be drawn at it into a window the manager has not resized (or never
    // resizes: it drops requests while it moves the window itself); the size comes to Qt when the
    // manager has changed it.
    const QRect geometry(
        wanted.topLeft(), wanted.size().expandedTo(_view->minimumSize()).boundedTo(_view->maximumSize()));
    const qreal ratio = _view->devicePixelRatio();
    const uint32_t values[] = {uint32_t(qRound(geometry.x() * ratio)), uint32_t(qRound(geometry.y() * ratio)),
        uint32_t(qRound(geometry.width() * ratio)), uint32_t(qRound(geometry.height() * ratio))};
    xcb_configure_window(connection, xcb_window_t(_view->winId()),
        XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(connection);
    _monitorWatch->ownGeometryRequested(geometry);
}

void MainWindow::setSizeLimits(const QSize &minimum, const QSize &maximum)
{
    const QSize before = _view->size();
    if (minimum.isValid())
        _view->setMinimumSize(minimum);
    if (maximum.isValid())
        _view->setMaximumSize(maximum);
    // Qt brings the window within its new limits itself.
    if (_view->size() != before)
        _monitorWatch->ownGeometryRequested(_view->geometry());
}

void MainWindow::setSkipTaskbar(bool skip)
{
    _view->setFlag(Qt::Tool, skip);
}

void MainWindow::focus()
{
    _view->requestActivate();
}

void MainWindow::raise()
{
    _view->raise();
    _view->requestActivate();
}

void MainWindow::requestShow()
{
    _showRequested = true;
    if (_firstFrameReady)
        reveal();
}

void MainWindow::afterFirstFrame(std::function<void()> run)
{
    if (_firstFrameSwapped)
        run();
    else
        _afterFirstFrame.push_back(std::move(run));
}

void MainWindow::reveal()
{
    _view->showNormal();
    if (!_revealed) {
        _revealed = true;
        emit revealed();
    }
}
