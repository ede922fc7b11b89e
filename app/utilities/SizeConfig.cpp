/*
 * Measures the window an item sits in and derives the layout units from it. init() picks the item,
 * follow() attaches to its window, measure() reads that window, and apply() stores the result and
 * emits changed(). The other init() enters at apply() with ready-made metrics. The static getters
 * compute from the stored query on each call, so they need no update of their own.
 */
#include "utilities/SizeConfig.h"

#include <QQuickItem>
#include <QQuickWindow>

SizeConfig *SizeConfig::instance()
{
    static SizeConfig *config = new SizeConfig;
    return config;
}

qreal SizeConfig::aspectRatio()
{
    const QSizeF size = instance()->_query.size;
    // A height of 0, as before the first measurement, gives 0 instead of a division by zero.
    return size.height() > 0 ? size.width() / size.height() : 0;
}

qreal SizeConfig::horizontalSafePadding()
{
    const QMarginsF &padding = instance()->_query.padding;
    return padding.left() + padding.right();
}

qreal SizeConfig::verticalSafePadding()
{
    const QMarginsF &padding = instance()->_query.padding;
    return padding.top() + padding.bottom();
}

QSizeF SizeConfig::referenceSize(const QSizeF &windowSize)
{
    // Swaps the sides in landscape: 1280 × 720 becomes 720 × 1280, so one sp is 720 / 300 = 2.4
    // and one h is 12.8. A square window stays as it is.
    return isLandscape(windowSize) ? windowSize.transposed() : windowSize;
}

bool SizeConfig::isPhoneDisplay(qreal devicePixelRatio, const QSizeF &physicalSize)
{
    // The longer side counts, so turning the display does not change the answer. At ratio 1.5, a
    // logical 700 × 400 is 1050 × 600 physical, which reaches 1000 and is no phone; a ratio above
    // 2 passes both tests and counts as a phone at any size.
    const qreal longest = qMax(physicalSize.width(), physicalSize.height());
    if (devicePixelRatio < 2 && longest >= 1000)
        return false;
    if (devicePixelRatio == 2 && longest >= 1920)
        return false;
    return true;
}

void SizeConfig::init(const MediaQueryData &query)
{
    instance()->apply(query);
}

void SizeConfig::apply(const MediaQueryData &query)
{
    // The first query goes through even if it equals the default one, since the ratio and the
    // phone flag still have to be set. Later, equal metrics emit nothing.
    if (_firstDevicePixelRatio && query == _query)
        return;
    if (!_firstDevicePixelRatio)
        _firstDevicePixelRatio = query.devicePixelRatio;
    _query = query;
    // The size is scaled by the current ratio, while the thresholds are chosen by the first one.
    _isPhone = isPhoneDisplay(*_firstDevicePixelRatio, query.size * query.devicePixelRatio);
    emit changed();
}

void SizeConfig::init(QQuickItem *context)
{
    if (!context)
        return;
    // A repeated call with the same item keeps its connection and just measures again; a new
    // item's connection replaces the old one, so a former page no longer steers the measures.
    if (context != _context) {
        disconnect(_contextConnection);
        _context = context;
        _contextConnection = connect(context, &QQuickItem::windowChanged, this, &SizeConfig::follow);
    }
    follow(context->window());
}

void SizeConfig::follow(QQuickWindow *window)
{
    // A page that leaves its window (a popped page going) leaves the window shown: its measures
    // are still the ones to follow.
    if (!window)
        return;
    // Drops the old window's connections first, so that its resizes no longer trigger a
    // measurement.
    if (window != _window) {
        for (const QMetaObject::Connection &connection : std::as_const(_windowConnections))
            disconnect(connection);
        _windowConnections.clear();
        _window = window;
        if (window) {
            _windowConnections = {
                connect(window, &QWindow::widthChanged, this, &SizeConfig::measure),
                connect(window, &QWindow::heightChanged, this, &SizeConfig::measure),
                connect(window, &QWindow::screenChanged, this, &SizeConfig::measure),
            };
        }
    }
    measure();
}

void SizeConfig::measure()
{
    // The pointer clears itself when the window is destroyed; the last measures then stay in
    // force.
    if (!_window)
        return;
    MediaQueryData query;
    query.size = QSizeF(_window->size());
    query.devicePixelRatio = _window->effectiveDevicePixelRatio();
    // Desktop windows have no system insets.
    apply(query);
}

void SizeConfig::resetForTesting()
{
    SizeConfig *config = instance();
    disconnect(config->_contextConnection);
    for (const QMetaObject::Connection &connection : std::as_const(config->_windowConnections))
        disconnect(connection);
    config->_windowConnections.clear();
    config->_context = nullptr;
    config->_window = nullptr;
    // Without this, the next measurement would be judged by the ratio of an earlier test.
    config->_firstDevicePixelRatio.reset();
    config->_query = {};
    config->_isPhone = false;
    emit config->changed();
}
