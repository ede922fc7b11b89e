/*
 * Builds the thirteen idle-time choices: "Never", then 5 to 60 minutes in steps of five.
 */
#include "views/clock_settings/DisplayTimeAfter.h"

QList<DisplayTimeAfter> DisplayTimeAfter::getDisplayTimeAfter()
{
    QList<DisplayTimeAfter> options{{0, QStringLiteral("Never"), 0}};
    // The size before the append is the new entry's place, so 5 minutes gets index 1 and 60 gets
    // 12.
    for (int minutes = 5; minutes <= 60; minutes += 5)
        options.append({int(options.size()), QStringLiteral("%1 minutes").arg(minutes), minutes});
    return options;
}
