/*
 * Creates and resets the single MicEventState and clears groups of its fields, for sign-out and
 * for a device-information refresh. Both clearing methods put the pairing state back to
 * "notpaired".
 */
#include "view_models/MicEventState.h"

namespace {
MicEventState *&holder()
{
    static MicEventState *state = nullptr;
    return state;
}
} // namespace

MicEventState::MicEventState() : _micInfoList(this), _teacherMicList(this), _studentMicList(this) { }

MicEventState *MicEventState::instance()
{
    if (!holder())
        holder() = new MicEventState;
    return holder();
}

void MicEventState::resetForTesting()
{
    delete holder();
    holder() = nullptr;
}

void MicEventState::clearCorvelEventsInPlace()
{
    // Emits nothing, and does nothing when the record or its event list is absent.
    if (_corvelEventModel && _corvelEventModel->events)
        _corvelEventModel->events->clear();
}

void MicEventState::clearForSignOut()
{
    clearCorvelEventsInPlace();
    setCorvelEventList({});
    setSystemDeviceInfoModel(std::nullopt);
    setGlimraModel(std::nullopt);
    setMicOptionModel(std::nullopt);
    setBluetoothPairingState(QStringLiteral("notpaired"));
    setMicInfoList({});
    setTeacherMicList({});
    setStudentMicList({});
}

void MicEventState::clearForDeviceInfoRefresh()
{
    setIsCorvelDeviceAvailable(false);
    setSystemDeviceInfoModel(std::nullopt);
    // Emitted here whatever the setter did, so observers are told even if no record was held.
    emit systemDeviceInfoModelChanged();
    setBluetoothPairingState(QStringLiteral("notpaired"));
}
