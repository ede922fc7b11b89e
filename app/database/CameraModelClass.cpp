/*
 * Turns a camera record into a database row and back, and builds the SQL that creates its table.
 * All three walk the list from columns(), where each entry pairs a writer with a reader for one
 * field, so names and order stay in step. Unset optionals travel as null variants in both
 * directions.
 */
#include "database/CameraModelClass.h"

#include <QStringList>

namespace {
template <typename T> QVariant optionalValue(const std::optional<T> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// Null is tested first because toInt() gives 0 for a null variant, so an unset id would come back
// as 0.
std::optional<int> optionalInt(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<int>(value.toInt());
}

std::optional<QString> optionalText(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}
} // namespace

const QList<CameraModelClass::Column> &CameraModelClass::columns()
{
    // DatabaseSchema compares a file's tables with these declarations, so a change here needs an
    // upgrade step too: otherwise a file that holds the old table counts as not the program's own
    // and is moved aside.
    static const QList<Column> list{
        {"id", "INTEGER PRIMARY KEY", [](const CameraModelClass &c) { return optionalValue(c.id); },
            [](CameraModelClass &c, const QVariant &v) { c.id = optionalInt(v); }},
        {"ip", "TEXT", [](const CameraModelClass &c) { return optionalValue(c.ip); },
            [](CameraModelClass &c, const QVariant &v) { c.ip = optionalText(v); }},
        {"cameraName", "TEXT", [](const CameraModelClass &c) { return optionalValue(c.cameraName); },
            [](CameraModelClass &c, const QVariant &v) { c.cameraName = optionalText(v); }},
        {"isActive", "INTEGER", [](const CameraModelClass &) { return QVariant(1); },
            [](CameraModelClass &c, const QVariant &v) { c.isActive = v.toInt() == 1; }},
        {"isCameraSelected", "INTEGER", [](const CameraModelClass &c) { return QVariant(c.isCameraSelected ? 1 : 0); },
            [](CameraModelClass &c, const QVariant &v) { c.isCameraSelected = v.toInt() == 1; }},
    };
    return list;
}

QString CameraModelClass::createStatement()
{
    QStringList definitions;
    for (const Column &column : columns())
        definitions.append(QLatin1String(column.name) + QLatin1Char(' ') + QLatin1String(column.declaration));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1(%2)")
        .arg(QLatin1String(tableName), definitions.join(QLatin1Char(',')));
}

QVariantMap CameraModelClass::toMap() const
{
    QVariantMap map;
    for (const Column &column : columns())
        map.insert(QLatin1String(column.name), column.write(*this));
    return map;
}

CameraModelClass CameraModelClass::fromMap(const QVariantMap &row)
{
    CameraModelClass model;
    // A name the row lacks gives a null variant: optionals end unset and flags false.
    for (const Column &column : columns())
        column.read(model, row.value(QLatin1String(column.name)));
    return model;
}
