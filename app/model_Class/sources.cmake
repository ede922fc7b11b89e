list(APPEND APP_SOURCES
  model_Class/UserProfileModel.h
)
