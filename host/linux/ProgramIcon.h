#pragma once

#include <QIcon>

// The program's icon in every size of the desktop's icon theme (the pictures of the Windows
// icon file, one file a size), compiled into the executable.
namespace ProgramIcon {
QIcon load();
} // namespace ProgramIcon
