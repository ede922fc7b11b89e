// The video player module: libmpv and its decoders, loaded with the first player.

#include "MpvPlayer.h"

#include <QtGlobal>

#include <mpv/client.h>

extern "C" Q_DECL_EXPORT unsigned long veloran_media_api_version()
{
    return mpv_client_api_version();
}

// A new player owned by the caller, or null with the reason.
extern "C" Q_DECL_EXPORT MediaPlayer *veloran_media_create_player(QString *error)
{
    return MpvPlayer::create(error).release();
}
