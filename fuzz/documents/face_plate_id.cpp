// The about page's faceplate id on any text: -1, or a non-negative id from a FaceplateID line.
#include "view_models/base_station/StatusPageText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const int id = StatusPageText::extractFacePlateID(text);
    if (id < -1 || (id >= 0 && !text.contains(QStringLiteral("var FaceplateID = "))))
        std::abort();
    return 0;
}
