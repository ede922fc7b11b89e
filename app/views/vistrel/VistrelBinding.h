#pragma once

// Binding of the routes "/Vistrel" and "/VistrelSetting": puts the camera page's controller.
class VistrelBinding
{
public:
    static void dependencies();
};
