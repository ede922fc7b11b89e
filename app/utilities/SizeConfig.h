#pragma once

#include "utilities/QmlSingleton.h"

#include <QMarginsF>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QQuickWindow;

// What a build reads of its window: the logical size, the system insets and the pixel ratio.
struct MediaQueryData
{
    QSizeF size{0, 0};
    QMarginsF padding;
    qreal devicePixelRatio = 1.0;

    bool operator==(const MediaQueryData &) const = default;
};

// The block sizes of the current window that every page lays itself out with. The values are
// process-wide and describe the window of the last `init`; QML binds to them and is told when
// the window is resized.
//
// Units: N widthUnit / heightUnit are N hundredths of the window's width / height. The scaled
// units follow a reference side: the window's height in landscape and its width otherwise for
// the reference width (the other side for the reference height); N sp = N × reference width /
// 300, N h = N × reference height / 100, N w = N × reference width / 100. In QML write
// `8 * SizeConfig.sp`: the properties are one unit each, so bindings follow a resize.
class SizeConfig : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal screenWidth READ screenWidth NOTIFY changed)
    Q_PROPERTY(qreal screenHeight READ screenHeight NOTIFY changed)
    Q_PROPERTY(qreal widthUnit READ widthUnit NOTIFY changed)
    Q_PROPERTY(qreal heightUnit READ heightUnit NOTIFY changed)
    Q_PROPERTY(qreal aspectRatio READ aspectRatio NOTIFY changed)
    Q_PROPERTY(qreal horizontalSafePadding READ horizontalSafePadding NOTIFY changed)
    Q_PROPERTY(qreal verticalSafePadding READ verticalSafePadding NOTIFY changed)
    Q_PROPERTY(qreal safeWidthUnit READ safeWidthUnit NOTIFY changed)
    Q_PROPERTY(qreal safeHeightUnit READ safeHeightUnit NOTIFY changed)
    Q_PROPERTY(qreal devicePixelRatio READ devicePixelRatio NOTIFY changed)
    Q_PROPERTY(qreal sp READ sp NOTIFY changed)
    Q_PROPERTY(qreal h READ h NOTIFY changed)
    Q_PROPERTY(qreal w READ w NOTIFY changed)
    Q_PROPERTY(bool isLandscape READ isLandscape NOTIFY changed)
    Q_PROPERTY(bool isPhone READ isPhone NOTIFY changed)

public:
    static SizeConfig *instance();
    static SizeConfig *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // Takes the metrics of the item's window, now and whenever that window changes size or
    // screen. An item that is not yet in a window is measured once it is shown in one.
    Q_INVOKABLE void init(QQuickItem *context);
    static void init(const MediaQueryData &query);

    static MediaQueryData mediaQuery() { return instance()->_query; }
    static qreal screenWidth() { return instance()->_query.size.width(); }
    static qreal screenHeight() { return instance()->_query.size.height(); }
    static qreal widthUnit(qreal n = 1) { return n * screenWidth() / 100; }
    static qreal heightUnit(qreal n = 1) { return n * screenHeight() / 100; }
    static qreal aspectRatio();
    static qreal horizontalSafePadding();
    static qreal verticalSafePadding();
    static qreal safeWidthUnit() { return (screenWidth() - horizontalSafePadding()) / 100; }
    static qreal safeHeightUnit() { return (screenHeight() - verticalSafePadding()) / 100; }
    static qreal devicePixelRatio() { return instance()->_query.devicePixelRatio; }

    static qreal sp(qreal n = 1) { return n * referenceSize().width() / 300; }
    static qreal h(qreal n = 1) { return n * referenceSize().height() / 100; }
    static qreal w(qreal n = 1) { return n * referenceSize().width() / 100; }

    static bool isLandscape() { return isLandscape(instance()->_query.size); }
    static bool isPhone() { return instance()->_isPhone; }

    // A window is laid out in landscape only when strictly wider than high.
    static bool isLandscape(const QSizeF &windowSize) { return windowSize.width() > windowSize.height(); }
    // (reference width, reference height) of the scaled units for a window.
    static QSizeF referenceSize(const QSizeF &windowSize);
    // The display counts as a phone unless it is large enough for its pixel ratio.
    static bool isPhoneDisplay(qreal devicePixelRatio, const QSizeF &physicalSize);

    static void resetForTesting();

signals:
    void changed();

private:
    SizeConfig() = default;
    static QSizeF referenceSize() { return referenceSize(instance()->_query.size); }
    void apply(const MediaQueryData &query);
    void follow(QQuickWindow *window);
    void measure();

    MediaQueryData _query;
    bool _isPhone = false;
    // The phone test keeps the ratio it saw first, whatever the window does later.
    std::optional<qreal> _firstDevicePixelRatio;
    QPointer<QQuickItem> _context;
    QPointer<QQuickWindow> _window;
    QMetaObject::Connection _contextConnection;
    QList<QMetaObject::Connection> _windowConnections;
};
