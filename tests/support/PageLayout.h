#pragma once

#include "QmlHarness.h"
#include "WindowDriver.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <memory>

class QQuickItem;

// A page of the program laid out in the test's process, at the program's window size and with the
// process-wide state the test has set, to read where the program shows an item (to tap it there)
// and what the page looks like. Its controllers go with it, as with the page's route. Lay pages
// out before the program's window shows, or let them go before it is tapped, so that no tap lands
// on a window of the test.
class PageLayout
{
public:
    explicit PageLayout(
        const QString &page, const QSize &size = WindowDriver::programWindowSize, const QVariantMap &properties = {});
    ~PageLayout();

    PageLayout(const PageLayout &) = delete;
    PageLayout &operator=(const PageLayout &) = delete;

    bool isLoaded() const { return _loaded; }
    QStringList errors() const { return _harness->errors(); }
    QmlHarness &harness() { return *_harness; }

    // The first item of that name once it shows with a size; null after the time-out.
    QQuickItem *waitFor(const QString &objectName, int timeoutMs = 10'000);
    // Its centre and its rectangle in the window; (-1, -1) and an empty rectangle when it does
    // not show. `inside` names an item whose subtree holds the one wanted.
    QPointF centreOf(const QString &objectName, const QString &inside = {});
    QRect rectOf(const QString &objectName, const QString &inside = {});
    // The window once it is steady (QmlHarness::waitUntilSteady).
    QImage picture();

private:
    QQuickItem *item(const QString &objectName, const QString &inside);

    std::unique_ptr<QmlHarness> _harness;
    bool _loaded = false;
};
