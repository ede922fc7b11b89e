#pragma once

#include <QRectF>

class QQuickItem;

namespace VideoOcclusion {
// Whether the scene draws anything after `item` (above it) that shows within `area` (scene
// coordinates): an item with contents of its own, visible and not transparent, inside the clips
// around it. The children of `item` count as above it, except those it draws below itself.
// Popups and a modal popup's shade are seen too: Controls parents its overlay under the window's
// content item, drawn after the page.
bool isCovered(const QQuickItem *item, const QRectF &area);
} // namespace VideoOcclusion
