// The events repair on any text: no missing comma is left behind, and nothing else changes.
#include "view_models/base_station/BaseStationDocumentText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString fixed = BaseStationDocumentText::fixJson(text);
    static const QString missing = QStringLiteral("]\"subPaths\"");
    if (fixed.contains(missing))
        std::abort();
    QString undone = fixed;
    undone.replace(QStringLiteral("], \"subPaths\""), missing);
    QString original = text;
    original.replace(QStringLiteral("], \"subPaths\""), missing);
    if (undone != original)
        std::abort();
    return 0;
}
