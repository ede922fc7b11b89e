#include "MainWindow.h"

#include "FrameExtents.h"
#include "TitleBarTheme.h"
#include "common/WindowGeometry.h"

#include <QGuiApplication>
#include <QScreen>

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
    _view->resize(size);
    _monitorWatch->ownGeometryRequested();
}

void MainWindow::moveTo(const QPoint &origin)
{
    _view->setPosition(origin);
    _monitorWatch->ownGeometryRequested();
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
        _monitorWatch->ownGeometryRequested();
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
