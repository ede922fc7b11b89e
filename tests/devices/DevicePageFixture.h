#pragma once

#include "model_Class/Micinfo.h"

#include <QList>

class BaseStationFixture;

// What a base station with events, device information, options and a paired Bluetooth device
// answers the device pages, and its two microphones: the pages drawn in their full state.
namespace DevicePageFixture {
void answer(BaseStationFixture &station);
QList<Micinfo> twoMicrophones();
} // namespace DevicePageFixture
