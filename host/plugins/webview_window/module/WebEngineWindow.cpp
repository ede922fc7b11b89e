#include "WebEngineWindow.h"

#include "ExactWindowTitle.h"
#include "SignInPage.h"
#include "common/DesktopMonitors.h"
#include "common/WindowPlacement.h"

#include <QCloseEvent>
#include <QCursor>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWindow>

#ifndef _WIN32
#include "FrameExtents.h"
#endif

#include <unistd.h>

class WebEngineWindow::View : public QWebEngineView
{
public:
    std::function<void()> onClose;

    bool hasClosed() const { return _closed; }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        QWebEngineView::closeEvent(event);
        _closed = true;
        if (onClose)
            onClose();
    }

private:
    bool _closed = false;
};

namespace {

// The engine refuses to start as root with its sandbox; run as root, the program turns the
// sandbox off itself (and only then), before the engine first starts.
void allowRootWithoutSandbox()
{
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// The frame the desktop will draw around the window, asked for before the window is shown. A
// busy manager's late answer places the shown window again, with its real frame.
void requestFrame(QWindow *window, std::function<void(const QMargins &frame)> known)
{
#ifdef _WIN32
    // Qt works it out from the window's style.
    known(window->frameMargins());
#else
    FrameExtents::request(window, std::move(known), FrameExtents::LateAnswer::Taken);
#endif
}

// The window with its frame on one monitor: centred on the rectangle given, else as the main
// window first opens.
QRect placed(const QSize &size, const QRect &centreOn, const QMargins &frame)
{
    const WindowPlacement::Placement placement = centreOn.isValid()
        ? WindowPlacement::centredOver(DesktopMonitors::current(), centreOn, frame, size)
        : WindowPlacement::placed(DesktopMonitors::current(), QCursor::pos(), frame, size, QSize(), QSize());
    return placement.geometry;
}
} // namespace

WebEngineWindow::WebEngineWindow() = default;

WebEngineWindow::~WebEngineWindow()
{
    delete _view.data();
}

QWebEngineProfile *WebEngineWindow::profileFor(const Options &options)
{
    if (!_profile) {
        allowRootWithoutSandbox();
        _profile = new QWebEngineProfile(QStringLiteral("veloran-sign-in"), this);
        _profile->setPersistentStoragePath(options.profileFolder);
        _profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
        // The pages and redirects of a sign-in carry the hand-over: they never reach the disk.
        _profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    }
    return _profile;
}

void WebEngineWindow::open(const QUrl &url, const Options &options, Handlers handlers)
{
    close();
    _onClosed = std::move(handlers.closed);
    auto onFailed = std::move(handlers.failed);

    auto *view = new View;
    view->setAttribute(Qt::WA_DeleteOnClose);
    const QList<QSslCertificate> authorities = options.trustedAuthorityFile.isEmpty()
        ? QList<QSslCertificate>()
        : QSslCertificate::fromPath(options.trustedAuthorityFile, QSsl::Pem);
    auto *page = new SignInPage(profileFor(options), std::move(handlers), authorities, options.loadTimeoutMs, view);
    view->setPage(page);
    view->onClose = [this] {
        if (auto handler = std::exchange(_onClosed, nullptr))
            handler();
    };
    // Not from inside the engine's own signal: the page is torn down with the window. A window
    // closed before its failure comes through (a page torn down late, its deadline run out) is
    // not the one open now: its failure closes nothing and is its own run's no more.
    connect(
        page, &SignInPage::loadFailed, this,
        [this, view = QPointer<View>(view), onFailed](const WebViewWindow::Failure &failure) {
            if (!view || view != _view || view->hasClosed())
                return;
            close();
            if (onFailed)
                onFailed(failure);
        },
        Qt::QueuedConnection);
    view->setWindowTitle(options.title);
    const QSize size = options.size.isValid() ? options.size : view->sizeHint();
    _view = view;
    page->start(url);
    // Created before it is shown, so that the window manager maps it with its own title and can
    // say what frame it will draw around it.
    view->winId();
    ExactWindowTitle::apply(view->windowHandle(), options.title);
    // Placed with its frame, so that its title bar and controls are on screen too. A window
    // closed or gone before the frame is known is not shown.
    requestFrame(
        view->windowHandle(), [view = QPointer<View>(view), size, centreOn = options.centreOn](const QMargins &frame) {
            if (!view || view->hasClosed())
                return;
            view->setGeometry(placed(size, centreOn, frame));
            view->show();
        });
}

void WebEngineWindow::close()
{
    if (_view)
        _view->close();
}

bool WebEngineWindow::isOpen() const
{
    // Open from the request on, while the frame is asked for too.
    return _view && !_view->hasClosed();
}

extern "C" Q_DECL_EXPORT WebViewWindow *veloran_create_webview_window()
{
    return new WebEngineWindow;
}
