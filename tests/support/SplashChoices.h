#pragma once

#include "WindowDriver.h"

#include <QImage>
#include <QPointF>
#include <QSize>

// The splash screen's choices as laid out in the test for a teacher who is not signed in: where
// "WELCOME", "DEMO MODE" and the demo popup's "OK" lie, and how the page looks without and with
// the popup. Laying it out leaves the process signed out.
struct SplashChoices
{
    QPointF welcome;
    QPointF demoMode;
    QPointF ok;
    QImage page;
    QImage popup;

    static SplashChoices layOut(const QSize &size = WindowDriver::programWindowSize);
    // Whether every place was found.
    bool isComplete() const { return welcome.x() >= 0 && demoMode.x() >= 0 && ok.x() >= 0; }
};
