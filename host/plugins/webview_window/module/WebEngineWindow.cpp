#include "WebEngineWindow.h"

#include "ExactWindowTitle.h"
#include "SignInPage.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <unistd.h>

namespace {
class ClosingView : public QWebEngineView
{
public:
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        QWebEngineView::closeEvent(event);
        if (onClose)
            onClose();
    }
};

// The engine refuses to start as root with its sandbox; run as root, the program turns the
// sandbox off itself (and only then), before the engine first starts.
void allowRootWithoutSandbox()
{
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// Centred on the given rectangle, within the screen that holds its centre.
QRect placed(const QSize &size, const QRect &centreOn)
{
    QRect frame(QPoint(), size);
    frame.moveCenter(centreOn.center());
    if (const QScreen *screen = QGuiApplication::screenAt(centreOn.center())) {
        const QRect room = screen->availableGeometry();
        frame.setSize(frame.size().boundedTo(room.size()));
        frame.moveCenter(centreOn.center());
        frame.moveLeft(qBound(room.left(), frame.left(), room.right() - frame.width() + 1));
        frame.moveTop(qBound(room.top(), frame.top(), room.bottom() - frame.height() + 1));
    }
    return frame;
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

    auto *view = new ClosingView;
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
    // Not from inside the engine's own signal: the page is torn down with the window.
    connect(
        page, &SignInPage::loadFailed, this,
        [this, onFailed](const QString &reason) {
            close();
            if (onFailed)
                onFailed(reason);
        },
        Qt::QueuedConnection);
    view->setWindowTitle(options.title);
    const QSize size = options.size.isValid() ? options.size : view->sizeHint();
    if (options.centreOn.isValid())
        view->setGeometry(placed(size, options.centreOn));
    else
        view->resize(size);
    _view = view;
    page->start(url);
    // Created before it is shown, so that the window manager maps it with its own title.
    view->winId();
    ExactWindowTitle::apply(view->windowHandle(), options.title);
    view->show();
}

void WebEngineWindow::close()
{
    if (_view)
        _view->close();
}

bool WebEngineWindow::isOpen() const
{
    return _view && _view->isVisible();
}

extern "C" Q_DECL_EXPORT WebViewWindow *veloran_create_webview_window()
{
    return new WebEngineWindow;
}
