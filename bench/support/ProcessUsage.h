#pragma once

#include <QtGlobal>

#include <optional>

// What a running process has used so far, read from outside (/proc).
struct ProcessUsage
{
    // User and system time of all its threads.
    double cpuSeconds = 0;
    // Its resident memory now, and the part of it that is not backed by files (libraries and
    // other mapped files are; the kernel can take their pages back).
    double rssMiB = 0;
    double rssAnonMiB = 0;
    // How often its threads went to sleep of their own accord (voluntary context switches): each
    // one is a wakeup to come.
    qint64 wakeups = 0;

    static std::optional<ProcessUsage> of(qint64 pid);
};
