/*
 * Measures memory growth by one of two routes fixed at build time. With AddressSanitizer a thread
 * polls the live heap and keeps the largest value; otherwise the kernel tracks the peak, and
 * /proc/self/status is read at the start and at the end.
 */
#include "MemoryPeak.h"

#include <QFile>

#include <chrono>

#if defined(__SANITIZE_ADDRESS__)
#define VELORAN_HEAP_SAMPLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELORAN_HEAP_SAMPLED 1
#endif
#endif

#ifdef VELORAN_HEAP_SAMPLED
// Of the sanitizer runtime's allocator interface; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#ifndef VELORAN_HEAP_SAMPLED
namespace {
// Turns the kB of the line that begins with the name and a colon into bytes: "VmRSS: 5120 kB"
// gives 5242880. The result is -1 when the file does not open or has no such line.
qint64 statusField(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}
} // namespace
#endif

MemoryPeak::MemoryPeak()
{
#ifdef VELORAN_HEAP_SAMPLED
    _start = qint64(__sanitizer_get_current_allocated_bytes());
    _peak = _start;
    _sampling = true;
    _sampler = std::thread([this] {
        while (_sampling) {
            const qint64 now = qint64(__sanitizer_get_current_allocated_bytes());
            if (now > _peak)
                _peak = now;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
#else
    _start = statusField("VmRSS");
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
#endif
}

MemoryPeak::~MemoryPeak()
{
    // Destroying a thread that is still joinable would end the process, so the sampler is joined
    // here unless an earlier call did it.
    growth();
}

qint64 MemoryPeak::growth()
{
    if (_ended)
        return _growth;
    _ended = true;
#ifdef VELORAN_HEAP_SAMPLED
    _sampling = false;
    _sampler.join();
    _growth = _peak - _start;
#else
    _growth = statusField("VmHWM") - _start;
#endif
    return _growth;
}
