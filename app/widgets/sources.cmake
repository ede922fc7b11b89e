# The shared screen kit: theme, bottom strips, help popup, buttons and the zoomable picture.
list(APPEND APP_SOURCES
  widgets/AppTheme.h widgets/AppTheme.cpp
  widgets/EmojiFamily.h widgets/EmojiFamily.cpp
  widgets/ErrorMessageStrips.h widgets/ErrorMessageStrips.cpp
  widgets/HelpText.h
  widgets/HelpTexts.h widgets/HelpTexts.cpp
  widgets/HelpTextRenderer.h widgets/HelpTextRenderer.cpp
  widgets/HelpDialogContent.h widgets/HelpDialogContent.cpp
  widgets/LinkLauncher.h widgets/LinkLauncher.cpp
  widgets/HomeWidgets.h widgets/HomeWidgets.cpp
  widgets/MapObject.h widgets/MapObject.cpp
  widgets/ImageViewportState.h widgets/ImageViewportState.cpp
  widgets/ImageViewportLayout.h widgets/ImageViewportLayout.cpp
  widgets/MyRoundedRectSliderTrackShape.h widgets/MyRoundedRectSliderTrackShape.cpp
  widgets/LabelBoxPainter.h widgets/LabelBoxPainter.cpp
  widgets/PaintedLabelBox.h widgets/PaintedLabelBox.cpp
  widgets/PreparedLabels.h widgets/PreparedLabels.cpp
  widgets/SidewaysWheel.h widgets/SidewaysWheel.cpp
  widgets/KeepFocusInView.h widgets/KeepFocusInView.cpp
  widgets/PaintedPictures.h widgets/PaintedPictures.cpp
  widgets/TitleBarActions.h
  widgets/TitleBarActions.cpp
)
list(APPEND APP_QML
  widgets/ErrorMessageWidget.qml
  widgets/PageBackground.qml
  widgets/ExitDemoModeMessageButton.qml
  widgets/NoInternetConnectionMessageButton.qml
  widgets/ShowErrorMessage.qml
  widgets/AppPopup.qml
  widgets/HelpDialog.qml
  widgets/HelpDialogCard.qml
  widgets/MainDiscriptionTextWidget.qml
  widgets/TextButtonWidget.qml
  widgets/FocusMark.qml
  widgets/PageScrollBar.qml
  widgets/TorvaneLogoAsset.qml
  widgets/DividerWidget.qml
  widgets/home_widgets/TapArea.qml
  widgets/home_widgets/TintedIcon.qml
  widgets/home_widgets/BackdropFilter.qml
  widgets/home_widgets/BackdropEffect.qml
  widgets/home_widgets/BlurButtonWidget.qml
  widgets/home_widgets/ButtonWidget.qml
  widgets/home_widgets/CameraButtonWidget.qml
  widgets/home_widgets/BlurTextButtonWidget.qml
  widgets/ImageViewport.qml
  widgets/ZoomContainer.qml
  widgets/ImageWithLoader.qml
  widgets/InnerShadowSlider.qml
)

# The microphone and Bluetooth pages' shared pieces: the microphone list with its rows and
# Locate control, the refresh pill, the beep legend entry, the numbered steps and the texts.
list(APPEND APP_SOURCES
  widgets/mic_widgets/MicrophoneDisplay.h widgets/mic_widgets/MicrophoneDisplay.cpp
  widgets/mic_widgets/MicLocator.h widgets/mic_widgets/MicLocator.cpp
  widgets/mic_widgets/BluetoothWidget.h widgets/mic_widgets/BluetoothWidget.cpp
  widgets/mic_widgets/RegisterMicrophoneWidget.h widgets/mic_widgets/RegisterMicrophoneWidget.cpp
)
list(APPEND APP_QML
  widgets/mic_widgets/IconAndTextWidget.qml
  widgets/mic_widgets/RefreshPill.qml
  widgets/mic_widgets/MicrophoneRow.qml
  widgets/mic_widgets/MicrophoneList.qml
  widgets/mic_widgets/NumberedStep.qml
  widgets/mic_widgets/NumberedSteps.qml
  widgets/mic_widgets/PairButtonWidget.qml
)
