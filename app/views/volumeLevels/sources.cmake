list(APPEND APP_SOURCES
  views/volumeLevels/MixerChannel.h
  views/volumeLevels/MixerChannels.h views/volumeLevels/MixerChannels.cpp
  views/volumeLevels/MixerChannelModel.h views/volumeLevels/MixerChannelModel.cpp
  views/volumeLevels/MixerLayout.h views/volumeLevels/MixerLayout.cpp
  views/volumeLevels/VolumelevelsTimings.h
  views/volumeLevels/VolumelevelsController.h views/volumeLevels/VolumelevelsController.cpp
  views/volumeLevels/VolumelevelsBinding.h views/volumeLevels/VolumelevelsBinding.cpp
  views/volumeLevels/SliderScreenState.h views/volumeLevels/SliderScreenState.cpp
)
list(APPEND APP_QML
  views/volumeLevels/SliderScreen.qml
  views/volumeLevels/MixerRow.qml
  views/volumeLevels/MixerRowLabel.qml
  views/volumeLevels/CommomSliderWidget.qml
)
