// A program that does nothing but hold a given amount of resident memory and wake at a fixed
// period, touching one page each time. Beside Veloran it tells what a wakeup alone costs a
// process of that size on this machine: on some virtual machines that cost grows with the
// resident size and with the time slept, and it is no work of the program that wakes.
//
//   idle_sleeper RESIDENT_MIB PERIOD_MS
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: idle_sleeper RESIDENT_MIB PERIOD_MS\n");
        return 2;
    }
    const std::size_t bytes = std::size_t(std::max(0L, std::atol(argv[1]))) << 20;
    const int periodMs = std::max(1, std::atoi(argv[2]));
    constexpr std::size_t page = 4096;
    // Written once, so every page is resident.
    std::vector<char> ballast(bytes, 1);
    for (std::size_t wake = 0;; ++wake) {
        poll(nullptr, 0, periodMs);
        if (!ballast.empty())
            ++ballast[(wake * page) % ballast.size()];
    }
}
