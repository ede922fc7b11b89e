list(APPEND APP_SOURCES
  view_models/VistrelPresetViewModel.h view_models/VistrelPresetViewModel.cpp
  view_models/DeviceModel.h
  view_models/ScanNetworkViewModel.h view_models/ScanNetworkViewModel.cpp
  view_models/VistrelViewModel.h view_models/VistrelViewModel.cpp
  view_models/VolumeLevelsViewModel.h view_models/VolumeLevelsViewModel.cpp
  view_models/DeviceListModel.h view_models/DeviceListModel.cpp
  view_models/AppLifecycleObserver.h
  view_models/session/DemoModeStore.h view_models/session/DemoModeStore.cpp
  view_models/session/SignInStore.h view_models/session/SignInStore.cpp
  view_models/AppLifecycleObserver.cpp
  view_models/session/DemoVolumeStore.h
  view_models/session/DemoVolumeStore.cpp
  view_models/session/RoomSelection.h
  view_models/session/RoomSelection.cpp
  view_models/session/RoomListRefresh.h
  view_models/session/RoomListItemModel.h
  view_models/session/RoomListItemModel.cpp
  view_models/session/SessionSignOut.h
  view_models/session/SessionSignOut.cpp
  view_models/session/SessionRefresh.h view_models/session/SessionRefresh.cpp
  view_models/SpeechFeatureQueries.h
  view_models/SpeechFeatureQueries.cpp
  view_models/BluetoothPairingProgress.h view_models/BluetoothPairingProgress.cpp
  view_models/BackgroundChooser.h
  view_models/HomeStatusLight.h
  view_models/ReachabilityRules.h view_models/ReachabilityRules.cpp
  view_models/BluetoothDisconnect.h
  view_models/BluetoothDisconnect.cpp
)
list(APPEND APP_SOURCES
  view_models/TextButtonObject.h view_models/TextButtonObject.cpp
  # The base station's shared device state and the views that fetch it.
  view_models/MicEventStore.h view_models/MicEventStore.cpp
  view_models/MicinfoListModel.h view_models/MicinfoListModel.cpp
  view_models/BaseStationStore.h view_models/BaseStationStore.cpp
  view_models/CorvelStore.h view_models/CorvelStore.cpp
  view_models/MicEventViewModel.h view_models/MicEventViewModel.cpp
  view_models/BaseStationViewModel.h view_models/BaseStationViewModel.cpp
  view_models/CorvelViewModel.h view_models/CorvelViewModel.cpp
)
# The base-station link: its one gate, the wire formats of the base station and the camera, and
# the document client.
list(APPEND APP_SOURCES
  view_models/base_station/BaseStationLink.h view_models/base_station/BaseStationLink.cpp
  view_models/base_station/SharedGet.h view_models/base_station/SharedGet.cpp
  view_models/base_station/BaseStationCommand.h view_models/base_station/BaseStationCommand.cpp
  view_models/base_station/BaseStationReply.h view_models/base_station/BaseStationReply.cpp
  view_models/base_station/BaseStationHttpApi.h view_models/base_station/BaseStationHttpApi.cpp
  view_models/base_station/BaseStationTimings.h
  view_models/base_station/BaseStationModel.h view_models/base_station/BaseStationModel.cpp
  view_models/base_station/BaseStationDocumentText.h view_models/base_station/BaseStationDocumentText.cpp
  view_models/base_station/StatusPageText.h view_models/base_station/StatusPageText.cpp
  view_models/base_station/DiscoveryReply.h view_models/base_station/DiscoveryReply.cpp
  view_models/base_station/CampusStatusDocument.h view_models/base_station/CampusStatusDocument.cpp
  view_models/base_station/CameraCommandFrame.h view_models/base_station/CameraCommandFrame.cpp
  view_models/base_station/CameraPowerInquiry.h view_models/base_station/CameraPowerInquiry.cpp
  view_models/base_station/VistrelCommands.h view_models/base_station/VistrelCommands.cpp
  view_models/base_station/documents/MicDocumentCache.h view_models/base_station/documents/MicDocumentCache.cpp
  view_models/base_station/documents/DocumentRun.h view_models/base_station/documents/DocumentRun.cpp
  view_models/base_station/documents/CorvelEventFetch.h view_models/base_station/documents/CorvelEventFetch.cpp
  view_models/base_station/documents/BluetoothStateFetch.h view_models/base_station/documents/BluetoothStateFetch.cpp
  view_models/base_station/documents/SystemDeviceInfoFetch.h view_models/base_station/documents/SystemDeviceInfoFetch.cpp
  view_models/base_station/documents/MicInfoFetch.h view_models/base_station/documents/MicInfoFetch.cpp
  view_models/base_station/documents/MicOptionsFetch.h view_models/base_station/documents/MicOptionsFetch.cpp
  view_models/base_station/documents/MicButtonsFetch.h view_models/base_station/documents/MicButtonsFetch.cpp
  view_models/base_station/documents/GlimraFetch.h view_models/base_station/documents/GlimraFetch.cpp
)
