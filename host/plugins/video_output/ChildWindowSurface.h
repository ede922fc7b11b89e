#pragma once

#include "platform/VideoSurface.h"

#include <QBackingStore>
#include <QImage>
#include <QPointer>
#include <QWindow>

#include <memory>

// A video surface as a child window of the main window, painted from memory: a new picture is
// copied into its backing store and flushed to the window system for its own area only, while the
// main window's scene draws nothing. It takes no input (the scene below gets the pointer and the
// wheel) and never the focus.
class ChildWindowSurface : public VideoSurface
{
public:
    explicit ChildWindowSurface(QWindow *parent);
    ~ChildWindowSurface() override;

    void setArea(const QRect &pixels) override;
    void setVisible(bool visible) override;
    void present(const QImage &picture, const QPoint &origin) override;

private:
    class PictureWindow;
    // Owned here, but a child of the main window too: it goes with the main window if that goes
    // first.
    QPointer<PictureWindow> _window;
};
