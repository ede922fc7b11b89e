// The video player module: libmpv and its decoders, loaded on first use.

#include <QtGlobal>

#include <mpv/client.h>

extern "C" Q_DECL_EXPORT unsigned long veloran_media_api_version()
{
    return mpv_client_api_version();
}
