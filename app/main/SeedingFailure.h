#pragma once

#include <QString>

#include <exception>

// What a start-up seed does when it could not run. The database full or unreachable leaves the
// table empty, and so the next start seeds it again: the user hears of it, and no crash is
// recorded. A database of a newer version is said for what it is, with no such promise. (A lock
// that another program holds is waited out: the seed runs again once it ends.) Any other error
// is one that no caller handled.
namespace SeedingFailure {
void report(const QString &table, const std::exception &error);
// An attempt of the seed met another program's lock; the first one is said on standard output.
void lockMet(const QString &table, int attempt);
} // namespace SeedingFailure
