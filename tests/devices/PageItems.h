#pragma once

#include <QQuickItem>
#include <QString>
#include <QStringList>

// Finding things inside one part of a page: the device page tests look at a row's own label,
// box or tick among many rows with the same names.
namespace PageItems {
// The first item of that name in the subtree of `item` (itself included).
inline QQuickItem *child(QQuickItem *item, const QString &objectName)
{
    if (!item)
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem *next : item->childItems()) {
        if (QQuickItem *found = child(next, objectName))
            return found;
    }
    return nullptr;
}

// The "text" of every visible item of that name in the subtree, in tree order.
inline QStringList visibleTexts(QQuickItem *item, const QString &objectName)
{
    QStringList found;
    if (!item || !item->isVisible())
        return found;
    if (item->objectName() == objectName)
        found.append(item->property("text").toString());
    for (QQuickItem *next : item->childItems())
        found += visibleTexts(next, objectName);
    return found;
}
} // namespace PageItems
