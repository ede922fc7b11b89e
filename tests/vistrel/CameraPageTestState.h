#pragma once

#include "support/ScriptedHttpPeer.h"
#include "support/ScriptedUdpPeer.h"
#include "utilities/ConstantList.h"
#include "view_models/VistrelViewModel.h"
#include "views/welcome/WelcomeController.h"

// The camera flags and the list of cameras switched off as a fresh process has them.
inline void resetCameraPageState()
{
    WelcomeController::setIsDemoMode(false);
    VistrelViewModel::setIsVistrelAvailable(false);
    VistrelViewModel::setIsCameraOnOff(false);
    VistrelViewModel::setIsCameraFetching(false);
    for (const QString &address : ConstantList::instance()->checkCameraIp())
        ConstantList::instance()->removeCheckCameraIp(address);
}

// The camera's answer to its login page.
inline ScriptedHttpPeer::Response loginAnswer(int status, int delayMs = 0)
{
    ScriptedHttpPeer::Response response;
    response.status = status;
    response.body = "<login/>";
    response.delayMs = delayMs;
    return response;
}

inline ScriptedUdpPeer::Reply udpReply(const QByteArray &payload)
{
    ScriptedUdpPeer::Reply reply;
    reply.payload = payload;
    return reply;
}
