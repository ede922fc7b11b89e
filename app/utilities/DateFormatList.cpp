/*
 * Builds the list of date formats on offer, each with a preview rendered for one given moment. Ids
 * count from 0 in table order, so inserting or moving a row changes which format an id names.
 */
#include "utilities/DateFormatList.h"

#include "utilities/DateUtilities.h"

QList<DateFormatList> DateFormatList::getDateFormatList()
{
    return getDateFormatList(QDateTime::currentDateTime());
}

QList<DateFormatList> DateFormatList::getDateFormatList(const QDateTime &moment)
{
    struct Choice
    {
        const char *previewPattern;
        const char *pattern;
    };
    // Entry 1 is stored without the blank after the comma that its preview shows.
    static const Choice choices[] = {
        {"MMMMEEEEd", "MMMMEEEEd"},
        {"EEEE, d MMMM", "EEEE,d MMMM"},
        {"yMMMEd", "yMMMEd"},
        {"EEE, d MMM, yyyy", "EEE, d MMM, yyyy"},
        {"M/d/yyyy", "M/d/yyyy"},
        {"d/M/yyyy", "d/M/yyyy"},
        {"yyyy-MM-dd", "yyyy-MM-dd"},
        {"yyyy-dd-MM", "yyyy-dd-MM"},
    };
    QList<DateFormatList> list;
    int id = 0;
    for (const Choice &choice : choices) {
        // Only the preview pattern is formatted here; the other is handed over as text. A preview
        // that cannot be formatted is empty, but its row stays, so the ids do not shift.
        list.append({id++, DateUtilities::format(moment, QString::fromLatin1(choice.previewPattern)),
            QString::fromLatin1(choice.pattern)});
    }
    return list;
}
