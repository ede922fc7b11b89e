list(APPEND APP_SOURCES
  database/SqliteDatabase.h database/SqliteDatabase.cpp
  database/CameraModelClass.h database/CameraModelClass.cpp
  database/DatabaseHelper.h database/DatabaseHelper.cpp
)
