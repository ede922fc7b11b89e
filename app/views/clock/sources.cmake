# The clock page and screen saver.
list(APPEND APP_SOURCES
  views/clock/ClockTimings.h
  views/clock/ClockController.h views/clock/ClockController.cpp
)
list(APPEND APP_QML
  views/clock/ClockScreen.qml
)
