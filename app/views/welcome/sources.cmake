list(APPEND APP_SOURCES
  views/welcome/WelcomeTimings.h
  views/welcome/TypedIpv4Address.h views/welcome/TypedIpv4Address.cpp
  views/welcome/BaseStationTcpProbe.h views/welcome/BaseStationTcpProbe.cpp
  views/welcome/WelcomeController.h views/welcome/WelcomeController.cpp
)
list(APPEND APP_QML
  views/welcome/WelcomeScreen.qml
  views/welcome/ConnectivityError.qml
  views/welcome/ConnectivityCheckText.qml
)
