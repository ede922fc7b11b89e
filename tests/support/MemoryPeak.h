#pragma once

#include <QtGlobal>

#include <atomic>
#include <thread>

// How much more memory the process holds at its peak while this object lives than when it was
// made. Under AddressSanitizer the live heap is sampled (its quarantine keeps freed blocks
// resident, so the resident set would count every copy ever made); otherwise it is the resident
// set's high-water mark (Linux's VmHWM, reset when measuring starts).
class MemoryPeak
{
public:
    MemoryPeak();
    ~MemoryPeak();

    MemoryPeak(const MemoryPeak &) = delete;
    MemoryPeak &operator=(const MemoryPeak &) = delete;

    // Ends the measurement; the growth of the peak over the start, in bytes.
    qint64 growth();

private:
    qint64 _start = 0;
    std::atomic<qint64> _peak = 0;
    std::atomic<bool> _sampling = false;
    std::thread _sampler;
    bool _ended = false;
    qint64 _growth = 0;
};
