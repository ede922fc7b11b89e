#pragma once

#include <QtGlobal>

#include <optional>

// CPU seconds (user and system, all threads) a process has used so far, from /proc/<pid>/stat.
namespace ProcessCpu {
std::optional<double> seconds(qint64 pid);
std::optional<double> ofThisProcess();
} // namespace ProcessCpu
