#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

struct mpv_handle;
struct mpv_render_context;

// The pictures of one libmpv core drawn into memory (its software render API) on a thread of its
// own: each new picture, at the size last asked for, goes to the handler on that thread. Memory
// pictures are copied to a window by plain copies; drawing them with OpenGL on a machine without
// a GPU would shade every pixel on the processor. The render context must go before its core:
// destroy this first.
class MpvPictureRenderer
{
public:
    using PictureHandler = std::function<void(const QImage &picture)>;

    // Null with the reason when libmpv refuses the context. The core must not have loaded a
    // stream yet: it cannot start video without a render context.
    static std::unique_ptr<MpvPictureRenderer> create(mpv_handle *core, PictureHandler onPicture, QString *error);
    ~MpvPictureRenderer();
    MpvPictureRenderer(const MpvPictureRenderer &) = delete;
    MpvPictureRenderer &operator=(const MpvPictureRenderer &) = delete;

    // Any thread. The current picture is drawn again at the new size.
    void setSize(const QSize &size);
    // New pictures of the decoder so far (not redraws or repeats). Any thread.
    quint64 newPictures() const { return _newPictures; }

private:
    MpvPictureRenderer(mpv_render_context *context, PictureHandler onPicture);
    static void onUpdate(void *self);
    void run();
    // Draws the current picture at that size, or takes it undrawn when the size is empty.
    void render(const QSize &size);
    // An image of that size that no one else holds any more, for the next picture.
    QImage &target(const QSize &size);

    mpv_render_context *_context;
    PictureHandler _onPicture;
    std::atomic<quint64> _newPictures{0};
    // Two images: one may still be shown while the next is drawn.
    QImage _images[2];
    int _next = 0;

    std::mutex _mutex;
    std::condition_variable _wake;
    bool _updatePending = false;
    bool _resized = false;
    bool _quit = false;
    QSize _size;
    std::thread _thread;
};
