/*
 * Decides the mixer page's layout from the model code, the orientation and the page's flags, and
 * keeps no state between calls. Most answers turn on whether the model is a Corvel, which swaps
 * the first input row, the visible channels and the place of Save and Revert. What is fixed for a
 * channel comes from one table behind look(). Channels arrive as plain ints from QML, so an
 * unknown number gets an empty or hidden answer.
 */
#include "views/volumeLevels/MixerLayout.h"

#include "utilities/ModelCode.h"
#include "views/volumeLevels/MixerChannel.h"

#include <array>
#include <cmath>

MixerLayout *MixerLayout::instance()
{
    // Created at first use and held by pointer, so no static destructor runs for it at exit.
    static MixerLayout *layout = new MixerLayout;
    return layout;
}

bool MixerLayout::isCorvel(const QString &model)
{
    return ModelCode::isCorvel(model);
}

QString MixerLayout::speakersIcon(const QString &model)
{
    return isCorvel(model) ? QStringLiteral("qrc:/assets/images/speakers.svg")
                           : QStringLiteral("qrc:/assets/images/volume_speaker_img.svg");
}

MixerLayout::SaveRevertPlacement MixerLayout::saveRevertPlacement(bool landscape, const QString &model, bool isDemoMode)
{
    // The order of the tests matters. Portrait wins over the model, and Corvel wins over demo
    // mode: a Corvel in landscape gives InInputRows even in a demo, while the same model in
    // portrait gives StackedAtEnd.
    if (!landscape)
        return StackedAtEnd;
    if (isCorvel(model))
        return InInputRows;
    if (isDemoMode || ModelCode::isOneOf(model, {"RQ-410", "RQ-ZORLA", "WV-OLP"}))
        return OneLineAtEnd;
    return NoSaveRevert;
}

int MixerLayout::firstInputChannel(const QString &model)
{
    return isCorvel(model) ? MixerChannel::Microphones : MixerChannel::AudioIn1;
}

MixerLayout::FirstInputLabel MixerLayout::firstInputLabel(const QString &model, bool isBaseStationAvailable)
{
    // The Corvel row drives the microphones channel: an Audio In 1 name there would mislabel it.
    if (isCorvel(model))
        return AllMicsWithMicrophone;
    return isBaseStationAvailable ? AllMicsWithBadge : AudioIn1Editor;
}

int MixerLayout::wholeLevel(double level)
{
    // Converting NaN or an infinity to int is undefined behaviour, so these read as 0. A level of
    // 12.5 shows as 13.
    if (!std::isfinite(level))
        return 0;
    return int(std::round(level));
}

bool MixerLayout::isShown(int channel, const QString &model)
{
    switch (channel) {
    case MixerChannel::LineOut:
    case MixerChannel::Microphones:
    case MixerChannel::Usb:
    case MixerChannel::Bluetooth:
        return isCorvel(model);
    case MixerChannel::AudioIn3:
        return !isCorvel(model);
    // Master, Audio In 1 and Audio In 2 end here and are shown on every model. A Corvel thus has
    // seven rows and the others four.
    default:
        return channel >= 0 && channel < MixerChannel::count;
    }
}

// The table is positional: a new channel needs its entry at the same place as in the enum, or the
// rows after it take each other's names and icons.
const MixerLayout::ChannelLook &MixerLayout::look(int channel)
{
    // In the order of MixerChannel::Channel.
    static const std::array<ChannelLook, MixerChannel::count> looks = {{
        {"speakersRow", "speakersLabel", "", "", false, "Speakers"},
        {"lineOutRow", "lineOutLabel", "", "qrc:/assets/images/line_out.svg", false, "Line Out"},
        {"audioIn1Row", "audioIn1Label", "1", "", false, "All Mics"},
        {"audioIn2Row", "audioIn2Label", "2", "", false, ""},
        {"audioIn3Row", "audioIn3Label", "3", "", false, ""},
        {"usbRow", "usbLabel", "", "qrc:/assets/images/usb.svg", true, ""},
        {"bluetoothRow", "bluetoothLabel", "", "qrc:/assets/images/bluetooth.svg", true, "Bluetooth"},
        {"microphonesRow", "allMicsLabel", "", "qrc:/assets/images/microphone.svg", true, "All Mics"},
    }};
    // Stands in for a channel out of range, so that callers can read the fields without a check.
    static const ChannelLook none{"", "", "", "", false, ""};
    return channel >= 0 && channel < MixerChannel::count ? looks[channel] : none;
}

QString MixerLayout::badge(int channel)
{
    return QString::fromLatin1(look(channel).badge);
}

QString MixerLayout::icon(int channel, const QString &model)
{
    // The speakers' picture follows the model.
    return channel == MixerChannel::Master ? speakersIcon(model) : QString::fromLatin1(look(channel).icon);
}

bool MixerLayout::iconDims(int channel)
{
    return look(channel).iconDims;
}

QString MixerLayout::fixedLabel(int channel)
{
    return QString::fromLatin1(look(channel).fixedLabel);
}

MixerLayout::RowEnd MixerLayout::rowEnd(int channel, SaveRevertPlacement placement)
{
    // Tested before the placement, so the speakers' row keeps its mute button in every layout.
    if (channel == MixerChannel::Master)
        return MuteButton;
    if (placement != InInputRows)
        return NoRowEnd;
    // InInputRows is given only for Corvel models, and those are the ones that show the USB and
    // Bluetooth rows, so the buttons do not land on a hidden row.
    if (channel == MixerChannel::Usb)
        return SaveButton;
    if (channel == MixerChannel::Bluetooth)
        return RevertButton;
    return NoRowEnd;
}

QString MixerLayout::rowName(int channel, const QString &model)
{
    // The name follows the position, not the channel: on a Corvel the microphones take it and
    // Audio In 1 is "audioIn1Row"; on the others Audio In 1 takes it.
    if (channel == firstInputChannel(model))
        return QStringLiteral("firstInputRow");
    return QString::fromLatin1(look(channel).rowName);
}

QString MixerLayout::labelName(int channel, bool editable)
{
    // Audio In 1 is the "All Mics" row of the other models while it is not an editor.
    if (channel == MixerChannel::AudioIn1 && !editable)
        return QStringLiteral("allMicsLabel");
    return QString::fromLatin1(look(channel).labelName);
}
