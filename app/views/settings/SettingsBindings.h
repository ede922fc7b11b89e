#pragma once

// Binding of the route "/settings": puts the settings screen's controller.
class SettingsBindings
{
public:
    static void dependencies();
};
