#pragma once

#include "widgets/LabelBoxPainter.h"

#include <QSize>
#include <QString>

// The label boxes painted at build time (cmake/PreparedLabels.cmake).
namespace PreparedLabels {
// The resource of the picture of a box that looks so at that size in pixels, empty when none was
// prepared. Colours compare as the 8-bit colours they are painted in.
QString resourceFor(const LabelBoxLook &look, const QSize &pixels);
} // namespace PreparedLabels
