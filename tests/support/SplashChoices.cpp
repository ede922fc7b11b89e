/*
 * Reads everything from one page layout: the two button centres and a picture first, then the
 * popup's button after a click on that same page.
 */
#include "SplashChoices.h"

#include "PageLayout.h"
#include "views/splash_screen/SplashScreenController.h"

SplashChoices SplashChoices::layOut(const QSize &size)
{
    SplashScreenController::setIsLogin(false);
    PageLayout layout(QStringLiteral("views/splash_screen/SplashScreen.qml"), size);
    SplashChoices choices;
    choices.welcome = layout.centreOf(QStringLiteral("welcomeButton"));
    choices.demoMode = layout.centreOf(QStringLiteral("demoModeButton"));
    // Must come before the click, or the popup would be in it.
    choices.page = layout.picture();
    if (QQuickItem *button = layout.harness().find(QStringLiteral("demoModeButton")))
        layout.harness().click(button);
    choices.ok = layout.centreOf(QStringLiteral("demoModeOkButton"));
    choices.popup = layout.picture();
    return choices;
}
