list(APPEND APP_SOURCES
  views/vistrel/VistrelTimings.h
  views/vistrel/VideoPlayerController.h views/vistrel/VideoPlayerController.cpp
  views/vistrel/VideoView.h views/vistrel/VideoView.cpp
  views/vistrel/VideoOcclusion.h views/vistrel/VideoOcclusion.cpp
  views/vistrel/PresetRowRules.h views/vistrel/PresetRowRules.cpp
  views/vistrel/VistrelScreenRules.h views/vistrel/VistrelScreenRules.cpp
  views/vistrel/VistrelController.h views/vistrel/VistrelController.cpp
  views/vistrel/VistrelBinding.h views/vistrel/VistrelBinding.cpp
  views/vistrel/VistrelState.h views/vistrel/VistrelState.cpp
)
list(APPEND APP_QML
  views/vistrel/Vistrel.qml
  views/vistrel/VistrelPad.qml
  views/vistrel/PresetRow.qml
  views/vistrel/PresetEditDialog.qml
)
