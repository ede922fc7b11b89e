#pragma once

#include "CameraEndToEnd.h"

#include <QImage>

#include <optional>

class ProgramRunner;
class WindowDriver;

// The camera page of the real program, opened from its home screen as a teacher opens it (a tap
// on the camera button) and left with the back arrow; measured from outside.
class PagePlayback
{
public:
    struct Visit
    {
        // From the tap to the test pattern in the video's place on the screen.
        double firstPictureMs = 0;
        // CPU seconds of all the program's threads over the stretch, and its length.
        double cpuSeconds = 0;
        double seconds = 0;
        double homeRssMiB = 0;
        double openRssMiB = 0;
        // On the home screen again, settled; and the part not backed by files.
        double afterRssMiB = 0;
        double homeAnonMiB = 0;
        double afterAnonMiB = 0;
    };

    // `home`: the home screen as the window shows it.
    PagePlayback(const ProgramRunner &program, const WindowDriver &window, const CameraEndToEnd::Layout &layout,
        const QImage &home)
        : _program(program), _window(window), _layout(layout), _home(home)
    {
    }

    // What lies over the picture while it plays.
    enum class Cover {
        None,
        // The page's help, opened by its title bar's icon.
        Help,
        // The first preset's edit dialog, opened by holding the preset.
        PresetDialog,
    };

    // Opens the page, waits for the live picture, takes `seconds` of playing (none: 0) and leaves.
    // The cover lies over the picture meanwhile.
    std::optional<Visit> visit(int seconds, Cover cover = Cover::None);

private:
    // Opens the cover over the page as it shows `shown`; false when it does not show.
    bool openCover(Cover cover, const QImage &shown) const;
    const ProgramRunner &_program;
    const WindowDriver &_window;
    CameraEndToEnd::Layout _layout;
    QImage _home;
};
