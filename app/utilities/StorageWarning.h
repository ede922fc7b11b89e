#pragma once

#include <QString>

// Tells the user that settings or stored data cannot be kept: each problem as a line on standard
// output, and, once per run, a message bar as soon as the window shows its pages.
namespace StorageWarning {
inline constexpr const char *message = "Settings cannot be saved. Changes will be lost when the program closes.";

void report(const QString &line);
// From now on the window shows its pages; a message bar held back until then comes now.
void windowShown();

void resetForTesting();
} // namespace StorageWarning
