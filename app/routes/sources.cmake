list(APPEND APP_SOURCES
  routes/PagePaths.h
  routes/Controller.h
  routes/ControllerWithBackground.h routes/ControllerWithBackground.cpp
  routes/ControllerRegistry.h routes/ControllerRegistry.cpp
  routes/RouteEntry.h
  routes/RouteTable.h routes/RouteTable.cpp
  routes/Router.h routes/Router.cpp
  routes/PageStackQueue.h routes/PageStackQueue.cpp
  routes/ClickThroughGuard.h routes/ClickThroughGuard.cpp
  routes/HomeRoute.h routes/HomeRoute.cpp
  routes/RoomRoute.h routes/RoomRoute.cpp
)
