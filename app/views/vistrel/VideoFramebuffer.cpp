/*
 * Builds a texture-backed framebuffer in the current context and leaves the caller's bindings as
 * they were. Each resize starts by deleting the previous pair, and a failed one ends the same way,
 * so the size is set only for a framebuffer that passed the completeness check.
 */
#include "views/vistrel/VideoFramebuffer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif

VideoFramebuffer::~VideoFramebuffer()
{
    release();
}

bool VideoFramebuffer::resize(const QSize &size)
{
    release();
    QOpenGLContext *context = QOpenGLContext::currentContext();
    QOpenGLFunctions *gl = context->functions();
    GLint boundTexture = 0;
    GLint boundFramebuffer = 0;
    // Read after release(): deleting a bound object resets its binding to 0, so the restore below
    // cannot bring back a name just deleted.
    gl->glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);

    gl->glGenTextures(1, &_texture);
    gl->glBindTexture(GL_TEXTURE_2D, _texture);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete for sampling.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With an unsized format, the layout of the (absent) source data picks the driver's storage;
    // OpenGL ES knows only RGBA here.
    const GLenum layout = context->isOpenGLES() ? GL_RGBA : GL_BGRA;
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, layout, GL_UNSIGNED_BYTE, nullptr);
    gl->glGenFramebuffers(1, &_framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    const bool complete = gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // Restored before the check of the result, so success and failure both leave the caller's
    // bindings in place.
    gl->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(boundFramebuffer));
    gl->glBindTexture(GL_TEXTURE_2D, GLuint(boundTexture));
    if (!complete) {
        release();
        return false;
    }
    _size = size;
    return true;
}

void VideoFramebuffer::release()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    // Names of 0 are skipped, so this may run on an empty object or twice.
    if (context && _framebuffer)
        context->functions()->glDeleteFramebuffers(1, &_framebuffer);
    if (context && _texture)
        context->functions()->glDeleteTextures(1, &_texture);
    _framebuffer = 0;
    _texture = 0;
    _size = QSize();
}
