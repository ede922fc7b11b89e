#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The eight audio channels of a base station as the mixer shows them. Pages name a row's
// channel with these values (MixerChannel.Master …).
namespace MixerChannel {
Q_NAMESPACE
QML_ELEMENT

enum Channel {
    Master,
    LineOut,
    AudioIn1,
    AudioIn2,
    AudioIn3,
    Usb,
    Bluetooth,
    Microphones,
};
Q_ENUM_NS(Channel)

inline constexpr int count = 8;
} // namespace MixerChannel
