#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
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

// Whether `type` names a type of the file and `value` is a value of it.
bool isEntry(const QString &type, const QJsonValue &value);
// The members of a file in the store's form, or nothing.
std::optional<QJsonObject> read(const QByteArray &contents);
// Each member of a file that `read` takes, as `entryText` would give it but with its value's
// text as it stands in the file: a member nobody changed is written back so, not encoded again.
// Empty where the file names a key twice.
QHash<QString, QByteArray> entryTexts(const QByteArray &contents);

// One member as the file holds it (without the separator that follows it).
QByteArray entryText(const QString &key, const QString &type, const QJsonValue &value);
// The file made of its members' texts, in that order.
QByteArray fileText(const QList<QByteArray> &entries);
} // namespace PreferencesFile
