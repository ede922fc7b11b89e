#pragma once

#include "utilities/QmlSingleton.h"

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QPointerEvent;
class QQmlEngine;
class QQuickWindow;

// Keeps the rest of a click sequence from acting on a view that the sequence itself brought.
// Pages and popups change at once, so the second click of a double click on a button that opens
// or closes one would land on what it brought and act there. Once the view of a window changed,
// a press that continues the sequence goes to nothing, with its moves and its release: a press
// of the same button (or a touch again) within the double-click interval and distance of the
// press before it, as the platform counts a double click; so do the presses that follow in that
// rhythm. The first press after a pause, or elsewhere, is delivered and ends it. A press already
// down when the view changes is left to the items that took it.
class ClickThroughGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ClickThroughGuard *instance();
    static ClickThroughGuard *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // What lies under the pointer in the item's window has changed: a page or a popup shown or
    // gone, or another camera's picture in place of one. Watches that window from the first
    // call on (from when the item is in one).
    Q_INVOKABLE void viewChanged(QQuickItem *inWindow);
    void viewChanged(QQuickWindow *window);
    // Follows the window's presses from now on, so that a later change knows the press before it.
    void watch(QQuickWindow *window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ClickThroughGuard() = default;

    struct Sequence
    {
        // The view changed since the last press that was delivered.
        bool viewChanged = false;
        // A press of the sequence is down: it and what belongs to it go to nothing.
        bool swallowing = false;
        bool hasPress = false;
        bool touch = false;
        int button = 0;
        quint64 pressedAt = 0;
        QPointF pressedWhere;
    };

    // Whether the press continues the sequence of the press before it.
    static bool continues(const Sequence &sequence, const QPointerEvent &press);
    static bool pressed(Sequence &sequence, const QPointerEvent &press);

    QHash<QObject *, Sequence> _windows;
};
