/*
 * Turns a microphone record into display values and then into the map the page reads.
 */
#include "views/connected_device/ConnectedMicRow.h"

#include "widgets/mic_widgets/MicrophoneDisplay.h"

QVariantMap ConnectedMicRow::toVariant() const
{
    // "locatable" is worked out here, so an active microphone without an id gives false along with
    // micId -1.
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
    // "Teacher" and "TEACHER" both match; a missing or different type is shown as a student.
    const bool teacher = mic.type && mic.type->toLower() == QLatin1String("teacher");
    const QString kind = teacher ? QStringLiteral("Teacher") : QStringLiteral("Student");
    ConnectedMicRow row;
    row.icon = teacher ? QStringLiteral("assets/images/teacherMic_Icon.svg")
                       : QStringLiteral("assets/images/studentMic_Icon.svg");
    row.title = MicrophoneDisplay::rowTitle(roomName, kind);
    row.subtitle = MicrophoneDisplay::rowSubtitle(mic.fwversion);
    // Unlike the type, the state is compared with its case, so "Active" leaves the row inactive.
    row.active = mic.state == QStringLiteral("active");
    row.micId = mic.id;
    return row;
}
