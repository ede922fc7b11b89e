#pragma once

#include <QString>

#include <exception>

// What a start-up seed does when it could not run. The database locked by another program, full
// or unreachable leaves the table empty, and so the next start seeds it again: the user hears of
// it, and no crash is recorded. Any other error is one that no caller handled.
namespace SeedingFailure {
void report(const QString &table, const std::exception &error);
} // namespace SeedingFailure
