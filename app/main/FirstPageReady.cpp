#include "main/FirstPageReady.h"

#include "main/StartUpTimings.h"
#include "routes/PageStackQueue.h"

#include <QMetaMethod>
#include <QQuickItem>
#include <QQuickView>

#include <utility>

namespace {
// Qt Quick's picture items (Image, BorderImage, AnimatedImage) and their Status::Loading.
constexpr const char *pictureItemClass = "QQuickImageBase";
constexpr int pictureLoading = 2;

template <typename Visit> void forEachShownItem(QQuickItem *item, const Visit &visit)
{
    if (!item || !item->isVisible())
        return;
    visit(item);
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        forEachShownItem(child, visit);
}
} // namespace

void FirstPageReady::whenReady(QQuickView *view, std::function<void()> run)
{
    if (!view) {
        run();
        return;
    }
    auto *waiting = new FirstPageReady(view, std::move(run));
    // Never from inside the caller: the scene may be in the middle of being made.
    QMetaObject::invokeMethod(waiting, &FirstPageReady::check, Qt::QueuedConnection);
}

FirstPageReady::FirstPageReady(QQuickView *view, std::function<void()> run)
    : QObject(view), _view(view), _run(std::move(run))
{
    connect(view, &QQuickView::statusChanged, this, &FirstPageReady::check);
    _cap.setSingleShot(true);
    connect(&_cap, &QTimer::timeout, this, [this] {
        _capped = true;
        check();
    });
    _cap.start(StartUpTimings::current().firstPageWaitMs);
}

void FirstPageReady::check()
{
    if (!_run)
        return;
    // The cap ends the wait for the page and its pictures, never for the root: a window shown
    // before it would show nothing. A root that cannot be made is shown as the engine leaves it.
    const QQuickView::Status status = _view->status();
    if (_capped && status == QQuickView::Error)
        finish();
    else if (status == QQuickView::Ready && (_capped || (stackSettled() && picturesLoaded())))
        finish();
}

bool FirstPageReady::stackSettled()
{
    QQuickItem *root = _view->rootObject();
    auto *queue = root ? root->findChild<PageStackQueue *>() : nullptr;
    if (!queue)
        return true;
    connect(queue, &PageStackQueue::settled, this, &FirstPageReady::check, Qt::UniqueConnection);
    return !queue->isBusy() && queue->pending() == 0;
}

bool FirstPageReady::picturesLoaded()
{
    const QMetaMethod recheck = metaObject()->method(metaObject()->indexOfSlot("check()"));
    bool loaded = true;
    forEachShownItem(_view->rootObject(), [&](QQuickItem *item) {
        if (!item->inherits(pictureItemClass) || item->property("status").toInt() != pictureLoading)
            return;
        loaded = false;
        const QMetaObject *type = item->metaObject();
        const QMetaMethod changed = type->method(type->indexOfSignal("statusChanged(QQuickImageBase::Status)"));
        connect(item, changed, this, recheck, Qt::UniqueConnection);
    });
    return loaded;
}

void FirstPageReady::finish()
{
    _cap.stop();
    if (const std::function<void()> run = std::exchange(_run, nullptr))
        run();
    deleteLater();
}
