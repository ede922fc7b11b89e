list(APPEND APP_SOURCES
  network_call/HttpClient.h network_call/HttpClient.cpp
)
