/*
 * Keeps the volume levels and flags of demo mode in one Values object that lives as long as the
 * process. Getters and setters alike go through values(), so a change made by one caller is what
 * the next reader gets. Level setters pass their argument through wholeStep first, while flag
 * setters store it unchanged. The live and the saved values are separate fields: setting one does
 * not move the other, so a caller that saves or restores has to copy between them.
 */
#include "view_models/session/DemoVolumeStore.h"

#include <algorithm>
#include <cmath>

// A room as a demo should show it: speakers at a comfortable level, inputs a little lower.
struct DemoVolumeStore::Values
{
    double masterLevel = 17;
    bool muted = false;
    double lineOutLevel = 17;
    double savedMasterLevel = 17;
    double savedAudioIn1Level = 15;
    double savedAudioIn2Level = 15;
    double savedAudioIn3Level = 15;
    double savedUsbLevel = 15;
    double savedBluetoothLevel = 15;
    double savedMicrophonesLevel = 15;
    bool savedSpareFlag = false;
    bool savedMuted = false;
};

namespace {
double wholeStep(double level)
{
    // NaN compares false with both limits and would pass through the clamp; positive infinity
    // would end at 30. Both become 0 instead.
    if (!std::isfinite(level))
        return 0;
    return std::clamp(std::round(level), 0.0, 30.0);
}
} // namespace

DemoVolumeStore::Values &DemoVolumeStore::values()
{
    // Built from the defaults above on the first call, so no start-up order matters.
    static Values held;
    return held;
}

void DemoVolumeStore::resetForTesting()
{
    // Assigned in place, so a reference from values() keeps pointing at the live object.
    values() = Values();
}

double DemoVolumeStore::masterLevel()
{
    return values().masterLevel;
}
void DemoVolumeStore::setMasterLevel(double level)
{
    values().masterLevel = wholeStep(level);
}
bool DemoVolumeStore::muted()
{
    return values().muted;
}
void DemoVolumeStore::setMuted(bool muted)
{
    values().muted = muted;
}
double DemoVolumeStore::lineOutLevel()
{
    return values().lineOutLevel;
}
void DemoVolumeStore::setLineOutLevel(double level)
{
    values().lineOutLevel = wholeStep(level);
}
double DemoVolumeStore::savedMasterLevel()
{
    return values().savedMasterLevel;
}
void DemoVolumeStore::setSavedMasterLevel(double level)
{
    values().savedMasterLevel = wholeStep(level);
}
double DemoVolumeStore::savedAudioIn1Level()
{
    return values().savedAudioIn1Level;
}
void DemoVolumeStore::setSavedAudioIn1Level(double level)
{
    values().savedAudioIn1Level = wholeStep(level);
}
double DemoVolumeStore::savedAudioIn2Level()
{
    return values().savedAudioIn2Level;
}
void DemoVolumeStore::setSavedAudioIn2Level(double level)
{
    values().savedAudioIn2Level = wholeStep(level);
}
double DemoVolumeStore::savedAudioIn3Level()
{
    return values().savedAudioIn3Level;
}
void DemoVolumeStore::setSavedAudioIn3Level(double level)
{
    values().savedAudioIn3Level = wholeStep(level);
}
double DemoVolumeStore::savedUsbLevel()
{
    return values().savedUsbLevel;
}
void DemoVolumeStore::setSavedUsbLevel(double level)
{
    values().savedUsbLevel = wholeStep(level);
}
double DemoVolumeStore::savedBluetoothLevel()
{
    return values().savedBluetoothLevel;
}
void DemoVolumeStore::setSavedBluetoothLevel(double level)
{
    values().savedBluetoothLevel = wholeStep(level);
}
double DemoVolumeStore::savedMicrophonesLevel()
{
    return values().savedMicrophonesLevel;
}
void DemoVolumeStore::setSavedMicrophonesLevel(double level)
{
    values().savedMicrophonesLevel = wholeStep(level);
}
bool DemoVolumeStore::savedSpareFlag()
{
    return values().savedSpareFlag;
}
void DemoVolumeStore::setSavedSpareFlag(bool flag)
{
    values().savedSpareFlag = flag;
}
bool DemoVolumeStore::savedMuted()
{
    return values().savedMuted;
}
void DemoVolumeStore::setSavedMuted(bool muted)
{
    values().savedMuted = muted;
}
