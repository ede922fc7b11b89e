/*
 * Stores the function that supplies the application's routes and finds a route by exact,
 * case-sensitive name.
 */
#include "routes/RouteTable.h"

bool RouteTable::install(Source table)
{
    source() = table;
    return true;
}

const QList<RouteEntry> &RouteTable::pages()
{
    static const QList<RouteEntry> none;
    return source() ? source()() : none;
}

const RouteEntry *RouteTable::find(const QString &name)
{
    for (const RouteEntry &entry : pages()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

RouteTable::Source &RouteTable::source()
{
    // Local to the function, so it is ready even for an install during static initialisation.
    static Source installed = nullptr;
    return installed;
}
