list(APPEND APP_SOURCES
  views/torvane_device/SystemInfoText.h views/torvane_device/SystemInfoText.cpp
  views/torvane_device/DeviceCardLayout.h views/torvane_device/DeviceCardLayout.cpp
  views/torvane_device/TorvaneDeviceController.h views/torvane_device/TorvaneDeviceController.cpp
)
list(APPEND APP_QML
  views/torvane_device/DeviceCard.qml
  views/torvane_device/TorvaneDeviceScreen.qml
)
