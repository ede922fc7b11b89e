#pragma once

// Binding of the route "/ControlPage": puts the event-buttons page's controller.
class ControlPageBindings
{
public:
    static void dependencies();
};
