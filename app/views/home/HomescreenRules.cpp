/*
 * Answers the home page's questions about which controls to show and which icon or page goes with
 * them, each from its arguments alone, so a binding re-evaluates when one of those values changes.
 * Demo mode is tested first where it is a parameter and shows the control whatever the other
 * values are. The remaining rules compare the model code with short lists, and the lists differ
 * from rule to rule.
 */
#include "views/home/HomescreenRules.h"

#include "routes/PagePaths.h"
#include "utilities/ModelCode.h"

namespace {
using ModelCode::isOneOf;

// The systems whose microphones the base station's status page does not report.
bool isZorlaSystem(const QString &model)
{
    return isOneOf(model, {"RQ-ZORLA", "WV-OLP"});
}
} // namespace

HomescreenRules *HomescreenRules::instance()
{
    static HomescreenRules *rules = new HomescreenRules;
    return rules;
}

bool HomescreenRules::campusCallsPresent(bool isDemoMode, const QString &campusServerAddress, const QString &model)
{
    if (isDemoMode)
        return true;
    // Outside demo mode a missing server address hides the calls even on a model from the list
    // below.
    if (campusServerAddress.isEmpty())
        return false;
    return isOneOf(model, {"RQ-410", "WV-OLP", "RQ-ZORLA", "RQ-2K"});
}

bool HomescreenRules::micButtonsVisible(bool isDemoMode, bool isBaseStationAvailable, const QString &model)
{
    return isDemoMode || isBaseStationAvailable || isZorlaSystem(model);
}

QString HomescreenRules::teacherMicIcon(const QString &model)
{
    return isZorlaSystem(model) ? QStringLiteral("assets/images/Zorla_Teacher_mic.svg")
                                : QStringLiteral("assets/images/teacherMic_Icon.svg");
}

QString HomescreenRules::studentMicIcon(const QString &model)
{
    return isZorlaSystem(model) ? QStringLiteral("assets/images/Zorla_Student_Mic.svg")
                                : QStringLiteral("assets/images/studentMic_Icon.svg");
}

bool HomescreenRules::micBadgeVisible(const QString &model, bool isActiveMicAvailable, int micCount)
{
    // With "RQ-2K" and an active microphone, a count of 3 shows the badge and a count of 0 hides
    // it.
    return isOneOf(model, {"RQ-410", "RQ-2K", "Q-2K"}) && isActiveMicAvailable && micCount != 0;
}

bool HomescreenRules::corvelVisible(const QString &model)
{
    return isOneOf(model, {"RQ-2K", "Q-2K"});
}

QString HomescreenRules::corvelPage(const QString &model)
{
    // Every model other than "RQ-2K" gets the classroom page, so the answer means something only
    // where corvelVisible() is true.
    return QString::fromLatin1(isOneOf(model, {"RQ-2K"}) ? PagePaths::corvelCampus : PagePaths::corvelClassroom);
}

bool HomescreenRules::controlsVisible(bool isDemoMode, int eventCount, const QString &model)
{
    return isDemoMode || (eventCount > 0 && isOneOf(model, {"RQ-2K", "Q-2K", "RQ-410"}));
}
