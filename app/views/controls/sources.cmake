list(APPEND APP_SOURCES
  views/controls/ControlPageButton.h views/controls/ControlPageButton.cpp
  views/controls/ControlPageController.h views/controls/ControlPageController.cpp
  views/controls/ControlPageBindings.h views/controls/ControlPageBindings.cpp
)
list(APPEND APP_QML
  views/controls/ControlPage.qml
)
