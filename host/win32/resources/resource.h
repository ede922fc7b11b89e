#pragma once

// Identifiers of the executable's resources, shared by the resource script and the code.
#define IDI_APP_ICON 101
