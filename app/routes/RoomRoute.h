#pragma once

#include "routes/PagePaths.h"

// The room page, pushed as a page object by the start decision, the sign-ins and the
// base-station information page's "Change Room", each with its two flags.
namespace RoomRoute {
inline constexpr const char *pageFile = PagePaths::selectRoom;

void push(bool fromLogin, bool hideBackButton);
} // namespace RoomRoute
