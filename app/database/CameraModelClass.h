#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// One camera of the chosen room, a row of CameraTable.
struct CameraModelClass
{
    static constexpr const char *tableName = "CameraTable";

    // One column of the table: its name, its declaration, and how a record writes it and reads
    // it back. The table's statement, `toMap` and `fromMap` are all made from the one list, so a
    // column is added in one place.
    struct Column
    {
        const char *name;
        const char *declaration;
        QVariant (*write)(const CameraModelClass &camera);
        void (*read)(CameraModelClass &camera, const QVariant &value);
    };
    static const QList<Column> &columns();
    // "CREATE TABLE IF NOT EXISTS CameraTable(…)" with the columns in their order.
    static QString createStatement();

    std::optional<int> id;
    std::optional<QString> ip;
    std::optional<QString> cameraName;
    bool isActive = false;
    bool isCameraSelected = false;

    // "isActive" is always written as 1, whatever the field holds.
    QVariantMap toMap() const;
    static CameraModelClass fromMap(const QVariantMap &row);

    bool operator==(const CameraModelClass &) const = default;
};
