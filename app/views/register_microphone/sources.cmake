list(APPEND APP_SOURCES
  views/register_microphone/RegisterMicrophoneController.h views/register_microphone/RegisterMicrophoneController.cpp
)
list(APPEND APP_QML
  views/register_microphone/RegisterMicrophone.qml
)
