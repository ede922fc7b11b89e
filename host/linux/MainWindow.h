#pragma once

#include "MonitorWatch.h"
#include "WindowDestroyWatch.h"
#include "common/HostWindow.h"

#include <QObject>
#include <QQuickView>

#include <functional>
#include <memory>
#include <vector>

// The host's main window: created hidden, it carries the application's scene and is revealed
// when the window manager's request to show it (which comes once the window is placed) has come
// and the scene's first frame is ready, so no empty or unplaced window is ever on screen.
class MainWindow : public QObject, public HostWindow
{
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    // Places the hidden window at the initial origin and size, scaled for the screen's DPI.
    bool open();

    QQuickView *view() const { return _view.get(); }
    bool isRevealed() const { return _revealed; }

    void restoreNormalState() override;
    QSize size() const override;
    QRect geometry() const override;
    void requestFrameMargins(std::function<void(const QMargins &frame)> known) override;
    void resize(const QSize &size) override;
    void moveTo(const QPoint &origin) override;
    void setSizeLimits(const QSize &minimum, const QSize &maximum) override;
    void setSkipTaskbar(bool skip) override;
    void watchMonitor(std::function<void()> changed) override;
    // Shows the window now if the first frame is ready, else as soon as it is; until this is asked
    // for, the window stays hidden.
    void requestShow() override;
    void afterFirstFrame(std::function<void()> run) override;
    void focus() override;
    void raise() override;

signals:
    void revealed();
    void closed();

private:
    // Asks for the window's place and size: set on a hidden window, asked of the manager for a
    // mapped one.
    void requestGeometry(const QRect &wanted);
    void onStatusChanged(QQuickView::Status status);
    void reveal();

    std::unique_ptr<QQuickView> _view;
    WindowDestroyWatch _destroyWatch;
    // Owned by the view's window.
    MonitorWatch *_monitorWatch;
    bool _firstFrameReady = false;
    bool _showRequested = false;
    bool _revealed = false;
    bool _firstFrameSwapped = false;
    std::vector<std::function<void()>> _afterFirstFrame;
};
