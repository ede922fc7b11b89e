#pragma once

// Binding of the route "/home": puts the home controller.
class HomescreenBindings
{
public:
    static void dependencies();
};
