// The preferences file's reader on any text. Where QJsonDocument reads the text, the reader reads
// it whole and finds the members and values QJsonDocument reads; where it does not, the reader
// never calls the text whole, and every member it still takes is one QJsonDocument reads on its
// own, with the same type and value.
#include "utilities/JsonText.h"
#include "utilities/PreferencesFile.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

namespace {
// Each member of an object as QJsonDocument reads it, or nothing when it does not read one.
// Taken by iterating: QJsonObject's own look-up misses keys that hold a NUL.
std::optional<QHash<QString, QJsonObject>> qtMembers(const QByteArray &text, qsizetype *count)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    QHash<QString, QJsonObject> entries;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        entries.insert(it.key(), it.value().toObject());
    *count = object.size();
    return entries;
}

// A member as the reader found it against the same member as QJsonDocument reads it.
void compare(const QByteArray &text, const PreferencesFile::Member &member, const QJsonObject &entry)
{
    QJsonValue type;
    QJsonValue expected(QJsonValue::Undefined);
    for (auto field = entry.begin(); field != entry.end(); ++field) {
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
        return;
    }
    const QByteArrayView valueText = member.value.in(text);
    const QJsonValue value = JsonText::decodeValue(valueText);
    if (!value.isUndefined() && value != expected)
        std::abort();
    PreferencesFile::isEntry(member.type, valueText);
    // A string is measured as it decodes, but where QJsonDocument's own quirks (a byte-order
    // mark at its start, a backslash before a byte of a longer sequence) make it differ.
    if (value.isString() && !valueText.startsWith("\"\xEF\xBB\xBF")) {
        bool quirk = false;
        for (qsizetype i = 1; i + 1 < valueText.size(); ++i) {
            if (valueText.at(i) == '\\')
                quirk = quirk || uchar(valueText.at(++i)) >= 0x80;
        }
        const JsonText::StringShape shape = JsonText::stringShape(valueText);
        const QString decoded = value.toString();
        if (!quirk && (shape.length != decoded.size() || shape.holdsNul != decoded.contains(QChar(0))))
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    qsizetype qtCount = 0;
    const std::optional<QHash<QString, QJsonObject>> entries = qtMembers(text, &qtCount);
    const std::optional<PreferencesFile::Contents> read = PreferencesFile::read(text);
    if (!entries) {
        if (read && read->whole)
            std::abort();
        if (!read)
            return 0;
        // What is kept of a damaged text reads on its own.
        for (const PreferencesFile::Member &member : read->members) {
            qsizetype count = 0;
            const QByteArray alone = "{\"k\": " + member.text.in(text).toByteArray() + "}";
            const std::optional<QHash<QString, QJsonObject>> own = qtMembers(alone, &count);
            if (!own)
                std::abort();
            compare(text, member, own->value(QStringLiteral("k")));
        }
        return 0;
    }
    if (!read || !read->whole || !read->leftOut.isEmpty() || read->trailing.size != 0)
        std::abort();
    // Two keys that QJsonDocument keeps apart but gives as one text (a byte-order mark at the
    // start of one, which its conversion drops): nothing to compare against.
    if (entries->size() != qtCount)
        return 0;
    if (read->members.size() != entries->size())
        std::abort();
    for (const PreferencesFile::Member &member : read->members) {
        const auto entry = entries->constFind(member.key);
        if (entry == entries->cend())
            std::abort();
        compare(text, member, *entry);
    }
    return 0;
}
