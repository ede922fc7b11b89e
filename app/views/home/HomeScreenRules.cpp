/*
 * Decides which entries the home page shows, with which icon and target page, from demo mode, the
 * campus address, availability, counts and the model code. Apart from instance(), the functions
 * keep no state and answer from their arguments alone, so callers must ask again when one of these
 * changes.
 */
#include "views/home/HomeScreenRules.h"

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

HomeScreenRules *HomeScreenRules::instance()
{
    // Created on the first call and not deleted here, so the pointer stays valid even while other
    // statics are destroyed.
    static HomeScreenRules *rules = new HomeScreenRules;
    return rules;
}

bool HomeScreenRules::campusCallsPresent(bool isDemoMode, const QString &campusServerAddress, const QString &model)
{
    if (isDemoMode)
        return true;
    // Demo mode has answered already, so it needs no address. "Q-2K" is not in the list below,
    // though corvelVisible() names it.
    if (campusServerAddress.isEmpty())
        return false;
    return isOneOf(model, {"RQ-410", "WV-OLP", "RQ-ZORLA", "RQ-2K"});
}

bool HomeScreenRules::micButtonsVisible(bool isDemoMode, bool isBaseStationAvailable, const QString &model)
{
    return isDemoMode || isBaseStationAvailable || isZorlaSystem(model);
}

QString HomeScreenRules::teacherMicIcon(const QString &model)
{
    return isZorlaSystem(model) ? QStringLiteral("assets/images/Zorla_Teacher_mic.svg")
                                : QStringLiteral("assets/images/teacherMic_Icon.svg");
}

QString HomeScreenRules::studentMicIcon(const QString &model)
{
    return isZorlaSystem(model) ? QStringLiteral("assets/images/Zorla_Student_Mic.svg")
                                : QStringLiteral("assets/images/studentMic_Icon.svg");
}

bool HomeScreenRules::micBadgeVisible(const QString &model, bool isActiveMicAvailable, int micCount)
{
    // "RQ-410" with an active mic and a count of 2 shows the badge; a count of 0 hides it.
    return isOneOf(model, {"RQ-410", "RQ-2K", "Q-2K"}) && isActiveMicAvailable && micCount != 0;
}

bool HomeScreenRules::corvelVisible(const QString &model)
{
    return isOneOf(model, {"RQ-2K", "Q-2K"});
}

QString HomeScreenRules::corvelPage(const QString &model)
{
    // "RQ-2K" opens the campus page; other models, "Q-2K" included, get the classroom page.
    return QString::fromLatin1(isOneOf(model, {"RQ-2K"}) ? PagePaths::corvelCampus : PagePaths::corvelClassroom);
}

bool HomeScreenRules::controlsVisible(bool isDemoMode, int eventCount, const QString &model)
{
    return isDemoMode || (eventCount > 0 && isOneOf(model, {"RQ-2K", "Q-2K", "RQ-410"}));
}
