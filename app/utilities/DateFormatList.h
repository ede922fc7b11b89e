#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One date format the clock settings offer, with a preview of the moment the list was built.
struct DateFormatList
{
    int id = 0;
    QString preview;
    QString pattern;

    static QList<DateFormatList> getDateFormatList();
    static QList<DateFormatList> getDateFormatList(const QDateTime &moment);
};
