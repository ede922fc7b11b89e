#pragma once

#include "utilities/TimingsHolder.h"

// The host's waits: a later start's hand-over to the running program, the window manager's
// answers about the frame and the window's place, the interface poll where the kernel's
// notifications cannot be had, and the end of a program asked to quit by a signal.
struct HostTimings : TimingsHolder<HostTimings>
{
    // How long a later start waits for the running program to answer, from its first attempt.
    int handoverWaitMs = 10000;
    int handoverConnectMs = 250; // each attempt to reach the running program
    int handoverPauseMs = 50; // between the attempts
    // A manager answers at once; one that has not after this long will not.
    int frameExtentsWaitMs = 500;
    // A manager puts a mapped window where it asked to be within this, or not where it asked
    // (openbox took up to a second on a busy machine).
    int windowPlacedWaitMs = 3000;
    // A window seen still for this long has come to rest: a move by the manager (a title-bar
    // drag) has ended, or is held without moving.
    int windowSettledMs = 250;
    // How often an unanswered request is made again for one change: a manager drops a request
    // while it holds its own move (xfwm4), and one that refuses it for good is not asked for ever.
    int windowRequestRetries = 3;
    int interfacePollMs = 5000;
    // SIGTERM or SIGINT ends the process by the signal's default action this long after it came,
    // if the ordinary quit has not ended it by then (a main thread busy with something else).
    int terminationDeadlineMs = 800;
};

// The running program may not be listening yet when a later start first asks: the wait holds
// more than one attempt.
static_assert(HostTimings{}.handoverConnectMs + HostTimings{}.handoverPauseMs < HostTimings{}.handoverWaitMs);

// A program asked to quit ends within a second, its signal's delivery included.
static_assert(HostTimings{}.terminationDeadlineMs < 1000);
