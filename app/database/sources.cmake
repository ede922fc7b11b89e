list(APPEND APP_SOURCES
  database/DatabaseTimings.h
  database/SqliteDatabase.h database/SqliteDatabase.cpp
  database/CameraModelClass.h database/CameraModelClass.cpp
  database/DatabaseHelper.h database/DatabaseHelper.cpp
)
