list(APPEND APP_SOURCES
  views/welcome/WelcomeController.h views/welcome/WelcomeController.cpp
)
