// A document from the network: it reads or fails cleanly, and what it reads writes back (compact
// and indented) into text that reads as the same record.
#include VELORAN_FUZZ_RECORD_HEADER
#include "model_Class/JsonNodeParser.h"

#include <cstdlib>

namespace {
using Record = VELORAN_FUZZ_RECORD;

Record readBack(const QByteArray &text)
{
    const std::optional<JsonNode> node = JsonNodeParser::parse(QString::fromUtf8(text));
    if (!node)
        std::abort();
    const std::optional<Record> record = Record::fromJson(*node);
    if (!record)
        std::abort();
    return *record;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<JsonNode> node = JsonNodeParser::parse(text);
    if (!node)
        return 0;
    QString error;
    const std::optional<Record> record = Record::fromJson(*node, &error);
    if (!record)
        return 0;
    const JsonNode written = record->toJson();
    if (!(readBack(written.toCompactJson()) == *record) || !(readBack(written.toIndentedJson()) == *record))
        std::abort();
    return 0;
}
