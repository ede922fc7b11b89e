#pragma once

#include "routes/RouteEntry.h"

#include <QList>
#include <QString>

// The named routes the router opens. The router knows no page: the application's table (which
// names every page) installs itself here when the library loads.
class RouteTable
{
public:
    using Source = const QList<RouteEntry> &(*)();

    // Returns true, so that a table can install itself from a static initialiser.
    static bool install(Source source);

    // Empty while no table is installed.
    static const QList<RouteEntry> &pages();
    static const RouteEntry *find(const QString &name);

private:
    static Source &source();
};
