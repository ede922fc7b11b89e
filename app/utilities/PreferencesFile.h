#pragma once

#include "utilities/JsonText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The preferences file's form: one JSON object whose members are {"type": <type>, "value":
// <value of that type>}, the types "string", "bool", "int", "double" and "protected" (sealed
// Base64 text), laid out as QJsonDocument lays out an indented document.
namespace PreferencesFile {
// The largest file the store writes, and so the largest one that can be its own. Real files
// hold a few kilobytes (the cached microphone documents are the largest values, tens of kilobytes
// for a full classroom); the largest input the program takes, a cloud answer, is capped at
// 8 MiB, and the store refuses to write a file past eight of those. A larger file is another
// program's.
inline constexpr qint64 maximumBytes = 64 * 1024 * 1024;

// One member of a file: its key, its text as it stands in the file, and within that what it
// declares: `type` is empty and `value` empty where the member is not an object with a string
// "type" and a "value".
struct Member
{
    QString key;
    JsonText::Span text;
    QString type;
    JsonText::Span value;
};

// What a file holds: its members that can be read, in the file's order (of a key named twice,
// the last that reads), and what had to be left out.
struct Contents
{
    QList<Member> members;
    // A member that is not valid JSON (damaged, cut short): its key when that could be read,
    // else empty, and where it starts.
    struct LeftOut
    {
        QString key;
        qsizetype at = 0;
    };
    QList<LeftOut> leftOut;
    // Bytes after the object's end.
    JsonText::Span trailing;
    // The text is exactly what QJsonDocument reads; then `members` are its members.
    bool whole = false;
};

// The members of a file whose text begins as one JSON object, each one that is not valid JSON
// left out alone (see JsonText::readObject); nothing when the text is not an object.
std::optional<Contents> read(QByteArrayView contents);
// Whether `type` names a type of the file and the value's text is a value of it.
bool isEntry(const QString &type, QByteArrayView valueText);

// One member's text as the store writes it, {"type": …, "value": …}, and where its value stands
// in it.
struct EntryText
{
    QByteArray text;
    JsonText::Span value;
};
EntryText entryText(const QString &type, const QJsonValue &value);

// The file made of its members, in their order, as the pieces to write one after the other: a
// member's text goes in as it is held, not copied.
class FileText
{
public:
    // The text must stay as it is until the file is written.
    void append(const QString &key, QByteArrayView text);
    QList<QByteArrayView> pieces() const;
    qint64 size() const;
    QByteArray joined() const;

private:
    struct Part
    {
        // The separator, the indentation and the key.
        QByteArray head;
        QByteArrayView text;
    };
    QList<Part> _parts;
};
} // namespace PreferencesFile
