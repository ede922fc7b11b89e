#include "JsonFields.h"

JsonFields::JsonFields(const JsonNode &object) : _object(object)
{
    if (!object.isObject())
        fail(QStringLiteral("the document is not a JSON object"));
}

const JsonNode &JsonFields::raw(const char *key) const
{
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
    fail(error.startsWith(u'"') || error.startsWith(u'[') ? path + u'.' + error : path + QStringLiteral(": ") + error);
}

std::optional<QString> JsonFields::text(const char *key)
{
    const JsonNode *node = present(key);
    if (!node)
        return std::nullopt;
    if (node->kind() != JsonNode::Kind::String) {
        wrongType(key, "a string");
        return std::nullopt;
    }
    return node->toString();
}

std::optional<qint64> JsonFields::integer(const char *key)
{
    const JsonNode *node = present(key);
    if (!node)
        return std::nullopt;
    if (node->kind() != JsonNode::Kind::Integer) {
        wrongType(key, "an integer");
        return std::nullopt;
    }
    return node->toInteger();
}

std::optional<bool> JsonFields::boolean(const char *key)
{
    const JsonNode *node = present(key);
    if (!node)
        return std::nullopt;
    if (node->kind() != JsonNode::Kind::Bool) {
        wrongType(key, "a boolean");
        return std::nullopt;
    }
    return node->toBool();
}

std::optional<QList<QString>> JsonFields::texts(const char *key)
{
    const JsonNode *node = present(key);
    if (!node)
        return std::nullopt;
    QList<QString> list;
    if (node->isArray()) {
        for (const JsonNode &item : node->items()) {
            if (item.kind() != JsonNode::Kind::String)
                break;
            list.append(item.toString());
        }
    }
    if (!node->isArray() || list.size() != qsizetype(node->items().size())) {
        wrongType(key, "a list of strings");
        return std::nullopt;
    }
    return list;
}

std::optional<QList<qint64>> JsonFields::integers(const char *key)
{
    const JsonNode *node = present(key);
    if (!node)
        return std::nullopt;
    QList<qint64> list;
    if (node->isArray()) {
        for (const JsonNode &item : node->items()) {
            if (item.kind() != JsonNode::Kind::Integer)
                break;
            list.append(item.toInteger());
        }
    }
    if (!node->isArray() || list.size() != qsizetype(node->items().size())) {
        wrongType(key, "a list of integers");
        return std::nullopt;
    }
    return list;
}
