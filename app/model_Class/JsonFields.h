#pragma once

#include "model_Class/JsonNode.h"

#include <QList>
#include <QString>

#include <optional>

// Reads the members of one record from a JSON object by the rule every base-station record
// shares: a missing member reads like null, a member of the wrong type fails the whole document,
// and members the record does not name are ignored. The first failure is kept; later reads then
// give none.
class JsonFields
{
public:
    explicit JsonFields(const JsonNode &object);

    std::optional<QString> text(const char *key);
    std::optional<qint64> integer(const char *key);
    std::optional<bool> boolean(const char *key);
    // An array whose elements must all be strings, or all integers.
    std::optional<QList<QString>> texts(const char *key);
    std::optional<QList<qint64>> integers(const char *key);

    template <typename Record> std::optional<Record> record(const char *key)
    {
        const JsonNode *node = present(key);
        if (!node)
            return std::nullopt;
        if (!node->isObject()) {
            wrongType(key, "an object");
            return std::nullopt;
        }
        QString error;
        std::optional<Record> value = Record::fromJson(*node, &error);
        if (!value)
            nested(key, error);
        return value;
    }

    template <typename Record> std::optional<QList<Record>> records(const char *key)
    {
        const JsonNode *node = present(key);
        if (!node)
            return std::nullopt;
        if (!node->isArray()) {
            wrongType(key, "a list");
            return std::nullopt;
        }
        QList<Record> list;
        list.reserve(qsizetype(node->items().size()));
        for (size_t i = 0; i < node->items().size(); ++i) {
            const JsonNode &item = node->items()[i];
            QString error = QStringLiteral("expected an object");
            std::optional<Record> value = item.isObject() ? Record::fromJson(item, &error) : std::nullopt;
            if (!value) {
                nested(QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i), error);
                return std::nullopt;
            }
            list.append(std::move(*value));
        }
        return list;
    }

    // The member itself, missing or not (null when missing), for members with rules of their own.
    const JsonNode &raw(const char *key) const;

    void fail(const QString &message);
    bool failed() const { return _failed; }

    // The record when every read succeeded, else none with the first failure in error.
    template <typename Record> std::optional<Record> result(Record record, QString *error) const
    {
        if (_failed) {
            if (error)
                *error = _error;
            return std::nullopt;
        }
        return record;
    }

private:
    // The member when it is present and not null, and no earlier read failed.
    const JsonNode *present(const char *key) const;
    // The present member when it has the kind; one of another kind fails the record.
    const JsonNode *typed(const char *key, JsonNode::Kind kind, const char *expected);
    template <typename Value, typename Read>
    std::optional<QList<Value>> list(const char *key, JsonNode::Kind kind, const char *expected, Read read);
    void wrongType(const char *key, const char *expected);
    void nested(const QString &path, const QString &error);

    const JsonNode &_object;
    bool _failed = false;
    QString _error;
};
