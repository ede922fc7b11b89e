#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The fuzzer's bytes as the body text the client hands to the readers.
inline QString fuzzBody(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A broken invariant is a finding.
inline void require(bool holds)
{
    if (!holds)
        std::abort();
}
