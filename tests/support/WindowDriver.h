#pragma once

#include "ProgramRunner.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// A window of the real program on the test's X server, driven from outside as a user drives it:
// found by its title among the program's windows, tapped and typed at with xdotool, and seen
// through pictures of it read from the X server. Where to tap comes from the same page laid
// out in the test (PageLayout). With VELORAN_TEST_SHOTS naming a folder, every picture is kept
// there under the suite's name and its own. Every wait is for a state, with a deadline, and runs
// the event loop, so the fakes in the test's process go on answering.
class WindowDriver
{
public:
    // The size the program gives its main window at the start.
    static const QSize programWindowSize;
    static constexpr int pageTimeoutMs = 30'000;

    // What driving the window needs and this machine lacks (an X server, xdotool), as a failure
    // message; empty when everything is there.
    static QString missingTools();

    // A window of the program; `suite` begins the names of the pictures kept.
    WindowDriver(const ProgramRunner &program, const QString &suite);

    // Waits until the program shows a window with that title, at that size unless the size is
    // empty; false on time-out or when the program has ended.
    bool waitForWindow(const QSize &size = programWindowSize, const QString &title = QStringLiteral("Veloran"),
        int timeoutMs = ProgramRunner::startTimeoutMs);
    // The program's visible windows, by id.
    QStringList programWindows() const;
    // Another window on the X server (one of programWindows(), or one of the test's own), driven
    // the same way.
    WindowDriver otherWindow(const QString &id) const;
    QString id() const { return _window; }
    QSize size() const;
    // The title as a window manager shows it (_NET_WM_NAME, else WM_NAME).
    QString title() const;

    // Pointer input at a point of the window.
    void tap(QPointF at) const;
    // `count` taps at one point, one every `intervalMs`, at the rhythm of a person's finger: the X
    // server stamps them with their real times.
    void tapRepeatedly(QPointF at, int count, int intervalMs) const;
    void press(QPointF at) const;
    void release() const;
    void drag(QPointF from, QPointF to, int steps) const;
    // Gives the window the keyboard focus, as a click on it would with a window manager.
    void focus() const;
    bool hasFocus() const;
    // Keyboard input: the window takes the focus first. Keys by xdotool's names ("Tab", "space").
    void pressKeys(const QStringList &keys) const;
    void type(const QString &text) const;

    // The window as it is now; kept under the name.
    QImage picture(const QString &name) const;
    // Waits until a picture of the window satisfies `seen`; the last one is kept under the name.
    bool waitUntil(
        const std::function<bool(const QImage &)> &seen, const QString &name, int timeoutMs = pageTimeoutMs) const;
    // Waits until two pictures of the window a moment apart agree: what changed has settled.
    bool waitUntilSteady(const QString &name, int timeoutMs = pageTimeoutMs) const;
    // Whether the window, within the area (all of it when empty), looks nearer to the expected
    // picture than to the other one now.
    bool shows(const QImage &expected, const QImage &other, const QString &name, const QRect &area = {}) const;
    bool waitUntilShows(const QImage &expected, const QImage &other, const QString &name, const QRect &area = {},
        int timeoutMs = pageTimeoutMs) const;
    // Taps at a point until `reached` holds. A tap that came while a page was still settling may
    // go unseen, so it is repeated, but only while `before` (the state the tap is for) still holds
    // a few seconds after it; the first tap waits for `before`.
    bool tapUntil(QPointF at, const std::function<bool()> &reached, const std::function<bool()> &before,
        int timeoutMs = pageTimeoutMs) const;
    // The same between two pages laid out in the test: from `from` until the window shows `to`.
    bool tapUntilShows(
        QPointF at, const QImage &from, const QImage &to, const QString &name, int timeoutMs = pageTimeoutMs) const;

private:
    WindowDriver(const ProgramRunner &program, const QString &suite, const QString &window);

    QString xdotool(const QStringList &arguments) const;
    void pointer(QPointF at, const QStringList &action) const;

    const ProgramRunner *_program;
    QString _suite;
    QString _window;
};
