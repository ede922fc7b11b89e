// Windows build with Qt only.
#ifdef _WIN32

#include "Win32HostWindow.h"

#include <QTimer>

#include <utility>

// Keeps a function rather than a handle: the view's native window is created on demand, so it is
// asked for at each use.
Win32HostWindow::Win32HostWindow(std::function<HWND()> embeddedWindow) : _embeddedWindow(std::move(embeddedWindow)) { }

HWND Win32HostWindow::topLevel() const
{
    const HWND embedded = _embeddedWindow();
    // Once the view is embedded, its root is the host's main window. Before that, the root is the
    // view's own window.
    return embedded ? GetAncestor(embedded, GA_ROOT) : nullptr;
}

double Win32HostWindow::scale() const
{
    const UINT dpi = GetDpiForWindow(topLevel());
    // 96 DPI is a scale of 1, so 144 gives 1.5. A null window yields a DPI of 0 and falls back to
    // 1.
    return dpi ? dpi / 96.0 : 1.0;
}

void Win32HostWindow::restoreNormalState()
{
    const HWND window = topLevel();
    if (IsZoomed(window) || IsIconic(window)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        // The current placement is read first, so that writing it back keeps the normal rectangle
        // and changes only the show state.
        GetWindowPlacement(window, &placement);
        // Keeps a hidden window hidden.
        placement.showCmd = IsWindowVisible(window) ? SW_SHOWNORMAL : SW_HIDE;
        SetWindowPlacement(window, &placement);
    }
}

QSize Win32HostWindow::size() const
{
    RECT frame{};
    GetWindowRect(topLevel(), &frame);
    // Converts physical to logical pixels and drops the fraction: 1000 pixels at a scale of 1.5
    // become 666. The frame and title bar are included.
    return QSize(int((frame.right - frame.left) / scale()), int((frame.bottom - frame.top) / scale()));
}

QRect Win32HostWindow::geometry() const
{
    RECT frame{};
    GetWindowRect(topLevel(), &frame);
    const double factor = scale();
    return QRect(int(frame.left / factor), int(frame.top / factor), int((frame.right - frame.left) / factor),
        int((frame.bottom - frame.top) / factor));
}

void Win32HostWindow::requestFrameMargins(std::function<void(const QMargins &frame)> known)
{
    // Answers at once with empty margins, since the sizes used here already include the frame.
    known(QMargins());
}

void Win32HostWindow::resize(const QSize &size)
{
    SetWindowPos(topLevel(), nullptr, 0, 0, int(size.width() * scale()), int(size.height() * scale()),
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32HostWindow::moveTo(const QPoint &origin)
{
    SetWindowPos(topLevel(), nullptr, int(origin.x() * scale()), int(origin.y() * scale()), 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32HostWindow::setSizeLimits(const QSize &minimum, const QSize &maximum)
{
    // An invalid size leaves the earlier limit in place. The limits are applied at the next
    // WM_GETMINMAXINFO, not here.
    if (minimum.isValid())
        _minimum = minimum;
    if (maximum.isValid())
        _maximum = maximum;
}

void Win32HostWindow::setSkipTaskbar(bool skip)
{
    const HWND window = topLevel();
    LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    // WS_EX_APPWINDOW has to go too, because it forces a taskbar button.
    style = skip ? (style | WS_EX_TOOLWINDOW) & ~LONG_PTR(WS_EX_APPWINDOW) : style & ~LONG_PTR(WS_EX_TOOLWINDOW);
    SetWindowLongPtrW(window, GWL_EXSTYLE, style);
}

void Win32HostWindow::watchMonitor(std::function<void()> changed)
{
    _monitorChanged = std::move(changed);
    const HWND window = topLevel();
    // Records the starting monitor and work area, so that the callback reports only later changes.
    _monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(_monitor, &info))
        _workArea = info.rcWork;
}

void Win32HostWindow::checkMonitor(HWND window)
{
    // A maximized or minimized window is ignored without updating the recorded state, so a change
    // made meanwhile is still noticed after the restore.
    if (!_monitorChanged || _monitorCheckPending || IsZoomed(window) || IsIconic(window))
        return;
    const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        return;
    // The work area is compared as well, because moving the taskbar changes it while the monitor
    // stays the same.
    if (monitor == _monitor && EqualRect(&info.rcWork, &_workArea))
        return;
    _monitor = monitor;
    _workArea = info.rcWork;
    // Not from inside the window procedure: the watch may move and resize the window.
    _monitorCheckPending = true;
    QTimer::singleShot(0, [this] {
        // Cleared before the callback, so that a move made by the callback can be checked again.
        // Until then, further messages do not queue a second call.
        _monitorCheckPending = false;
        if (_monitorChanged)
            _monitorChanged();
    });
}

void Win32HostWindow::requestShow()
{
    // A request made before the first frame is only remembered, and setFirstFrameDrawn carries it
    // out, so the window does not appear empty.
    if (_firstFrameDrawn)
        ShowWindow(topLevel(), SW_SHOWNORMAL);
    else
        _showRequested = true;
}

void Win32HostWindow::afterFirstFrame(std::function<void()> run)
{
    if (_firstFrameDrawn)
        run();
    else
        _afterFirstFrame.push_back(std::move(run));
}

void Win32HostWindow::setFirstFrameDrawn()
{
    _firstFrameDrawn = true;
    // The engine may report the first frame more than once, so the request is cleared as it is
    // read and the window is shown for it only once.
    if (std::exchange(_showRequested, false))
        ShowWindow(topLevel(), SW_SHOWNORMAL);
    // The list is emptied before its functions run, so each runs once. One that calls
    // afterFirstFrame again is run immediately, because the flag is already set.
    for (const std::function<void()> &run : std::exchange(_afterFirstFrame, {}))
        run();
}

void Win32HostWindow::focus()
{
    SetForegroundWindow(topLevel());
    if (const HWND embedded = _embeddedWindow())
        SetFocus(embedded);
}

void Win32HostWindow::raise()
{
    const HWND window = topLevel();
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window);
}

std::optional<LRESULT> Win32HostWindow::handleTopLevelMessage(HWND window, UINT message, WPARAM, LPARAM lparam)
{
    // A move or a restore, a change of the displays or of the taskbar's place: seen, then left to
    // the default handling.
    if (message == WM_WINDOWPOSCHANGED || message == WM_DISPLAYCHANGE || message == WM_SETTINGCHANGE)
        checkMonitor(window);
    // An empty result passes the message on to the normal handling, while 0 ends it here.
    if (message != WM_GETMINMAXINFO || (!_minimum.isValid() && !_maximum.isValid()))
        return std::nullopt;
    const UINT dpi = GetDpiForWindow(window);
    const double factor = dpi ? dpi / 96.0 : 1.0;
    auto *limits = reinterpret_cast<MINMAXINFO *>(lparam);
    // Windows expects physical pixels: a minimum width of 400 at 144 DPI becomes 600. A limit that
    // is not set keeps the system's value.
    if (_minimum.isValid())
        limits->ptMinTrackSize = POINT{LONG(_minimum.width() * factor), LONG(_minimum.height() * factor)};
    if (_maximum.isValid())
        limits->ptMaxTrackSize = POINT{LONG(_maximum.width() * factor), LONG(_maximum.height() * factor)};
    return 0;
}

#endif // _WIN32
