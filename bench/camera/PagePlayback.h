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
        // The cover closed this often, the window looked at as often as the X server gives its
        // pictures from the tap until the page showed uncovered: looks in all, looks with the live
        // picture whole over the cover still drawn, and looks with the picture black.
        int closes = 0;
        int closingLooks = 0;
        int pictureOverCover = 0;
        int blackPicture = 0;
        // From the tap to the page shown uncovered, over all the closes.
        double closingMs = 0;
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
    // The cover lies over the picture meanwhile, and is closed and opened again `closes` times.
    std::optional<Visit> visit(int seconds, Cover cover = Cover::None, int closes = 1);

private:
    QRect beside(const QImage &window) const;
    // Opens the cover over the page as it shows `uncovered`; false when it does not show.
    bool openCover(Cover cover, const QImage &uncovered) const;
    // Closes it with a tap beside it, looking at the window until the page shows as `uncovered`
    // does; false when it does not.
    bool closeCover(const QImage &uncovered, Visit &visit) const;
    const ProgramRunner &_program;
    const WindowDriver &_window;
    CameraEndToEnd::Layout _layout;
    QImage _home;
};
