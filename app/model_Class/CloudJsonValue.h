#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The writers' form of an optional member: the value, or JSON null when there is none.
namespace CloudJsonValue {
inline QJsonValue orNull(const std::optional<int> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

inline QJsonValue orNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
} // namespace CloudJsonValue
