list(APPEND APP_SOURCES
  view_models/BackgroundImageModel.h view_models/BackgroundImageModel.cpp
  view_models/PresetModelClass.h view_models/PresetModelClass.cpp
  view_models/VistrelPresetViewModel.h view_models/VistrelPresetViewModel.cpp
)
list(APPEND APP_SOURCES
  view_models/TextButtonObject.h view_models/TextButtonObject.cpp
)
