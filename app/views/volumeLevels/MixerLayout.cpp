#include "views/volumeLevels/MixerLayout.h"

#include "utilities/ModelCode.h"
#include "views/volumeLevels/MixerChannel.h"

#include <cmath>

MixerLayout *MixerLayout::instance()
{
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
    if (!std::isfinite(level))
        return 0;
    return int(std::round(level));
}
