#include "utilities/PreferencesFile.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {
// A value as QJsonDocument writes it: the one element of a compact array, brackets taken off.
QByteArray jsonText(const QJsonValue &value)
{
    QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return text.sliced(1, text.size() - 2);
}

// Where the JSON value that starts at `at` ends; the text is known to be valid JSON.
qsizetype valueEnd(const QByteArray &text, qsizetype at)
{
    int depth = 0;
    bool inString = false;
    for (qsizetype i = at; i < text.size(); ++i) {
        const char c = text.at(i);
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            if (!inString && depth == 0)
                return i + 1;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '{':
        case '[':
            ++depth;
            break;
        case '}':
        case ']':
            if (--depth == 0)
                return i + 1;
            if (depth < 0)
                return i;
            break;
        case ',':
            if (depth == 0)
                return i;
            break;
        default:
            break;
        }
    }
    return text.size();
}

qsizetype skipSpace(const QByteArray &text, qsizetype at)
{
    while (
        at < text.size() && (text.at(at) == ' ' || text.at(at) == '\n' || text.at(at) == '\r' || text.at(at) == '\t'))
        ++at;
    return at;
}
} // namespace

bool PreferencesFile::isEntry(const QString &type, const QJsonValue &value)
{
    if (type == QLatin1String("string") || type == QLatin1String("protected"))
        return value.isString();
    if (type == QLatin1String("bool"))
        return value.isBool();
    if (type == QLatin1String("int"))
        return value.isDouble() && std::trunc(value.toDouble()) == value.toDouble();
    if (type == QLatin1String("double"))
        return value.isDouble();
    return false;
}

std::optional<QJsonObject> PreferencesFile::read(const QByteArray &contents)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(contents, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    for (const QJsonValue &item : root) {
        const QJsonObject entry = item.toObject();
        if (!isEntry(entry.value(QLatin1String("type")).toString(), entry.value(QLatin1String("value"))))
            return std::nullopt;
    }
    return root;
}

QHash<QString, QByteArray> PreferencesFile::entryTexts(const QByteArray &contents)
{
    QHash<QString, QByteArray> entries;
    qsizetype at = skipSpace(contents, 0) + 1; // past the opening brace
    for (;;) {
        at = skipSpace(contents, at);
        if (at >= contents.size() || contents.at(at) != '"')
            break;
        const qsizetype keyEnd = valueEnd(contents, at);
        // The key as JSON decodes it, escapes and all.
        const QString key
            = QJsonDocument::fromJson("[" + contents.mid(at, keyEnd - at) + "]").array().first().toString();
        at = skipSpace(contents, skipSpace(contents, keyEnd) + 1); // past the colon
        const qsizetype end = valueEnd(contents, at);
        if (entries.contains(key))
            return {};
        const QByteArray keyText = jsonText(key);
        QByteArray text;
        text.reserve(4 + keyText.size() + 2 + (end - at));
        text += "    ";
        text += keyText;
        text += ": ";
        text += QByteArrayView(contents).sliced(at, end - at);
        entries.insert(key, text);
        at = skipSpace(contents, end);
        if (at >= contents.size() || contents.at(at) != ',')
            break;
        ++at;
    }
    return entries;
}

QByteArray PreferencesFile::entryText(const QString &key, const QString &type, const QJsonValue &value)
{
    const QByteArray valueText = jsonText(value);
    QByteArray text;
    text.reserve(valueText.size() + key.size() + 64);
    text += "    ";
    text += jsonText(key);
    text += ": {\n        \"type\": ";
    text += jsonText(type);
    text += ",\n        \"value\": ";
    text += valueText;
    text += "\n    }";
    return text;
}

QByteArray PreferencesFile::fileText(const QList<QByteArray> &entries)
{
    qsizetype size = 4;
    for (const QByteArray &entry : entries)
        size += entry.size() + 2;
    QByteArray text;
    text.reserve(size);
    text += "{\n";
    for (qsizetype i = 0; i < entries.size(); ++i) {
        text += entries.at(i);
        text += i + 1 < entries.size() ? ",\n" : "\n";
    }
    text += "}\n";
    return text;
}
