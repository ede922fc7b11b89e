#pragma once

// Binding of the routes "/CorvelHorizontalDetailPage" and "/CorvelCampusHorizontalDetailPage":
// puts the faceplate pages' controller.
class CorvelDeviceBinding
{
public:
    static void dependencies();
};
