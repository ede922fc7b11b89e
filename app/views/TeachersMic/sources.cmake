list(APPEND APP_SOURCES
  views/TeachersMic/TeachersMicTimings.h
  views/TeachersMic/MicOptionQuery.h views/TeachersMic/MicOptionQuery.cpp
  views/TeachersMic/TeachersmicController.h views/TeachersMic/TeachersmicController.cpp
  views/TeachersMic/TeachersMicBinding.h views/TeachersMic/TeachersMicBinding.cpp
  views/TeachersMic/MicButtonLabels.h views/TeachersMic/MicButtonLabels.cpp
  views/TeachersMic/TeacherMicButtonPicture.h views/TeachersMic/TeacherMicButtonPicture.cpp
  views/TeachersMic/TeacherMicPictureLayout.h views/TeachersMic/TeacherMicPictureLayout.cpp
  views/TeachersMic/TeacherMicZoom.h views/TeachersMic/TeacherMicZoom.cpp
  views/TeachersMic/DoubleTapSequence.h views/TeachersMic/DoubleTapSequence.cpp
)
list(APPEND APP_QML
  views/TeachersMic/TeacherMic.qml
  views/TeachersMic/TeacherMicOptionsPanel.qml
  views/TeachersMic/TeacherMicOptionRow.qml
  views/TeachersMic/CustomCheckBox.qml
  views/TeachersMic/TeacherMicPictureArea.qml
  views/TeachersMic/TeacherMicLabelledPicture.qml
  views/TeachersMic/MicButtonLabel.qml
  views/TeachersMic/DividerBeepText.qml
)
