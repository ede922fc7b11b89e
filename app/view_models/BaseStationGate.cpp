/*
 * Answers the questions asked before a base-station request and supplies its address. Nothing is
 * cached here: each call asks its source again, so a changed address or model counts from the next
 * call.
 */
#include "view_models/BaseStationGate.h"

#include "utilities/AppLog.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/Ipv4Address.h"
#include "view_models/session/DemoModeState.h"

bool BaseStationGate::isDemo()
{
    return DemoModeState::instance()->isDemoMode();
}

bool BaseStationGate::isOnline()
{
    return ConnectionUtil::hasInternetConnection();
}

std::optional<QString> BaseStationGate::hostAddress()
{
    const QString address = GetIpAddressFromTextfeild::getHostAddess();
    // Tested before the format, so that an unset address leaves no diagnostic line.
    if (address.isEmpty())
        return std::nullopt;
    if (!Ipv4Address::isCanonical(address)) {
        AppLog::diagnostic(
            QStringLiteral("Base-station address \"%1\" is not a canonical IPv4 address; nothing is requested.")
                .arg(address));
        return std::nullopt;
    }
    return address;
}

bool BaseStationGate::isModel(std::initializer_list<const char *> codes)
{
    // Read once, so all codes are compared with the same text; rq-2k matches RQ-2K, but RQ-2K
    // followed by a space does not.
    const QString model = GetIpAddressFromTextfeild::audioDevice().toLower();
    for (const char *code : codes) {
        if (model == QString::fromLatin1(code).toLower())
            return true;
    }
    return false;
}

bool BaseStationGate::isCorvel()
{
    return isModel({"RQ-2K", "Q-2K"});
}

bool BaseStationGate::isRq410()
{
    return isModel({"RQ-410"});
}
