/*
 * Reads the file into spans over the caller's bytes and writes it from views of text held
 * elsewhere, so large values are not copied on the way. read() splits the object into members
 * without judging their values; isEntry() then tells whether a type and its value text agree. For
 * writing, entryText() lays out one member and FileText strings members together. Spans and views
 * hold only while the bytes behind them do.
 */
#include "utilities/PreferencesFile.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {
// A value as QJsonDocument writes it: the one element of a compact array, brackets taken off.
QByteArray jsonText(const QJsonValue &value)
{
    // QJsonDocument takes only an array or an object as its root, so a bare true is written as
    // [true] first.
    QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    text.chop(1);
    text.remove(0, 1);
    return text;
}

const QByteArray closing = "\n}\n";
const QByteArray emptyFile = "{\n}\n";
} // namespace

std::optional<PreferencesFile::Contents> PreferencesFile::read(QByteArrayView contents)
{
    const std::optional<JsonText::Recovered> object = JsonText::readObject(contents, 2);
    if (!object)
        return std::nullopt;
    Contents read;
    read.whole = object->whole;
    read.trailing = object->trailing;
    for (const JsonText::Recovered::LeftOut &leftOut : object->leftOut)
        read.leftOut.append(
            {leftOut.key ? JsonText::decodeString(leftOut.key->in(contents)) : QString(), leftOut.text.at});
    QList<Member> &found = read.members;
    found.reserve(object->fields.size());
    QHash<QString, qsizetype> places;
    for (const JsonText::Field &field : object->fields) {
        Member member;
        member.key = JsonText::decodeString(field.key.in(contents));
        member.text = field.value;
        for (const JsonText::Field &inner : field.fields) {
            // Escapes count as in every key ("va\lue" is "value").
            const QString key = JsonText::decodeString(inner.key.in(contents));
            const QByteArrayView value = inner.value.in(contents);
            // A type that is not a string becomes empty, which isEntry() refuses whatever the
            // value.
            if (key == QLatin1String("type"))
                member.type = value.startsWith('"') ? JsonText::decodeString(value) : QString();
            else if (key == QLatin1String("value"))
                member.value = inner.value;
        }
        // A key named twice: the last member holds, as QJsonDocument reads it.
        if (const auto place = places.constFind(member.key); place != places.cend()) {
            // The later member takes the earlier one's place in the order: a, b, a gives the
            // second a, then b.
            found[*place] = member;
        } else {
            places.insert(member.key, found.size());
            found.append(member);
        }
    }
    return read;
}

bool PreferencesFile::isEntry(const QString &type, QByteArrayView valueText)
{
    // A member without a "value" has an empty span, and front() needs at least one character.
    if (valueText.isEmpty())
        return false;
    if (type == QLatin1String("string") || type == QLatin1String("protected"))
        return valueText.front() == '"';
    if (type == QLatin1String("bool"))
        return valueText == "true" || valueText == "false";
    const char first = valueText.front();
    if (first != '-' && (first < '0' || first > '9'))
        return false;
    const double number = JsonText::decodeValue(valueText).toDouble();
    // Infinity equals its own truncation and would otherwise pass as an int.
    if (!std::isfinite(number))
        return false;
    // Judged by value, not spelling: 3.0 and 1e2 are ints, 3.5 is not.
    if (type == QLatin1String("int"))
        return std::trunc(number) == number;
    return type == QLatin1String("double");
}

PreferencesFile::EntryText PreferencesFile::entryText(const QString &type, const QJsonValue &value)
{
    const QByteArray valueText = jsonText(value);
    EntryText entry;
    QByteArray &text = entry.text;
    text.reserve(valueText.size() + 64);
    text += "{\n        \"type\": ";
    text += jsonText(type);
    text += ",\n        \"value\": ";
    // Taken before the value is appended, so the size so far is its offset: a bool true stands at
    // 43, 4 bytes long.
    entry.value = {text.size(), valueText.size()};
    text += valueText;
    text += "\n    }";
    return entry;
}

void PreferencesFile::FileText::append(const QString &key, QByteArrayView text)
{
    // The comma leads each later member rather than ending the one before, so the last has none
    // after it.
    QByteArray head = _parts.isEmpty() ? "{\n    " : ",\n    ";
    head += jsonText(key);
    head += ": ";
    _parts.append({head, text});
}

QList<QByteArrayView> PreferencesFile::FileText::pieces() const
{
    // The opening brace comes with the first member's head, so a file without members needs its
    // own text.
    if (_parts.isEmpty())
        return {emptyFile};
    // The heads belong to this object, so the pieces must be used before it goes.
    QList<QByteArrayView> pieces;
    pieces.reserve(2 * _parts.size() + 1);
    for (const Part &part : _parts) {
        pieces.append(part.head);
        pieces.append(part.text);
    }
    pieces.append(closing);
    return pieces;
}

qint64 PreferencesFile::FileText::size() const
{
    // Summed without joining the text, so a caller can check the size before writing.
    qint64 size = 0;
    for (const QByteArrayView piece : pieces())
        size += piece.size();
    return size;
}

QByteArray PreferencesFile::FileText::joined() const
{
    QByteArray text;
    text.reserve(size());
    for (const QByteArrayView piece : pieces())
        text += piece;
    return text;
}
