#include "WebEngineWindow.h"

#include <QCloseEvent>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {
// Offers every navigation, redirects included, to the handler before it happens.
class GuardedPage : public QWebEnginePage
{
public:
    GuardedPage(QWebEngineProfile *profile, WebViewWindow::NavigationHandler handler, QObject *parent)
        : QWebEnginePage(profile, parent), _handler(std::move(handler))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override { return !_handler || _handler(url); }

private:
    WebViewWindow::NavigationHandler _handler;
};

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
} // namespace

WebEngineWindow::WebEngineWindow() = default;

WebEngineWindow::~WebEngineWindow()
{
    delete _view.data();
}

void WebEngineWindow::open(
    const QUrl &url, const Options &options, NavigationHandler onNavigation, ClosedHandler onClosed)
{
    close();
    if (!_profile) {
        _profile = new QWebEngineProfile(QStringLiteral("veloran-sign-in"), this);
        _profile->setPersistentStoragePath(options.profileFolder);
        _profile->setCachePath(options.profileFolder + QStringLiteral("/cache"));
        _profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    }
    _onClosed = std::move(onClosed);

    auto *view = new ClosingView;
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setPage(new GuardedPage(_profile, std::move(onNavigation), view));
    view->onClose = [this] {
        if (ClosedHandler handler = std::exchange(_onClosed, nullptr))
            handler();
    };
    view->setWindowTitle(options.title);
    if (options.size.isValid())
        view->resize(options.size);
    _view = view;
    view->load(url);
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
