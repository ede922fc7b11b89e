#pragma once

// Ends the signed-in session: the room records, the eight session preferences, the demo flag,
// the session and profile holders, the stored profile and camera rows and the base station's
// device state are forgotten, and every route is replaced by the start route "/". The room
// page's Sign Out and the sign-out page run it with their own small differences.
namespace SessionSignOut {
struct Options
{
    // The sign-out page gives the user record a fresh, empty one.
    bool replaceUserDetails = false;
    // The room page's sign-out leaves the session's room name.
    bool keepRoomName = false;
    // The room page's sign-out also forgets the e-mail the connect-by-address screen stores.
    bool clearLoginDataStore = false;
};

inline constexpr Options fromRoomPage{false, true, true};
inline constexpr Options fromSignOutPage{true, false, false};

// Everything but the database step and the route change happens before it returns.
void run(const Options &options);
} // namespace SessionSignOut
