#pragma once

#include "routes/RouteEntry.h"

#include <QList>

// The application's named routes, in their fixed order.
class AppRoutes
{
public:
    static const QList<RouteEntry> &pages();
    static const RouteEntry *find(const QString &name);
};
