#pragma once

#include <functional>

// Draws a player's current picture into an OpenGL framebuffer of the scene. It lives on the
// scene's render thread: create it, render with it and destroy it there, with the scene's OpenGL
// context current.
class VideoRenderer
{
public:
    struct OpenGl
    {
        // Looks up an OpenGL function of `context`.
        void *(*getProcAddress)(void *context, const char *name) = nullptr;
        void *context = nullptr;
    };
    // Called on any thread when a new picture waits; it may only schedule a redraw.
    using FrameReadyHandler = std::function<void()>;

    virtual ~VideoRenderer() = default;

    // Draws the picture scaled into the framebuffer object of the given size in pixels.
    virtual void render(unsigned framebuffer, int width, int height) = 0;
};
