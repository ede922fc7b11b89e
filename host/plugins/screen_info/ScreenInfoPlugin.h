/*
 * Pointer and screen queries that keep no state between calls.
 */
#pragma once

#include "platform/ScreenInfo.h"

class PluginRegistrar;

class ScreenInfoPlugin : public ScreenInfo
{
public:
    static void registerWith(PluginRegistrar registrar);

    QPoint cursorPosition() const override;
    QRect visibleAreaAt(const QPoint &point) const override;
};
