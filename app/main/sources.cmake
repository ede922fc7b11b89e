list(APPEND APP_SOURCES
  main/AppEntry.cpp
  main/StartUp.h main/StartUp.cpp
  main/StartUpTimings.h
  main/FirstPageReady.h main/FirstPageReady.cpp
  main/StartPicture.h main/StartPicture.cpp
  main/SessionLibraries.h main/SessionLibraries.cpp
  main/FontsOnFirstNeed.h main/FontsOnFirstNeed.cpp
  main/BackgroundSeeding.h main/BackgroundSeeding.cpp
  main/SeedingFailure.h main/SeedingFailure.cpp
  main/NetworkRecovery.h main/NetworkRecovery.cpp
  main/AppRoutes.h
  main/AppRoutes.cpp
)
list(APPEND APP_QML
  main/MyApp.qml
  main/PageStack.qml
)
