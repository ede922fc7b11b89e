list(APPEND APP_SOURCES
  views/sign_out/SignOutController.h views/sign_out/SignOutController.cpp
)
list(APPEND APP_QML
  views/sign_out/Signout.qml
)
