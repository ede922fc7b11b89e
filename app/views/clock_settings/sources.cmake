# The clock settings page.
list(APPEND APP_SOURCES
  views/clock_settings/DisplayTimeAfter.h views/clock_settings/DisplayTimeAfter.cpp
  views/clock_settings/ClockSettingsController.h views/clock_settings/ClockSettingsController.cpp
)
list(APPEND APP_QML
  views/clock_settings/ClockSetting.qml
  views/clock_settings/DropDownBox.qml
)
