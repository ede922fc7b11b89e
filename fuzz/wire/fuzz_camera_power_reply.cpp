// Any datagram as the camera's answer to the power inquiry.
#include "view_models/base_station/CameraPowerInquiry.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray reply(reinterpret_cast<const char *>(data), qsizetype(size));
    // Whatever the camera sends, "on" needs its VISCA reply marker first.
    if (CameraPowerInquiry::isCameraOn(reply) && quint8(reply.at(0)) != 0x90)
        std::abort();
    return 0;
}
