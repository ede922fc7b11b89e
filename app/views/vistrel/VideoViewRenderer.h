#pragma once

#include "platform/VideoRenderer.h"
#include "views/vistrel/VideoFramebuffer.h"

#include <QMatrix4x4>
#include <QSGRenderNode>

#include <memory>
#include <optional>

class VideoView;

// The render-thread side of a VideoView, its node in the scene: keeps a renderer of the bound
// player, has it draw each new picture into a framebuffer of the item's size in pixels (black while
// there is none) and copies that into the scene's target at the item's place. The copy is a
// framebuffer blit rather than a textured quad: a software OpenGL renderer then copies memory
// instead of shading every pixel once more. The view is drawn into its window (not into a layer),
// opaque, and cut to the bounding rectangles of the clips around it.
class VideoViewRenderer : public QSGRenderNode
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

    // While the main thread waits: takes up the view's player and size, and draws a new picture
    // at the next rendering.
    void synchronize(VideoView *view);

    void prepare() override;
    void render(const RenderState *state) override;
    StateFlags changedStates() const override;
    RenderingFlags flags() const override;
    QRectF rect() const override;

private:
    // The rectangle, mapped to the unit square by `toUnit`, in the window's pixels.
    QRect windowArea(const QMatrix4x4 &toUnit, const QRectF &rect) const;
    void drawPicture(const QSize &size);

    std::shared_ptr<Drawing> _drawing;
    VideoFramebuffer _framebuffer;
    QRectF _rect;
    QMatrix4x4 _modelView;
    std::optional<QRectF> _clip;
    // The window's size in pixels: the scene is drawn into the window.
    QSize _targetSize;
    bool _drawPending = true;
};
