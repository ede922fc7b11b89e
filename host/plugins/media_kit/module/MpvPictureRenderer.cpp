#include "MpvPictureRenderer.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <new>
#include <utility>

namespace {
// libmpv's fast paths want rows and the first pixel on 64-byte boundaries.
constexpr qsizetype alignment = 64;

QImage alignedImage(const QSize &size)
{
    const qsizetype stride = (qsizetype(size.width()) * 4 + alignment - 1) / alignment * alignment;
    void *pixels = ::operator new(size_t(stride) * size_t(size.height()), std::align_val_t(alignment), std::nothrow);
    if (!pixels)
        return {};
    return QImage(
        static_cast<uchar *>(pixels), size.width(), size.height(), stride, QImage::Format_RGB32,
        [](void *data) { ::operator delete(data, std::align_val_t(alignment)); }, pixels);
}
} // namespace

std::unique_ptr<MpvPictureRenderer> MpvPictureRenderer::create(
    mpv_handle *core, PictureHandler onPicture, QString *error)
{
    char apiType[] = MPV_RENDER_API_TYPE_SW;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, apiType},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context *context = nullptr;
    const int result = mpv_render_context_create(&context, core, params);
    if (result < 0) {
        if (error)
            *error = QStringLiteral("no video output: %1").arg(QString::fromUtf8(mpv_error_string(result)));
        return nullptr;
    }
    return std::unique_ptr<MpvPictureRenderer>(new MpvPictureRenderer(context, std::move(onPicture)));
}

MpvPictureRenderer::MpvPictureRenderer(mpv_render_context *context, PictureHandler onPicture)
    : _context(context), _onPicture(std::move(onPicture))
{
    // The core waits for each picture to be taken: the thread runs from the start.
    _thread = std::thread([this] { run(); });
    mpv_render_context_set_update_callback(_context, &MpvPictureRenderer::onUpdate, this);
}

MpvPictureRenderer::~MpvPictureRenderer()
{
    // The drawing thread ends first: libmpv takes one render call at a time. An update arriving
    // meanwhile only wakes a thread that is gone; none arrives once the callback is cleared.
    {
        std::lock_guard lock(_mutex);
        _quit = true;
    }
    _wake.notify_one();
    _thread.join();
    mpv_render_context_set_update_callback(_context, nullptr, nullptr);
    mpv_render_context_free(_context);
}

void MpvPictureRenderer::setSize(const QSize &size)
{
    {
        std::lock_guard lock(_mutex);
        if (size == _size)
            return;
        _size = size;
        _resized = true;
    }
    _wake.notify_one();
}

void MpvPictureRenderer::onUpdate(void *self)
{
    // On a thread of libmpv's: no call into libmpv here, only the wake-up.
    auto *renderer = static_cast<MpvPictureRenderer *>(self);
    {
        std::lock_guard lock(renderer->_mutex);
        renderer->_updatePending = true;
    }
    renderer->_wake.notify_one();
}

void MpvPictureRenderer::run()
{
    for (;;) {
        QSize size;
        bool resized = false;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _quit || _updatePending || _resized; });
            if (_quit)
                return;
            _updatePending = false;
            resized = std::exchange(_resized, false);
            size = _size;
        }
        const bool newFrame = mpv_render_context_update(_context) & MPV_RENDER_UPDATE_FRAME;
        if (newFrame) {
            mpv_render_frame_info info{};
            mpv_render_param query{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &info};
            // A redraw or a repeat shows an old picture again: only the decoder's new ones count,
            // so that a stream that stands still is seen as such.
            if (mpv_render_context_get_info(_context, query) >= 0 && (info.flags & MPV_RENDER_FRAME_INFO_PRESENT)
                && !(info.flags & (MPV_RENDER_FRAME_INFO_REDRAW | MPV_RENDER_FRAME_INFO_REPEAT)))
                ++_newPictures;
        }
        // A new size draws the current picture again (a paused stream brings no new one).
        if (newFrame || (resized && !size.isEmpty()))
            render(size);
    }
}

void MpvPictureRenderer::render(const QSize &size)
{
    if (size.isEmpty()) {
        // Taken, so that the core goes on, but not drawn: nobody shows it.
        int skip = 1;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_SKIP_RENDERING, &skip},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        mpv_render_context_render(_context, params);
        return;
    }
    QImage &image = target(size);
    if (image.isNull())
        return;
    int pixelSize[2] = {size.width(), size.height()};
    size_t stride = size_t(image.bytesPerLine());
    // QImage::Format_RGB32 in memory: B, G, R, unused on a little-endian machine.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    char format[] = "bgr0";
#else
    char format[] = "0rgb";
#endif
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, pixelSize},
        {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, image.bits()},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_render(_context, params) < 0)
        return;
    if (_onPicture)
        _onPicture(image);
}

QImage &MpvPictureRenderer::target(const QSize &size)
{
    // The two take turns: the other one holds the picture shown now. One still held elsewhere
    // is left to its holder.
    QImage &image = _images[_next];
    _next ^= 1;
    if (image.size() != size || !image.isDetached())
        image = alignedImage(size);
    return image;
}
