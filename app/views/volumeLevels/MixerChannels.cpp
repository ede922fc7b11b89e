/*
 * Describes each mixer channel's exchange with the base station as stateless lookups. For one
 * channel, query() gives the datagram, levelFromReply() reads the answer, preferenceKey() names
 * where the level is kept and nextLink() names the channel to ask next. Master and Line Out have
 * commands of their own; the other six share the input commands and differ by input number.
 */
#include "views/volumeLevels/MixerChannels.h"

#include "utilities/ModelCode.h"
#include "view_models/base_station/BaseStationCommand.h"
#include "view_models/base_station/BaseStationReply.h"

using MixerChannel::Channel;

namespace {
// The input number of each input channel in the "#AIN1[I…]" queries and level commands.
int inputNumber(Channel channel)
{
    // Master and Line Out have no input number and give 0; query() and levelCommand() handle both
    // before they call this. With each channel listed and no default, a compiler can warn when a
    // new channel is not placed here.
    switch (channel) {
    case Channel::AudioIn1:
        return 1;
    case Channel::AudioIn2:
        return 2;
    case Channel::AudioIn3:
        return 3;
    case Channel::Usb:
        return 4;
    case Channel::Bluetooth:
        return 5;
    case Channel::Microphones:
        return 6;
    case Channel::Master:
    case Channel::LineOut:
        break;
    }
    return 0;
}
} // namespace

QByteArray MixerChannels::query(Channel channel)
{
    switch (channel) {
    case Channel::Master:
        return BaseStationCommand::masterQuery();
    case Channel::LineOut:
        return BaseStationCommand::lineOutQuery();
    // All six remaining channels are inputs, so inputNumber() gives 1 to 6 here.
    default:
        return BaseStationCommand::inputQuery(inputNumber(channel));
    }
}

std::optional<QByteArray> MixerChannels::levelCommand(Channel channel, double steps)
{
    switch (channel) {
    case Channel::Master:
        return BaseStationCommand::masterLevel(steps);
    case Channel::LineOut:
        return BaseStationCommand::lineOutLevel(steps);
    default:
        return BaseStationCommand::inputLevel(inputNumber(channel), steps);
    }
}

const PreferenceKeys::DoubleKey &MixerChannels::preferenceKey(Channel channel)
{
    switch (channel) {
    case Channel::Master:
        return PreferenceKeys::changeMasterVol;
    case Channel::LineOut:
        return PreferenceKeys::changeLineOutKey;
    // The audio inputs sit one name off: Audio In 1 uses changeAllMics, Audio In 2 changeAudio1
    // and Audio In 3 changeAudio2Key. Matching the keys to the channel names would make existing
    // files load their levels into the wrong rows.
    case Channel::AudioIn1:
        return PreferenceKeys::changeAllMics;
    case Channel::AudioIn2:
        return PreferenceKeys::changeAudio1;
    case Channel::AudioIn3:
        return PreferenceKeys::changeAudio2Key;
    case Channel::Usb:
        return PreferenceKeys::changeUsbKey;
    case Channel::Bluetooth:
        return PreferenceKeys::changeBluetoothKey;
    case Channel::Microphones:
        return PreferenceKeys::changeMicrophoneKey;
    }
    // Reached only by a value outside the enum; a reference has to be returned, so there is no
    // empty result.
    return PreferenceKeys::changeMasterVol;
}

QString MixerChannels::startFailureLine(Channel channel)
{
    switch (channel) {
    case Channel::Master:
        return QStringLiteral("Exception in getvolumedata volume-->");
    case Channel::LineOut:
        return QStringLiteral("Exception in getLineOutVolumeData volume-->");
    case Channel::AudioIn1:
        return QStringLiteral("Exception in getVolumeDataAudio1-->");
    case Channel::AudioIn2:
        return QStringLiteral("Exception in getVolumeDataAudio2-->");
    case Channel::AudioIn3:
        return QStringLiteral("Exception in getVolumeDataAudio3-->");
    case Channel::Usb:
        return QStringLiteral("Exception in getVolumeDataUsb-->");
    case Channel::Bluetooth:
        return QStringLiteral("Exception in getVolumeDataBluetooth-->");
    case Channel::Microphones:
        return QStringLiteral("Exception in getVolumeDataMicrophones-->");
    }
    return {};
}

bool MixerChannels::isAsked(Channel channel, const QString &model)
{
    switch (channel) {
    case Channel::Usb:
    case Channel::Bluetooth:
    case Channel::Microphones:
        return ModelCode::isCorvel(model);
    default:
        return true;
    }
}

bool MixerChannels::silenceIsCommunicationError(Channel channel)
{
    return channel == Channel::Master || channel == Channel::LineOut;
}

// On a Corvel model the chain from Master is Line Out, Audio In 1, Audio In 2, USB, Bluetooth,
// Microphones. On the others it is Audio In 1, Audio In 2, Audio In 3. Both the step after Master
// and the step after Audio In 2 depend on the model, and each chain passes only through channels
// whose rows that model shows.
std::optional<Channel> MixerChannels::nextLink(Channel channel, const QString &model)
{
    const bool corvel = ModelCode::isCorvel(model);
    switch (channel) {
    case Channel::Master:
        return corvel ? Channel::LineOut : Channel::AudioIn1;
    case Channel::LineOut:
        return Channel::AudioIn1;
    case Channel::AudioIn1:
        return Channel::AudioIn2;
    case Channel::AudioIn2:
        return corvel ? Channel::Usb : Channel::AudioIn3;
    case Channel::Usb:
        return Channel::Bluetooth;
    case Channel::Bluetooth:
        return Channel::Microphones;
    case Channel::AudioIn3:
    case Channel::Microphones:
        break;
    }
    return std::nullopt;
}

bool MixerChannels::isValidMasterReply(const QString &reply)
{
    return BaseStationReply::isMasterAnswer(reply);
}

std::optional<int> MixerChannels::levelFromReply(Channel channel, const QString &reply)
{
    switch (channel) {
    // Each kind of channel has its own test for a reply to drop, made before parsing, so that a
    // dropped reply gives no level rather than a level of 0.
    case Channel::Master:
        if (!isValidMasterReply(reply))
            return std::nullopt;
        return BaseStationReply::getVolumeData(reply);
    case Channel::LineOut:
        // The comparison is with the whole text: only a reply that is exactly "<Command" is
        // dropped here, and a longer one that starts with it goes on to the parser. Line Out also
        // has a parser of its own.
        if (reply.isEmpty() || reply == QLatin1String("<Command"))
            return std::nullopt;
        return BaseStationReply::getVolumeCorvelData(reply);
    default:
        if (reply.isEmpty())
            return std::nullopt;
        return BaseStationReply::getVolumeData(reply);
    }
}
