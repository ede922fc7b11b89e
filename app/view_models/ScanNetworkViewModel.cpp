/*
 * Asks a base station for its model and records the answer. scanDeviceModel checks the address,
 * ends any earlier probe and starts a UDP query; a filter skips malformed datagrams, and the
 * accepted one is decoded for its model code. While the asking object lives, the code passes
 * through its device list before it is stored; afterwards it is stored directly. The running probe
 * is shared by all instances.
 */
#include "view_models/ScanNetworkViewModel.h"

#include "network_call/UdpQuery.h"
#include "utilities/AppLog.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/base_station/BaseStationCommand.h"
#include "view_models/base_station/BaseStationTimings.h"
#include "view_models/base_station/DiscoveryReply.h"

#include <QPointer>

namespace {
// One probe at a time owns local port 7262.
QPointer<UdpQuery> &runningProbe()
{
    // The QPointer turns null by itself when the query object is destroyed, so this entry cannot
    // dangle.
    static QPointer<UdpQuery> probe;
    return probe;
}

void storeModelCode(const QString &modelCode)
{
    // Session holder and preference are written together, so both carry the same model code.
    GetIpAddressFromTextfeild::setAudioDevice(modelCode);
    ScanNetworkViewModel::saveDataInPreference(modelCode);
}
} // namespace

ScanNetworkViewModel::ScanNetworkViewModel(QObject *parent) : QObject(parent) { }

bool ScanNetworkViewModel::scanDeviceModel(const QString &address)
{
    // No demo-mode or network gate: room selection asks only after the base station answered.
    const BaseStationLink::Admission station = BaseStationLink::admit(BaseStationLink::Peer::BaseStation, address, {},
        QStringLiteral("Model probe not sent: the base-station address is not an IPv4 address"));
    if (!station)
        return false;
    // The earlier probe has to let go of the local port before the new one binds it. This comes
    // after the address check, so a bad address leaves a running probe alone.
    if (runningProbe())
        runningProbe()->cancel();

    UdpQuery::Request request;
    request.payload = BaseStationCommand::whoQuery();
    request.timeoutMs = BaseStationTimings::current().modelProbeTimeoutMs;
    request.localPort = port;
    request.shareAddress = true;
    request.requirePeerPort = true;

    // A malformed datagram does not end the probe: it is logged, and a valid reply can still
    // arrive within the window.
    auto filter = [](const QByteArray &datagram) {
        const QString reply = DiscoveryReply::decode(datagram);
        if (DiscoveryReply::isValid(reply))
            return UdpQuery::Verdict::Accept;
        AppLog::print(QStringLiteral("Invalid or corrupted message: ") + reply);
        return UdpQuery::Verdict::KeepListening;
    };
    // The query can outlive this object, so the callback holds a QPointer instead of a bare this.
    auto onReply = [self = QPointer<ScanNetworkViewModel>(this)](const QByteArray &datagram) {
        const QString reply = DiscoveryReply::decode(datagram);
        if (self) {
            self->_accept(reply);
        } else if (const std::optional<QString> modelCode = DiscoveryReply::modelCode(reply)) {
            storeModelCode(*modelCode);
        }
    };
    auto onTimeout = [] { AppLog::print(QStringLiteral("No response received within the timeout period")); };

    // The answer belongs to the session, which outlives the page that asked.
    runningProbe()
        = BaseStationLink::query(GetIpAddressFromTextfeild::instance(), station, request, filter, onReply, onTimeout);
    return runningProbe() != nullptr;
}

// Taking the last entry relies on parseAndUpdateDev having just appended it; when that returns
// false the list may be empty and is not read.
void ScanNetworkViewModel::_accept(const QString &reply)
{
    // The code of this reply, not the first one this object ever saw.
    if (parseAndUpdateDev(reply))
        storeModelCode(_devices.last().modelCode);
}

bool ScanNetworkViewModel::parseAndUpdateDev(const QString &reply)
{
    // A reply without a model code adds nothing to the list, and false tells _accept to store
    // nothing.
    const std::optional<QString> modelCode = DiscoveryReply::modelCode(reply);
    if (!modelCode)
        return false;
    addQueryReply(*modelCode);
    return true;
}

void ScanNetworkViewModel::addQueryReply(const QString &modelCode)
{
    _devices.append({modelCode});
}

void ScanNetworkViewModel::saveDataInPreference(const QString &modelCode)
{
    PreferencesStore::holdAppPreferences()->setString(PreferenceKeys::audioDevice, modelCode);
}
