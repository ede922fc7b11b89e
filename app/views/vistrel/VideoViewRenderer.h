#pragma once

#include "platform/VideoRenderer.h"

#include <QQuickFramebufferObject>
#include <QSize>

#include <memory>

// The render-thread side of a VideoView: keeps a renderer of the bound player and draws its
// picture into the item's framebuffer object, or black while there is none.
class VideoViewRenderer : public QQuickFramebufferObject::Renderer
{
public:
    // The player's renderer, shared with the view so that a render job can release it while the
    // view is hidden (hidden items are not synchronised, and the player draws into one view only).
    // Touched on the render thread only.
    struct Drawing
    {
        std::unique_ptr<VideoRenderer> video;
        // The player the renderer belongs to (0: none).
        quint64 playerSerial = 0;
        bool failureLogged = false;

        void release();
    };

    explicit VideoViewRenderer(std::shared_ptr<Drawing> drawing);
    ~VideoViewRenderer() override;

protected:
    void synchronize(QQuickFramebufferObject *item) override;
    void render() override;
    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;

private:
    std::shared_ptr<Drawing> _drawing;
    QSize _size;
};
