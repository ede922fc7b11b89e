// Any body as the campus server's status document, through the XML-to-JSON conversion.
#include "utilities/XmlToJson.h"
#include "view_models/base_station/CampusStatusDocument.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString document = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QJsonObject> json = XmlToJson::convert(document);
    // The root element is the one key of the top object.
    if (json && json->size() != 1)
        std::abort();
    const std::optional<bool> up = CampusStatusDocument::getDravikStatusCode(document);
    if (up && !json)
        std::abort();
    return 0;
}
