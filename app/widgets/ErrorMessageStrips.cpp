/*
 * Picks the bottom strip and its height by fixed rules whose order decides which one wins, and
 * carries out the way out of demo mode.
 */
#include "widgets/ErrorMessageStrips.h"

#include "routes/PagePaths.h"
#include "routes/Router.h"
#include "utilities/UserProfileSingleton.h"
#include "view_models/session/DemoModeStore.h"

ErrorMessageStrips *ErrorMessageStrips::instance()
{
    static ErrorMessageStrips *strips = new ErrorMessageStrips;
    return strips;
}

ErrorMessageStrips::Strip ErrorMessageStrips::stripFor(bool isDemoMode, bool online, bool showsOfflineStrip)
{
    if (isDemoMode)
        return ExitDemoModeStrip;
    if (!online && showsOfflineStrip)
        return NoInternetConnectionStrip;
    return NoStrip;
}

bool ErrorMessageStrips::isReferenceWindow(bool landscape, const QSizeF &window)
{
    return landscape ? window == QSizeF(1280, 800) : window == QSizeF(800, 1280);
}

// The order of the checks matters in landscape: a 1280 × 800 window gets 13 even on a phone, a
// phone 1920 wide gets 12, and another device of that width gets 10.
qreal ErrorMessageStrips::exitDemoModeHeightUnits(bool landscape, const QSizeF &window, bool isPhone)
{
    if (!landscape)
        return isReferenceWindow(false, window) ? 9 : 7;
    if (isReferenceWindow(true, window))
        return 13;
    if (isPhone)
        return 12;
    if (window.width() >= 1900)
        return 10;
    return 8;
}

qreal ErrorMessageStrips::noInternetConnectionHeightUnits(const QSizeF &window)
{
    return window.width() >= 1900 ? 12 : 6;
}

void ErrorMessageStrips::exitDemoMode()
{
    // The flag and the profile are cleared before the route changes, so no demo state is left by
    // the time the start route is requested.
    DemoModeStore::instance()->setIsDemoMode(false);
    UserProfileSingleton::instance()->resetAccountDetails();
    Router::instance()->offAllNamed(QString::fromLatin1(PagePaths::Route::start));
}
