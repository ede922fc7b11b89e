list(APPEND APP_SOURCES
  database/DatabaseTimings.h database/DatabaseRetry.h
  database/SqliteDatabase.h database/SqliteDatabase.cpp
  database/CameraModelClass.h database/CameraModelClass.cpp
  database/DatabaseSchema.h database/DatabaseSchema.cpp
  database/DatabaseHelper.h database/DatabaseHelper.cpp
)
