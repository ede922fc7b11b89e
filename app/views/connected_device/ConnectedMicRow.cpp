#include "views/connected_device/ConnectedMicRow.h"

QVariantMap ConnectedMicRow::toVariant() const
{
    return {
        {QStringLiteral("icon"), icon},
        {QStringLiteral("title"), title},
        {QStringLiteral("subtitle"), subtitle},
        {QStringLiteral("active"), active},
        {QStringLiteral("locatable"), isLocatable()},
        {QStringLiteral("micId"), micId.value_or(-1)},
    };
}

ConnectedMicRow ConnectedMicRow::forMic(const Micinfo &mic, const QString &roomName)
{
    const bool teacher = mic.type && mic.type->toLower() == QLatin1String("teacher");
    const QString kind = teacher ? QStringLiteral("Teacher") : QStringLiteral("Student");
    ConnectedMicRow row;
    row.icon = teacher ? QStringLiteral("assets/images/teacherMic_Icon.svg")
                       : QStringLiteral("assets/images/studentMic_Icon.svg");
    row.title = roomName.isEmpty() ? kind : roomName + u' ' + kind;
    row.subtitle = QStringLiteral("US V") + mic.fwversion.value_or(QStringLiteral("1.25"))
        + QStringLiteral(" | Mute when leaving room: Off");
    row.active = mic.state == QStringLiteral("active");
    row.micId = mic.id;
    return row;
}
