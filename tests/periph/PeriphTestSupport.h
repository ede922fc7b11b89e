#pragma once

#include "support/TestTimeouts.h"

#include <QFuture>
#include <QTest>

class QmlHarness;
class QQuickItem;

// Shared by the tests of the status-light, clock, background and settings pages.
namespace PeriphTestSupport {
// Empty preferences and database files, the session, the routes and the device state of a fresh
// start, online and not in demo mode, with the default background.
void freshState();
void setOnline(bool online);
// Seeds the nine background pictures as the start-up does, and waits for it.
bool seedBackgrounds();

// The first item named so in the item's tree (the item itself included), or null.
QQuickItem *findIn(QQuickItem *item, const QString &objectName);
// The page the application root's stack shows.
QQuickItem *currentPage(QmlHarness &harness);

template <typename T> bool waitFor(const QFuture<T> &future, int timeoutMs = 10000)
{
    return TestTimeouts::waitFor([&future] { return future.isFinished(); }, timeoutMs);
}
} // namespace PeriphTestSupport
