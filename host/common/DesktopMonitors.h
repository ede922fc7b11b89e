#pragma once

#include "WindowPlacement.h"

#include <QList>

// The desktop's monitors as Qt sees them now, the primary first.
namespace DesktopMonitors {
QList<WindowPlacement::Monitor> current();
} // namespace DesktopMonitors
