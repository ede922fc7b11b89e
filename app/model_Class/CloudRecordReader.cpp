/*
 * Reads single members of a cloud object. A wrong type sets a failure flag that no later read
 * clears, so callers can read everything first and ask failed() once.
 */
#include "model_Class/CloudRecordReader.h"

#include <QVariant>

#include <limits>

std::optional<QString> CloudRecordReader::optionalText(const char *key)
{
    const QJsonValue value = member(key);
    if (value.isString())
        return value.toString();
    if (!value.isUndefined() && !value.isNull())
        _failed = true;
    return std::nullopt;
}

std::optional<QString> CloudRecordReader::textIfText(const char *key) const
{
    const QJsonValue value = member(key);
    if (value.isString())
        return value.toString();
    return std::nullopt;
}

std::optional<int> CloudRecordReader::optionalInteger(const char *key)
{
    const QJsonValue value = member(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // The JSON parser keeps whole numbers as 64-bit integers and everything else as double.
    const QVariant number = value.toVariant();
    // A value such as 1.5 arrives as a double and falls through to the failure below.
    if (number.typeId() == QMetaType::LongLong) {
        const qlonglong whole = number.toLongLong();
        // Compared in 64 bits before the cast: 3000000000 is whole but above 2147483647, so it
        // fails instead of wrapping.
        if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())
            return int(whole);
    }
    _failed = true;
    return std::nullopt;
}
