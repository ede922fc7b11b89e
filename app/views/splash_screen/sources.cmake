list(APPEND APP_SOURCES
  views/splash_screen/SplashScreenTimings.h
  views/splash_screen/SplashScreenController.h views/splash_screen/SplashScreenController.cpp
  views/splash_screen/SignInSession.h views/splash_screen/SignInSession.cpp
  views/splash_screen/WebSignIn.h views/splash_screen/WebSignIn.cpp
  views/splash_screen/QrSignIn.h views/splash_screen/QrSignIn.cpp
  views/splash_screen/LoginMessageChannel.h views/splash_screen/LoginMessageChannel.cpp
)
list(APPEND APP_QML
  views/splash_screen/SplashScreen.qml
  views/splash_screen/DemoModePopup.qml
  views/splash_screen/SplashQrArea.qml
)
