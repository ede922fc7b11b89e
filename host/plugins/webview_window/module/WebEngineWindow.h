#pragma once

#include "platform/WebViewWindow.h"

#include <QObject>
#include <QPointer>

class QWebEngineProfile;

// A top-level window with a Qt WebEngine view on a named persistent profile.
class WebEngineWindow : public QObject, public WebViewWindow
{
    Q_OBJECT

public:
    WebEngineWindow();
    ~WebEngineWindow() override;

    void open(const QUrl &url, const Options &options, Handlers handlers) override;
    void close() override;
    bool isOpen() const override;

private:
    // The web view's window, which says when it closes.
    class View;

    QWebEngineProfile *profileFor(const Options &options);

    QPointer<View> _view;
    QWebEngineProfile *_profile = nullptr;
    std::function<void()> _onClosed;
};
