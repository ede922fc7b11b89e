/*
 * Draws the video of a libmpv core into a framebuffer the caller names. create() takes a client
 * handle of its own on the core and builds the render context on it; libmpv then signals through
 * onUpdate(), which passes the word to the frame handler, and render() does the drawing when the
 * owner calls it. The destructor takes the context down before the handle, with the ending
 * callbacks around both.
 */
#include "MpvVideoRenderer.h"

#include <mpv/client.h>
#include <mpv/render_gl.h>

std::unique_ptr<MpvVideoRenderer> MpvVideoRenderer::create(
    mpv_handle *core, const OpenGl &openGl, FrameReadyHandler onFrameReady, Ending ending, QString *error)
{
    mpv_handle *client = mpv_create_client(core, "video-output");
    if (!client) {
        if (error)
            *error = QStringLiteral("the player is shutting down");
        return nullptr;
    }
    // The renderer owns the client handle from here on, so a failure below gives it back through
    // the destructor.
    std::unique_ptr<MpvVideoRenderer> renderer(new MpvVideoRenderer(client, std::move(onFrameReady)));

    mpv_opengl_init_params glParams{openGl.getProcAddress, openGl.context};
    char apiType[] = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, apiType},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glParams},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    const int result = mpv_render_context_create(&renderer->_context, client, params);
    if (result < 0) {
        // A null context makes the destructor skip the context's teardown and only destroy the
        // client handle.
        renderer->_context = nullptr;
        if (error)
            *error = QStringLiteral("no OpenGL video output: %1").arg(QString::fromUtf8(mpv_error_string(result)));
        return nullptr;
    }
    mpv_render_context_set_update_callback(renderer->_context, &MpvVideoRenderer::onUpdate, renderer.get());
    // Set last, so that a failed create() calls neither ending callback.
    renderer->_ending = std::move(ending);
    return renderer;
}

MpvVideoRenderer::MpvVideoRenderer(mpv_handle *client, FrameReadyHandler onFrameReady)
    : _client(client), _onFrameReady(std::move(onFrameReady))
{
}

MpvVideoRenderer::~MpvVideoRenderer()
{
    if (_context) {
        if (_ending.releasing)
            _ending.releasing();
        // The callback is cleared under libmpv's lock: none runs once this returns.
        mpv_render_context_set_update_callback(_context, nullptr, nullptr);
        mpv_render_context_free(_context);
    }
    // The last handle takes the core with it.
    mpv_destroy(_client);
    if (_ending.released)
        _ending.released();
}

void MpvVideoRenderer::render(unsigned framebuffer, int width, int height)
{
    // libmpv expects this call after its update callback; the returned flags are ignored, as a
    // frame is drawn either way.
    mpv_render_context_update(_context);
    mpv_opengl_fbo target{int(framebuffer), width, height, 0};
    int flipY = 0;
    // The scene's render thread never waits for a frame's display time.
    int blockForTargetTime = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &blockForTargetTime},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(_context, params);
}

// Runs on whatever thread libmpv signals from, where its API must not be called: the handler may
// only schedule a render().
void MpvVideoRenderer::onUpdate(void *self)
{
    auto *renderer = static_cast<MpvVideoRenderer *>(self);
    if (renderer->_onFrameReady)
        renderer->_onFrameReady();
}
