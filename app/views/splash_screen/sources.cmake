list(APPEND APP_SOURCES
  views/splash_screen/SplashScreenController.h views/splash_screen/SplashScreenController.cpp
)
list(APPEND APP_QML
  views/splash_screen/SplashScreen.qml
)
