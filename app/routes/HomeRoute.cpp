#include "routes/HomeRoute.h"

#include "routes/RouteTable.h"
#include "routes/Router.h"
#include "utilities/AppLog.h"

#include <QFile>

namespace {
bool pageIsBuilt()
{
    if (QFile::exists(QStringLiteral(":/Veloran/") + QLatin1String(HomeRoute::pageFile)))
        return true;
    AppLog::diagnostic(QStringLiteral("The home page is not part of this build; staying on the current page"));
    return false;
}
} // namespace

void HomeRoute::push()
{
    AppLog::diagnostic(QStringLiteral("Opening the home page"));
    // Asked while the splash page is still being pushed, this push waits in the page stack's queue.
    if (pageIsBuilt())
        Router::instance()->push(QLatin1String(pageFile));
}

void HomeRoute::replaceAll()
{
    AppLog::diagnostic(QStringLiteral("Opening the home route in place of every route"));
    if (pageIsBuilt() && RouteTable::find(QLatin1String(routeName)))
        Router::instance()->offAllNamed(QLatin1String(routeName));
}
