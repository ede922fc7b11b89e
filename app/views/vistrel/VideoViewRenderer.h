#pragma once

#include <QQuickFramebufferObject>
#include <QSize>

#include <memory>

class VideoRenderer;

// The render-thread side of a VideoView: keeps a renderer of the bound player and draws its
// picture into the item's framebuffer object, or black while there is none.
class VideoViewRenderer : public QQuickFramebufferObject::Renderer
{
public:
    VideoViewRenderer();
    ~VideoViewRenderer() override;

protected:
    void synchronize(QQuickFramebufferObject *item) override;
    void render() override;
    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;

private:
    std::unique_ptr<VideoRenderer> _video;
    // The player the renderer belongs to (0: none).
    quint64 _playerSerial = 0;
    QSize _size;
};
