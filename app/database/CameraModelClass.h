#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// One camera of the chosen room, a row of CameraTable.
struct CameraModelClass
{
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
