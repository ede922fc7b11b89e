/*
 * Keeps the steps in a function-local static, so installing works even during other files' static
 * initialisation.
 */
#include "utilities/DeviceStateReset.h"

QList<DeviceStateReset::Step> &DeviceStateReset::installed()
{
    static QList<Step> steps;
    return steps;
}

void DeviceStateReset::install(Step step)
{
    installed().append(std::move(step));
}

void DeviceStateReset::run()
{
    // A step must not install another, since appending could move the list under this loop.
    for (const Step &step : std::as_const(installed()))
        step();
}
