/*
 * Opens the room page through Router, handing over both flags as page properties.
 */
#include "routes/RoomRoute.h"

#include "routes/Router.h"

void RoomRoute::push(bool fromLogin, bool hideBackButton)
{
    Router::instance()->push(QLatin1String(pageFile),
        {{QStringLiteral("fromLogin"), fromLogin}, {QStringLiteral("hideBackButton"), hideBackButton}});
}
