#pragma once

class QObject;

// The UDP queries an owner (a controller, a view model) started. A query is its owner's child and
// deletes itself once it ends; one still running when a test ends would report its answer or its
// time-out into the next test, or reach the next test's fake station.
namespace UdpQueries {
// Every query of the owner has ended (answered, timed out or cancelled) within the scaled deadline.
[[nodiscard]] bool waitForNoQueries(const QObject &owner, int milliseconds = 5000);
// Ends every query of the owner now; no callback of theirs runs.
void cancelAll(const QObject &owner);
} // namespace UdpQueries
