# The status-light page.
list(APPEND APP_SOURCES
  views/glimra/GlimraLegend.h views/glimra/GlimraLegend.cpp
  views/glimra/GlimraController.h views/glimra/GlimraController.cpp
)
list(APPEND APP_QML
  views/glimra/Glimra.qml
  views/glimra/GlimraSectionBox.qml
  views/glimra/GlimraLegendLine.qml
)
