list(APPEND APP_SOURCES
  utilities/FutureSteps.h
  utilities/WorkAhead.h utilities/WorkAhead.cpp
  utilities/AppLog.h utilities/AppLog.cpp
  utilities/ReactiveValue.h
  utilities/Mailbox.h
  utilities/TimingsHolder.h
  utilities/UtilitiesTimings.h
  utilities/QmlSingleton.h
  utilities/SecretServiceProtectedData.h utilities/SecretServiceProtectedData.cpp
  utilities/PreferenceKeys.h utilities/PreferenceKeys.cpp
  utilities/PreferencesStore.h utilities/PreferencesStore.cpp
  utilities/StorageWarning.h utilities/StorageWarning.cpp
  utilities/DamagedFile.h utilities/DamagedFile.cpp
  utilities/WholeFileWrite.h utilities/WholeFileWrite.cpp
  utilities/JsonText.h utilities/JsonText.cpp
  utilities/PreferencesFile.h utilities/PreferencesFile.cpp
  utilities/GetIpAddressFromTextfeild.h utilities/GetIpAddressFromTextfeild.cpp
  utilities/UserProfileSingleton.h utilities/UserProfileSingleton.cpp
  utilities/LoginDataStore.h utilities/LoginDataStore.cpp
  utilities/ConstantList.h utilities/ConstantList.cpp
  utilities/ConnectionUtil.h utilities/ConnectionUtil.cpp
  utilities/HostTimeZone.h utilities/HostTimeZone.cpp
  utilities/DateUtilities.h utilities/DateUtilities.cpp
  utilities/DateFormatList.h utilities/DateFormatList.cpp
  utilities/SelectedBackground.h utilities/SelectedBackground.cpp
  utilities/ResourcePicture.h utilities/ResourcePicture.cpp
  utilities/LazyLibrary.h
  utilities/SecretLibrary.h utilities/SecretLibrary.cpp
  utilities/PreparedPictures.h utilities/PreparedPictures.cpp
  utilities/Ipv4Address.h utilities/Ipv4Address.cpp
  utilities/IsolatedText.h utilities/IsolatedText.cpp
  utilities/ModelCode.h utilities/ModelCode.cpp
  utilities/XmlToJson.h utilities/XmlToJson.cpp
  utilities/CrashReporting.h
  utilities/CrashReporting.cpp
)
# Screen metrics, title bar, message bar and number badges of the screen kit.
list(APPEND APP_SOURCES
  utilities/SizeConfig.h utilities/SizeConfig.cpp
  utilities/RoomListHandover.h utilities/RoomListHandover.cpp
  utilities/DeviceStateReset.h utilities/DeviceStateReset.cpp
  utilities/SnackBarMessage.h utilities/SnackBarMessage.cpp
)
list(APPEND APP_QML
  utilities/VerticalSpacer.qml
  utilities/HorizontalSpacer.qml
  utilities/CircularProgressBar.qml
  utilities/TitleAppBar.qml
  utilities/SnackBarHost.qml
  utilities/IndexNumberWidget.qml
  utilities/VolumeindexNumberWidget.qml
)
