list(APPEND APP_SOURCES
  routes/Controller.h
  routes/BackgroundPageController.h routes/BackgroundPageController.cpp
  routes/ControllerRegistry.h routes/ControllerRegistry.cpp
  routes/RouteEntry.h
  routes/AppRoutes.h routes/AppRoutes.cpp
  routes/Router.h routes/Router.cpp
)
