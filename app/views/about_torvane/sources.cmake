list(APPEND APP_SOURCES
  views/about_torvane/AboutTorvaneController.h views/about_torvane/AboutTorvaneController.cpp
)
list(APPEND APP_QML
  views/about_torvane/AboutTorvane.qml
  views/about_torvane/AboutTextWidget.qml
  views/about_torvane/AboutTorvaneText.qml
  views/about_torvane/CreditPopup.qml
)
