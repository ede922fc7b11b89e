list(APPEND APP_SOURCES
  views/connected_device/ConnectedMicRow.h views/connected_device/ConnectedMicRow.cpp
  views/connected_device/ConnectedDeviceController.h views/connected_device/ConnectedDeviceController.cpp
  views/connected_device/ConnectedDeviceBindings.h views/connected_device/ConnectedDeviceBindings.cpp
)
list(APPEND APP_QML
  views/connected_device/DeviceRow.qml
  views/connected_device/ConnectedDevicePage.qml
)
