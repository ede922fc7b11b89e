#pragma once

// Binding of the route "/VolumeLevelScreen": puts the mixer's controller.
class VolumelevelsBinding
{
public:
    static void dependencies();
};
