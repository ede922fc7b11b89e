list(APPEND APP_SOURCES
  views/student_mic/StudentMicController.h views/student_mic/StudentMicController.cpp
  views/student_mic/StudentMicBindings.h views/student_mic/StudentMicBindings.cpp
)
list(APPEND APP_QML
  views/student_mic/StudentMic.qml
)
