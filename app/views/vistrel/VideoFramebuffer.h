#pragma once

#include <QSize>
#include <QtGui/qopengl.h>

// An OpenGL framebuffer object with one colour texture, for the player to draw a picture into and
// the view to copy it from. On desktop OpenGL its texels are kept in the window system's byte order
// (BGRA), so that a software renderer copies it to the window as plain memory. Render thread only,
// with the scene's context current (also when it is destroyed).
class VideoFramebuffer
{
public:
    VideoFramebuffer() = default;
    ~VideoFramebuffer();
    VideoFramebuffer(const VideoFramebuffer &) = delete;
    VideoFramebuffer &operator=(const VideoFramebuffer &) = delete;

    // Makes the framebuffer that size (its contents are then undefined). False when the driver
    // cannot draw into it.
    bool resize(const QSize &size);
    QSize size() const { return _size; }
    GLuint id() const { return _framebuffer; }

private:
    void release();

    GLuint _framebuffer = 0;
    GLuint _texture = 0;
    QSize _size;
};
