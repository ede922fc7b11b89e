# The background chooser.
list(APPEND APP_SOURCES
  views/background_image/BackgroundImageController.h views/background_image/BackgroundImageController.cpp
)
list(APPEND APP_QML
  views/background_image/BackgroundImageScreen.qml
  views/background_image/BackgroundImageCell.qml
)
