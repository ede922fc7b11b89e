/*
 * Turns the first reported unit into labelled text lines, skipping absent values.
 */
#include "views/torvane_device/SystemInfoText.h"

#include "utilities/IsolatedText.h"

QStringList SystemInfoText::lines(const std::optional<SystemDeviceInfoModel> &info)
{
    // These checks must come before first(), which needs a non-empty list.
    if (!info || !info->devices || info->devices->isEmpty())
        return {};
    const Devices &unit = info->devices->first();
    QStringList lines;
    if (unit.model)
        lines.append(QStringLiteral("Model: ") + IsolatedText::of(*unit.model));
    if (unit.serialno)
        lines.append(QStringLiteral("Serial Number: ") + IsolatedText::of(*unit.serialno));
    if (unit.hwrev)
        lines.append(QStringLiteral("Hardware Rev: ") + IsolatedText::of(*unit.hwrev));
    // A unit may report no firmware at all: then there is no such line.
    if (unit.fwinfo && !unit.fwinfo->isEmpty() && unit.fwinfo->first().version)
        lines.append(QStringLiteral("Main Firmware: ") + IsolatedText::of(*unit.fwinfo->first().version));
    // Fixed text, added for any listed unit, so an otherwise silent unit still yields one line.
    lines.append(QStringLiteral("Region: US/CA"));
    return lines;
}
