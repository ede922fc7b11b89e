#pragma once

#include <QString>

// One base station that answered the model probe.
struct DeviceModel
{
    // As reported, case unchanged; "" when the reply had no fourth field.
    QString modelCode;

    bool operator==(const DeviceModel &) const = default;
};
