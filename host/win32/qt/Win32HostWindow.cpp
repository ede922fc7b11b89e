// Windows build with Qt only.
#ifdef _WIN32

#include "Win32HostWindow.h"

#include <utility>

Win32HostWindow::Win32HostWindow(std::function<HWND()> embeddedWindow) : _embeddedWindow(std::move(embeddedWindow)) { }

HWND Win32HostWindow::topLevel() const
{
    const HWND embedded = _embeddedWindow();
    return embedded ? GetAncestor(embedded, GA_ROOT) : nullptr;
}

double Win32HostWindow::scale() const
{
    const UINT dpi = GetDpiForWindow(topLevel());
    return dpi ? dpi / 96.0 : 1.0;
}

void Win32HostWindow::restoreNormalState()
{
    const HWND window = topLevel();
    if (IsZoomed(window) || IsIconic(window)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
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
    return QSize(int((frame.right - frame.left) / scale()), int((frame.bottom - frame.top) / scale()));
}

void Win32HostWindow::requestFrameMargins(std::function<void(const QMargins &frame)> known)
{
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
    if (minimum.isValid())
        _minimum = minimum;
    if (maximum.isValid())
        _maximum = maximum;
}

void Win32HostWindow::setSkipTaskbar(bool skip)
{
    const HWND window = topLevel();
    LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    style = skip ? (style | WS_EX_TOOLWINDOW) & ~LONG_PTR(WS_EX_APPWINDOW) : style & ~LONG_PTR(WS_EX_TOOLWINDOW);
    SetWindowLongPtrW(window, GWL_EXSTYLE, style);
}

void Win32HostWindow::requestShow()
{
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
    if (std::exchange(_showRequested, false))
        ShowWindow(topLevel(), SW_SHOWNORMAL);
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
    if (message != WM_GETMINMAXINFO || (!_minimum.isValid() && !_maximum.isValid()))
        return std::nullopt;
    const UINT dpi = GetDpiForWindow(window);
    const double factor = dpi ? dpi / 96.0 : 1.0;
    auto *limits = reinterpret_cast<MINMAXINFO *>(lparam);
    if (_minimum.isValid())
        limits->ptMinTrackSize = POINT{LONG(_minimum.width() * factor), LONG(_minimum.height() * factor)};
    if (_maximum.isValid())
        limits->ptMaxTrackSize = POINT{LONG(_maximum.width() * factor), LONG(_maximum.height() * factor)};
    return 0;
}

#endif // _WIN32
