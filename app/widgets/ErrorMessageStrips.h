#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The rules of the bottom strips that `ErrorMessageWidget` draws: which strip a page shows, how
// high the strips are, and what the demo strip's tap does.
class ErrorMessageStrips : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Strip { NoStrip, ExitDemoModeStrip, NoInternetConnectionStrip };
    Q_ENUM(Strip)

    static ErrorMessageStrips *instance();
    static ErrorMessageStrips *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // Demo mode wins over a missing network; pages without the offline strip pass false.
    Q_INVOKABLE static Strip stripFor(bool isDemoMode, bool online, bool showsOfflineStrip = true);

    // Heights in heightUnit, from the page's orientation and the window's logical size.
    Q_INVOKABLE static qreal exitDemoModeHeightUnits(bool landscape, const QSizeF &window, bool isPhone);
    Q_INVOKABLE static qreal noInternetConnectionHeightUnits(const QSizeF &window);
    // The demo strip's text keeps 20 px at its left and 35 at its bottom on the two reference
    // windows (1280 × 800 landscape, 800 × 1280 portrait), else 8 at its bottom.
    Q_INVOKABLE static bool isReferenceWindow(bool landscape, const QSizeF &window);

    // The demo strip's tap: demo mode off, the demo profile emptied, back to the start route.
    Q_INVOKABLE static void exitDemoMode();

private:
    ErrorMessageStrips() = default;
};
