/*
 * Builds each test's starting state in steps: reset, fake network, connection check, then the
 * station's address and model. The UDP side is made separately and belongs to the caller.
 */
#include "StationSession.h"

#include "FakeConnectivity.h"
#include "TestEnvironment.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "views/welcome/WelcomeController.h"

FakeConnectivity *StationSession::startOnline()
{
    TestEnvironment::resetState();
    FakeConnectivity *network = TestEnvironment::installFakeConnectivity();
    if (!ConnectionUtil::instance()->checkStatus())
        return nullptr;
    WelcomeController::setIsDemoMode(false);
    return network;
}

FakeConnectivity *StationSession::start(const QHostAddress &station, const QString &model)
{
    FakeConnectivity *network = startOnline();
    // Set after startOnline(), whose reset clears the session held by this same class.
    GetIpAddressFromTextfeild::setHostAddess(station.toString());
    if (!model.isEmpty())
        GetIpAddressFromTextfeild::setAudioDevice(model);
    return network;
}

std::unique_ptr<FakeBaseStationUdp> StationSession::listenUdp(const QHostAddress &address, const QHostAddress &other)
{
    auto station = std::make_unique<FakeBaseStationUdp>(address);
    // The second bind is tried only when the first holds and `other` is not null.
    if (!station->isListening() || (!other.isNull() && !station->setOtherAddress(other)))
        return nullptr;
    return station;
}
