#pragma once

#include "platform/RegisteredOnly.h"

class PluginRegistrar;

// The system mixer's volume. The application does not read it and the host links no mixer
// library, so it reports the volume as unknown.
class SystemVolumePlugin : public SystemVolume
{
public:
    static void registerWith(PluginRegistrar registrar);

    double volume() const override { return -1.0; }
};
