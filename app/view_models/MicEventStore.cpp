/*
 * Manages the lifetime of the single MicEventStore and clears groups of its fields through the
 * setters, so observers are told of the changes. Only clearCorvelEventsInPlace() works silently.
 */
#include "view_models/MicEventStore.h"

namespace {
MicEventStore *&holder()
{
    static MicEventStore *state = nullptr;
    return state;
}
} // namespace

MicEventStore::MicEventStore() : _micInfoList(this), _teacherMicList(this), _studentMicList(this) { }

MicEventStore *MicEventStore::instance()
{
    if (!holder())
        holder() = new MicEventStore;
    return holder();
}

void MicEventStore::resetForTesting()
{
    delete holder();
    holder() = nullptr;
}

void MicEventStore::clearCorvelEventsInPlace()
{
    if (_corvelEventModel && _corvelEventModel->events)
        _corvelEventModel->events->clear();
}

void MicEventStore::clearForSignOut()
{
    // The event record itself stays, with its events emptied; the separate event list is replaced
    // below.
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

void MicEventStore::clearForDeviceInfoRefresh()
{
    setIsCorvelDeviceAvailable(false);
    setSystemDeviceInfoModel(std::nullopt);
    // The setter is silent when no record was held; this signal reaches observers in that case
    // too.
    emit systemDeviceInfoModelChanged();
    setBluetoothPairingState(QStringLiteral("notpaired"));
}
