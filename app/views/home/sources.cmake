list(APPEND APP_SOURCES
  views/home/HomescreenTimings.h
  views/home/HomeCampusCalls.h views/home/HomeCampusCalls.cpp
  views/home/HomescreenSaver.h views/home/HomescreenSaver.cpp
  views/home/HomescreenController.h views/home/HomescreenController.cpp
  views/home/HomescreenBindings.h views/home/HomescreenBindings.cpp
  views/home/HomescreenRules.h views/home/HomescreenRules.cpp
  views/home/HomePageState.h views/home/HomePageState.cpp
)
list(APPEND APP_QML
  views/home/HomePage.qml
)
