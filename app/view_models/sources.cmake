list(APPEND APP_SOURCES
  view_models/VistrelPresetViewModel.h view_models/VistrelPresetViewModel.cpp
  view_models/BaseStationCommand.h view_models/BaseStationCommand.cpp
  view_models/BaseStationReply.h view_models/BaseStationReply.cpp
  view_models/DiscoveryReply.h view_models/DiscoveryReply.cpp
  view_models/CampusStatusDocument.h view_models/CampusStatusDocument.cpp
  view_models/DeviceModel.h
  view_models/ScanNetworkViewModel.h view_models/ScanNetworkViewModel.cpp
  view_models/VistrelViewModel.h view_models/VistrelViewModel.cpp
  view_models/VolumeLevelsViewModel.h view_models/VolumeLevelsViewModel.cpp
  view_models/DeviceListModel.h view_models/DeviceListModel.cpp
  view_models/AppLifecycleObserver.h
  view_models/session/DemoModeState.h view_models/session/DemoModeState.cpp
  view_models/session/SignInState.h view_models/session/SignInState.cpp
  view_models/AppLifecycleObserver.cpp
  view_models/session/DemoVolumeStore.h
  view_models/session/DemoVolumeStore.cpp
  view_models/session/RoomSelection.h
  view_models/session/RoomSelection.cpp
  view_models/session/RoomListItemModel.h
  view_models/session/RoomListItemModel.cpp
  view_models/session/SessionSignOut.h
  view_models/session/SessionSignOut.cpp
  view_models/SpeechFeatureQueries.h
  view_models/SpeechFeatureQueries.cpp
  view_models/BluetoothStateHolder.h view_models/BluetoothStateHolder.cpp
  view_models/BluetoothDisconnect.h
  view_models/BluetoothDisconnect.cpp
  view_models/VistrelCommands.h
  view_models/VistrelCommands.cpp
)
list(APPEND APP_SOURCES
  view_models/TextButtonObject.h view_models/TextButtonObject.cpp
  # The base station's HTTP documents, status pages and locator.
  view_models/BaseStationDocumentText.h view_models/BaseStationDocumentText.cpp
  view_models/StatusPageText.h view_models/StatusPageText.cpp
  view_models/BaseStationGate.h view_models/BaseStationGate.cpp
  view_models/BaseStationHttpApi.h view_models/BaseStationHttpApi.cpp
  view_models/MicEventState.h view_models/MicEventState.cpp
  view_models/MicinfoListModel.h view_models/MicinfoListModel.cpp
  view_models/BaseStationState.h view_models/BaseStationState.cpp
  view_models/CorvelState.h view_models/CorvelState.cpp
  view_models/documents/MicDocumentCache.h view_models/documents/MicDocumentCache.cpp
  view_models/documents/DocumentRun.h view_models/documents/DocumentRun.cpp
  view_models/documents/CorvelEventFetch.h view_models/documents/CorvelEventFetch.cpp
  view_models/documents/BluetoothStateFetch.h view_models/documents/BluetoothStateFetch.cpp
  view_models/documents/SystemDeviceInfoFetch.h view_models/documents/SystemDeviceInfoFetch.cpp
  view_models/documents/MicInfoFetch.h view_models/documents/MicInfoFetch.cpp
  view_models/documents/MicOptionsFetch.h view_models/documents/MicOptionsFetch.cpp
  view_models/documents/MicButtonsFetch.h view_models/documents/MicButtonsFetch.cpp
  view_models/documents/GlimraFetch.h view_models/documents/GlimraFetch.cpp
  view_models/MicEventViewModel.h view_models/MicEventViewModel.cpp
  view_models/BaseStationViewModel.h view_models/BaseStationViewModel.cpp
  view_models/CorvelViewModel.h view_models/CorvelViewModel.cpp
)
