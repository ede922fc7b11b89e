// The preferences file's reader on any text: it takes what QJsonDocument takes and nothing else,
// and the members and values it finds in place are the ones QJsonDocument reads.
#include "utilities/JsonText.h"
#include "utilities/PreferencesFile.h"

#include <QHash>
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
    // Taken by iterating: QJsonObject's own look-up misses keys that hold a NUL.
    QHash<QString, QJsonObject> entries;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        entries.insert(it.key(), it.value().toObject());
    // Two keys that QJsonDocument keeps apart but gives as one text (a byte-order mark at the
    // start of one, which its conversion drops): nothing to compare against.
    if (entries.size() != object.size())
        return 0;
    if (members->size() != entries.size())
        std::abort();
    for (const PreferencesFile::Member &member : *members) {
        const auto entry = entries.constFind(member.key);
        if (entry == entries.cend())
            std::abort();
        QJsonValue type;
        QJsonValue expected(QJsonValue::Undefined);
        for (auto field = entry->begin(); field != entry->end(); ++field) {
            if (field.key() == QLatin1String("type"))
                type = field.value();
            else if (field.key() == QLatin1String("value"))
                expected = field.value();
        }
        if (member.type != type.toString())
            std::abort();
        if (member.value.size == 0) {
            if (!expected.isUndefined())
                std::abort();
            continue;
        }
        const QByteArrayView valueText = member.value.in(text);
        const QJsonValue value = JsonText::decodeValue(valueText);
        if (!value.isUndefined() && value != expected)
            std::abort();
        PreferencesFile::isEntry(member.type, valueText);
    }
    return 0;
}
