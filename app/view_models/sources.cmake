list(APPEND APP_SOURCES
  view_models/BackgroundImageModel.h view_models/BackgroundImageModel.cpp
  view_models/PresetModelClass.h view_models/PresetModelClass.cpp
  view_models/VistrelPresetViewModel.h view_models/VistrelPresetViewModel.cpp
  view_models/BaseStationCommand.h view_models/BaseStationCommand.cpp
  view_models/BaseStationReply.h view_models/BaseStationReply.cpp
  view_models/DiscoveryReply.h view_models/DiscoveryReply.cpp
  view_models/CampusStatusDocument.h view_models/CampusStatusDocument.cpp
  view_models/DeviceModel.h
  view_models/ScanNetworkViewModel.h view_models/ScanNetworkViewModel.cpp
  view_models/VistrelViewModel.h view_models/VistrelViewModel.cpp
  view_models/VolumeLevelsViewModel.h view_models/VolumeLevelsViewModel.cpp
)
list(APPEND APP_SOURCES
  view_models/TextButtonObject.h view_models/TextButtonObject.cpp
)
