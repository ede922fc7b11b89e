#pragma once

#include "model_Class/SystemDeviceInfoModel.h"

#include <QStringList>

#include <optional>

// The lines of the base-station information page's system-information block, from the first
// unit of the device-information document. A value the unit does not report has no line.
class SystemInfoText
{
public:
    // Empty when the document lists no unit.
    static QStringList lines(const std::optional<SystemDeviceInfoModel> &info);
};
