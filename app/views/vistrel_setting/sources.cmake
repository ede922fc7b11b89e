# The camera settings page; its route shares the camera page's binding (views/vistrel/VistrelBinding).
list(APPEND APP_SOURCES
  views/vistrel_setting/VistrelSettingController.h views/vistrel_setting/VistrelSettingController.cpp
)
list(APPEND APP_QML
  views/vistrel_setting/VistrelSettingScreen.qml
)
