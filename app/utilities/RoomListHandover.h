#pragma once

#include <functional>

// Leaving the mixer by its title bar makes the signed-in user's room list the room list the
// mixer may have edited (new input names, a placeholder room). The room selection installs that
// step here, so the title bar needs no knowledge of the room records.
class RoomListHandover
{
public:
    using Step = std::function<void()>;

    static void install(Step step);
    // Runs the installed step; nothing when none is installed.
    static void handOver();

private:
    static Step &installed();
};
