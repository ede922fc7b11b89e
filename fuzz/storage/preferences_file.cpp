// The preferences file's reader on any text: it takes what QJsonDocument takes and nothing else,
// and the members and values it finds in place are the ones QJsonDocument reads.
#include "utilities/JsonText.h"
#include "utilities/PreferencesFile.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    const bool qtReads = error.error == QJsonParseError::NoError && document.isObject();
    const std::optional<QList<PreferencesFile::Member>> members = PreferencesFile::members(text);
    if (members.has_value() != qtReads)
        std::abort();
    if (!members)
        return 0;
    const QJsonObject object = document.object();
    if (members->size() != object.size())
        std::abort();
    for (const PreferencesFile::Member &member : *members) {
        if (!object.contains(member.key))
            std::abort();
        const QJsonObject entry = object.value(member.key).toObject();
        if (member.type != entry.value(QLatin1String("type")).toString())
            std::abort();
        if (member.value.size == 0)
            continue;
        const QByteArrayView valueText = member.value.in(text);
        const QJsonValue value = JsonText::decodeValue(valueText);
        const QJsonValue expected = entry.value(QLatin1String("value"));
        if (!value.isUndefined() && value != expected)
            std::abort();
        PreferencesFile::isEntry(member.type, valueText);
    }
    return 0;
}
