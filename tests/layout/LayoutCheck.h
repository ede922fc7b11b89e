#pragma once

#include <QStringList>

class QQuickWindow;

// What a user would see as broken in the laid-out window: a visible text wider (or, when it
// wraps, taller) than its box that neither elides nor shrinks to fit, a text cut by a clipping
// parent, something drawn outside the window where no scrolling view reaches it, content a
// scrolling view cannot scroll to, content cut at the edge of a scrolling view that shows no
// scroll bar, a text under a bottom strip or the message bar, and two texts drawn over one
// another. Each problem is one line naming the item by its object name or its text.
namespace LayoutCheck {
QStringList problems(QQuickWindow *window);
} // namespace LayoutCheck
