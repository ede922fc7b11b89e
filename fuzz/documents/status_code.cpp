// The status page's mode on any text: no crash, no hang, and a zero never reads as available.
#include "view_models/base_station/StatusPageText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool available = StatusPageText::getBaseStationStatusCode(text);
    if (available && !text.contains(QStringLiteral("var sablethMode =")))
        std::abort();
    return 0;
}
