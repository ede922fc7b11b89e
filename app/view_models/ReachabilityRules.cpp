/*
 * Turns the reachability flags, demo mode and the online state into availability, labels, dimming
 * and error text for the pages. The answer of shouldShowButton is the input that campusButtonLabel
 * takes.
 */
#include "view_models/ReachabilityRules.h"

ReachabilityRules *ReachabilityRules::instance()
{
    // Created on the first call and never deleted, so the pointer stays valid until the process
    // ends.
    static ReachabilityRules *rules = new ReachabilityRules;
    return rules;
}

bool ReachabilityRules::shouldShowButton(bool audioDeviceUnreachable, bool campusServerUnreachable)
{
    return !audioDeviceUnreachable && !campusServerUnreachable;
}

QString ReachabilityRules::campusButtonLabel(bool shouldShowButton, const QString &label)
{
    return shouldShowButton ? label : QStringLiteral("Unavailable");
}

bool ReachabilityRules::volumeControlsDimmed(bool isDemoMode, bool audioDeviceUnreachable)
{
    return !isDemoMode && audioDeviceUnreachable;
}

QString ReachabilityRules::homeErrorText(bool isDemoMode, bool audioDeviceUnreachable, bool campusServerUnreachable,
    bool online, const QString &campusServerAddress)
{
    if (isDemoMode || !online)
        return {};
    // The base station is tested first: with both flags set and a campus address entered, the
    // combined text wins over the campus-only one below.
    if (audioDeviceUnreachable) {
        return campusServerAddress.isEmpty()
            ? audioDeviceMessageText()
            : QStringLiteral(
                "Cannot communicate with the Audio device and Dravik Server. Please contact your IT admin");
    }
    if (campusServerUnreachable)
        return QStringLiteral("Cannot communicate with the Dravik Server. Please contact your IT admin.");
    return {};
}
