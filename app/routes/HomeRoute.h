#pragma once

#include "routes/PagePaths.h"

// The home screen, which another part of the application provides: pushed as a page object by
// the start decision, the sign-ins without a room change, the connect-by-address screen and demo
// mode, and opened by its route name (replacing every route) after a room change. While the
// build holds no home page, both steps only write a diagnostic line.
namespace HomeRoute {
inline constexpr const char *pageFile = PagePaths::home;
inline constexpr const char *routeName = PagePaths::Route::home;

void push();
void replaceAll();
} // namespace HomeRoute
