// A Bluetooth answer: any bytes under any of the character-set rules give a state or a clean
// failure; a state is always trimmed and in lower case.
#include "view_models/base_station/BaseStationDocumentText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const char *type : {"application/json", "text/html", "text/plain; charset=us-ascii"}) {
        const std::optional<QString> text = BaseStationDocumentText::decodeBody(type, body);
        if (!text)
            continue;
        const std::optional<QString> state = BaseStationDocumentText::pairState(*text);
        if (state && (*state != state->trimmed() || *state != state->toLower()))
            std::abort();
    }
    return 0;
}
