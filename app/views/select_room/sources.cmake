list(APPEND APP_SOURCES
  views/select_room/RoomDeviceAddresses.h views/select_room/RoomDeviceAddresses.cpp
  views/select_room/SelectRoomTimings.h
  views/select_room/RoomReachabilityProbe.h views/select_room/RoomReachabilityProbe.cpp
  views/select_room/SelectRoomController.h views/select_room/SelectRoomController.cpp
)
list(APPEND APP_QML
  views/select_room/SelectRoom.qml
)
