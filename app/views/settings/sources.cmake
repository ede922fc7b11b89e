# The settings screen.
list(APPEND APP_SOURCES
  views/settings/SettingsController.h views/settings/SettingsController.cpp
  views/settings/SettingsBindings.h views/settings/SettingsBindings.cpp
)
list(APPEND APP_QML
  views/settings/SettingScreen.qml
  views/settings/SettingsRow.qml
)
