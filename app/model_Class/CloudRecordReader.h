#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// Reads the members of one decoded cloud answer object. A missing member reads like a null one;
// a member of the wrong type marks the whole record as failed, and the caller then drops it.
class CloudRecordReader
{
public:
    explicit CloudRecordReader(const QJsonObject &object) : _object(object) { }

    bool failed() const { return _failed; }

    // Text or null.
    std::optional<QString> optionalText(const char *key);
    // Text; the empty text when absent or null.
    QString text(const char *key) { return optionalText(key).value_or(QString()); }
    // Text when the member holds text; any other value gives none and is no failure.
    std::optional<QString> textIfText(const char *key) const;
    // A whole number within the range of int, or null. A number out of that range fails rather
    // than being cut down to another id.
    std::optional<int> optionalInteger(const char *key);

    // A list of objects, each read by `read`; the member must be present and hold a list.
    template <typename Record, typename Read> QList<Record> list(const char *key, Read read)
    {
        return readList<Record>(key, read, true).value_or(QList<Record>());
    }
    // As list(), but an absent or null member gives no list at all.
    template <typename Record, typename Read> std::optional<QList<Record>> optionalList(const char *key, Read read)
    {
        return readList<Record>(key, read, false);
    }

private:
    QJsonValue member(const char *key) const { return _object.value(QLatin1String(key)); }

    template <typename Record, typename Read>
    std::optional<QList<Record>> readList(const char *key, Read read, bool required)
    {
        const QJsonValue value = member(key);
        if (value.isUndefined() || value.isNull()) {
            _failed = _failed || required;
            return std::nullopt;
        }
        if (!value.isArray()) {
            _failed = true;
            return std::nullopt;
        }
        QList<Record> records;
        const QJsonArray array = value.toArray();
        records.reserve(array.size());
        for (const QJsonValue &element : array) {
            std::optional<Record> record = element.isObject() ? read(element.toObject()) : std::nullopt;
            if (!record) {
                _failed = true;
                return std::nullopt;
            }
            records.append(std::move(*record));
        }
        return records;
    }

    QJsonObject _object;
    bool _failed = false;
};
