#pragma once

#include <QObject>

#include <functional>

class QQuickWindow;

// Installs the bundled faces (AppTheme::install) the first time anything may lay out text: a page
// other than the start screen is asked for (a stored sign-in opens the home screen at once), a
// message bar is shown, or the user first presses, taps, scrolls or types (the start screen's
// popups and windows follow input); at the latest once the window's first frame is on the screen
// and the program is idle, so that the first tap does not pay for them and a text made on any
// other path has its face. Until then the font database is not set up: that takes every system
// face listed, and the start screen shows pictures only. A text keeps the face it was made with,
// so this runs before the text is made. Painted labels without a prepared picture install the
// faces themselves (PaintedLabelBox).
class FontsOnFirstNeed : public QObject
{
    Q_OBJECT

public:
    // Watches from now on; runs `run` (AppTheme::install in the program) at the first need, or
    // at the first idle moment after `window` (if any) has swapped its first frame, and then
    // deletes itself.
    static void watch(std::function<void()> run, QQuickWindow *window = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FontsOnFirstNeed(std::function<void()> run, QQuickWindow *window);
    void install();

    std::function<void()> _install;
};
