/*
 * Turns JSON members into typed optionals while collecting at most one error. Each typed read
 * passes through present(), which gives nothing once a failure is recorded, so a record can read
 * all its members without checks in between and ask result() at the end. Nested failures are
 * passed up with their path in front.
 */
#include "model_Class/JsonFields.h"

// Only a reference to the node is kept, so the node must outlive this reader.
JsonFields::JsonFields(const JsonNode &object) : _object(object)
{
    if (!object.isObject())
        fail(QStringLiteral("the document is not a JSON object"));
}

const JsonNode &JsonFields::raw(const char *key) const
{
    // Static, so the returned reference stays valid after the call. Unlike the typed reads, this
    // lookup also works after a failure.
    static const JsonNode null;
    const JsonNode *node = _object.member(QLatin1String(key));
    return node ? *node : null;
}

const JsonNode *JsonFields::present(const char *key) const
{
    if (_failed)
        return nullptr;
    const JsonNode *node = _object.member(QLatin1String(key));
    return node && !node->isNull() ? node : nullptr;
}

void JsonFields::fail(const QString &message)
{
    if (_failed)
        return;
    _failed = true;
    _error = message;
}

void JsonFields::wrongType(const char *key, const char *expected)
{
    fail(QStringLiteral("\"%1\" is not %2").arg(QLatin1String(key), QLatin1String(expected)));
}

void JsonFields::nested(const QString &path, const QString &error)
{
    // Builds the path from the inside out: "id" is not a string becomes fwinfo[0]."id" is not a
    // string, while a plain message gives fwinfo[0]: expected an object.
    fail(error.startsWith(u'"') || error.startsWith(u'[') ? path + u'.' + error : path + QStringLiteral(": ") + error);
}

const JsonNode *JsonFields::typed(const char *key, JsonNode::Kind kind, const char *expected)
{
    const JsonNode *node = present(key);
    if (node && node->kind() != kind) {
        wrongType(key, expected);
        return nullptr;
    }
    return node;
}

std::optional<QString> JsonFields::text(const char *key)
{
    const JsonNode *node = typed(key, JsonNode::Kind::String, "a string");
    return node ? std::optional<QString>(node->toString()) : std::nullopt;
}

std::optional<qint64> JsonFields::integer(const char *key)
{
    const JsonNode *node = typed(key, JsonNode::Kind::Integer, "an integer");
    return node ? std::optional<qint64>(node->toInteger()) : std::nullopt;
}

std::optional<bool> JsonFields::boolean(const char *key)
{
    const JsonNode *node = typed(key, JsonNode::Kind::Bool, "a boolean");
    return node ? std::optional<bool>(node->toBool()) : std::nullopt;
}

// Defined here and not in the header, which is enough because its callers, texts() and integers(),
// are in this file.
template <typename Value, typename Read>
std::optional<QList<Value>> JsonFields::list(const char *key, JsonNode::Kind kind, const char *expected, Read read)
{
    const JsonNode *node = typed(key, JsonNode::Kind::Array, expected);
    if (!node)
        return std::nullopt;
    QList<Value> values;
    values.reserve(qsizetype(node->items().size()));
    for (const JsonNode &item : node->items()) {
        // A null element fails too, since only members may be null. The message names the list,
        // not the element's index.
        if (item.kind() != kind) {
            wrongType(key, expected);
            return std::nullopt;
        }
        values.append(read(item));
    }
    return values;
}

std::optional<QList<QString>> JsonFields::texts(const char *key)
{
    return list<QString>(
        key, JsonNode::Kind::String, "a list of strings", [](const JsonNode &item) { return item.toString(); });
}

std::optional<QList<qint64>> JsonFields::integers(const char *key)
{
    return list<qint64>(
        key, JsonNode::Kind::Integer, "a list of integers", [](const JsonNode &item) { return item.toInteger(); });
}
