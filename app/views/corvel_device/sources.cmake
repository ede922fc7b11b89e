list(APPEND APP_SOURCES
  views/corvel_device/CorvelEventLabel.h views/corvel_device/CorvelEventLabel.cpp
  views/corvel_device/CorvelFaceplateLayout.h views/corvel_device/CorvelFaceplateLayout.cpp
  views/corvel_device/CorvelDeviceController.h views/corvel_device/CorvelDeviceController.cpp
  views/corvel_device/CorvelDeviceBinding.h views/corvel_device/CorvelDeviceBinding.cpp
)
list(APPEND APP_QML
  views/corvel_device/CommonMicBluetoothRow.qml
  views/corvel_device/CorvelPlainPicture.qml
  views/corvel_device/CorvelLabelledPicture.qml
  views/corvel_device/CorvelSetupArea.qml
  views/corvel_device/CorvelPageFrame.qml
  views/corvel_device/CorvelHorizontalDetailPage.qml
  views/corvel_device/CorvelCampusHorizontalDetailPage.qml
)
