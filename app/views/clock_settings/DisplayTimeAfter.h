#pragma once

#include <QList>
#include <QString>

// One "Display After..." choice: the idle time after which the clock opens as screen saver.
struct DisplayTimeAfter
{
    int index = 0;
    QString label;
    // 0: no screen saver.
    int minutes = 0;

    static QList<DisplayTimeAfter> getDisplayTimeAfter();

    bool operator==(const DisplayTimeAfter &) const = default;
};
