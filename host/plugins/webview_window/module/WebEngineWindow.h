#pragma once

#include "platform/WebViewWindow.h"

#include <QObject>
#include <QPointer>

class QWebEngineProfile;
class QWebEngineView;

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
    QWebEngineProfile *profileFor(const Options &options);

    QPointer<QWebEngineView> _view;
    QWebEngineProfile *_profile = nullptr;
    std::function<void()> _onClosed;
};
