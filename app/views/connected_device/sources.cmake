list(APPEND APP_SOURCES
  views/connected_device/SpeechFeatureQueries.h views/connected_device/SpeechFeatureQueries.cpp
)
