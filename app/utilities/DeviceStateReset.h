#pragma once

#include <QList>

#include <functional>

// Sign-out forgets the base station's device state (events, device information, microphones,
// options, light feedback, Bluetooth pairing). The holders of that state install their reset
// step here, so the sign-out needs no knowledge of their records.
class DeviceStateReset
{
public:
    using Step = std::function<void()>;

    static void install(Step step);
    // Runs every installed step, in the order installed.
    static void run();

private:
    static QList<Step> &installed();
};
