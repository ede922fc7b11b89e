list(APPEND APP_SOURCES
  network_call/HttpClient.h network_call/HttpClient.cpp
  network_call/NetworkApiException.h
  network_call/NetworkApiService.h network_call/NetworkApiService.cpp
  network_call/SharedPreferencesUtilities.h network_call/SharedPreferencesUtilities.cpp
  network_call/UserDetailsCheck.h network_call/UserDetailsCheck.cpp
  network_call/TokenApiHandler.h network_call/TokenApiHandler.cpp
  network_call/CloudAccountApi.h network_call/CloudAccountApi.cpp
)
