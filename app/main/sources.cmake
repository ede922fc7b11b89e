list(APPEND APP_SOURCES
  main/AppEntry.cpp
  main/StartUp.h main/StartUp.cpp
  main/CrashReporting.h main/CrashReporting.cpp
  main/BackgroundSeeding.h main/BackgroundSeeding.cpp
  main/NetworkRecovery.h main/NetworkRecovery.cpp
)
list(APPEND APP_QML
  main/MyApp.qml
)
