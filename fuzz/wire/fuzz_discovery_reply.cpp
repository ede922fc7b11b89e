// Any datagram as an answer to "#WHO[];".
#include "view_models/base_station/DiscoveryReply.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString reply = DiscoveryReply::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    // The model code is read only from replies that pass this check.
    if (!DiscoveryReply::isValid(reply))
        return 0;
    const std::optional<QString> modelCode = DiscoveryReply::modelCode(reply);
    // A valid reply may have no code; one that is present must hold no tab and no outer
    // whitespace.
    if (modelCode && (modelCode->contains(QLatin1Char('\t')) || *modelCode != modelCode->trimmed()))
        std::abort();
    return 0;
}
