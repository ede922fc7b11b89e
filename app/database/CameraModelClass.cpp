#include "database/CameraModelClass.h"

QVariantMap CameraModelClass::toMap() const
{
    return {{QStringLiteral("id"), id ? QVariant(*id) : QVariant()},
        {QStringLiteral("ip"), ip ? QVariant(*ip) : QVariant()},
        {QStringLiteral("cameraName"), cameraName ? QVariant(*cameraName) : QVariant()},
        {QStringLiteral("isActive"), 1}, {QStringLiteral("isCameraSelected"), isCameraSelected ? 1 : 0}};
}

CameraModelClass CameraModelClass::fromMap(const QVariantMap &row)
{
    CameraModelClass model;
    const QVariant id = row.value(QStringLiteral("id"));
    if (!id.isNull())
        model.id = id.toInt();
    const QVariant ip = row.value(QStringLiteral("ip"));
    if (!ip.isNull())
        model.ip = ip.toString();
    const QVariant name = row.value(QStringLiteral("cameraName"));
    if (!name.isNull())
        model.cameraName = name.toString();
    model.isActive = row.value(QStringLiteral("isActive")).toInt() == 1;
    model.isCameraSelected = row.value(QStringLiteral("isCameraSelected")).toInt() == 1;
    return model;
}
