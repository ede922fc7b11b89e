list(APPEND APP_SOURCES
  utilities/AppLog.h utilities/AppLog.cpp
  utilities/ReactiveValue.h
  utilities/Mailbox.h
  utilities/QmlSingleton.h
  utilities/SecretServiceProtectedData.h utilities/SecretServiceProtectedData.cpp
  utilities/PreferencesStore.h utilities/PreferencesStore.cpp
  utilities/GetIpAddressFromTextfeild.h utilities/GetIpAddressFromTextfeild.cpp
  utilities/UserProfileSingleton.h utilities/UserProfileSingleton.cpp
  utilities/LoginDataStore.h utilities/LoginDataStore.cpp
  utilities/ConstantList.h utilities/ConstantList.cpp
  utilities/ConnectionUtil.h utilities/ConnectionUtil.cpp
  utilities/DateUtilities.h utilities/DateUtilities.cpp
  utilities/DateFormatList.h utilities/DateFormatList.cpp
  utilities/SelectedBackground.h utilities/SelectedBackground.cpp
  utilities/Ipv4Address.h utilities/Ipv4Address.cpp
)
