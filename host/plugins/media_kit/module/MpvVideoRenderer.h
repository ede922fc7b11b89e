#pragma once

#include "platform/VideoRenderer.h"

#include <QString>

#include <functional>
#include <memory>

struct mpv_handle;
struct mpv_render_context;

// The OpenGL render context of one libmpv core. It holds a client handle of its own on the core,
// so that the core outlives the render context even when the player goes first (libmpv requires
// the context to be freed before its core).
class MpvVideoRenderer : public VideoRenderer
{
public:
    // What the player learns of the renderer's end, on the render thread: `releasing` before the
    // render context goes (the core may then fail its video output), `released` after.
    struct Ending
    {
        std::function<void()> releasing;
        std::function<void()> released;
    };

    // Null with the reason when libmpv refuses the context.
    static std::unique_ptr<MpvVideoRenderer> create(
        mpv_handle *core, const OpenGl &openGl, FrameReadyHandler onFrameReady, Ending ending, QString *error);
    ~MpvVideoRenderer() override;

    void render(unsigned framebuffer, int width, int height) override;

private:
    MpvVideoRenderer(mpv_handle *client, FrameReadyHandler onFrameReady);
    static void onUpdate(void *self);

    mpv_handle *_client;
    mpv_render_context *_context = nullptr;
    FrameReadyHandler _onFrameReady;
    Ending _ending;
};
