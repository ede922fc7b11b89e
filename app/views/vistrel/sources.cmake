list(APPEND APP_SOURCES
  views/vistrel/VideoPlayerController.h views/vistrel/VideoPlayerController.cpp
  views/vistrel/VideoView.h views/vistrel/VideoView.cpp
  views/vistrel/VideoViewRenderer.h views/vistrel/VideoViewRenderer.cpp
)
