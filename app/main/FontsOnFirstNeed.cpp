#include "main/FontsOnFirstNeed.h"

#include "routes/PagePaths.h"
#include "routes/Router.h"
#include "utilities/SnackBarMessage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>
#include <QTimer>

#include <utility>

void FontsOnFirstNeed::watch(std::function<void()> run, QQuickWindow *window)
{
    new FontsOnFirstNeed(std::move(run), window);
}

FontsOnFirstNeed::FontsOnFirstNeed(std::function<void()> run, QQuickWindow *window)
    : QObject(QCoreApplication::instance()), _install(std::move(run))
{
    // Swapped on the render thread and received here; the zero timer waits for what the events of
    // that frame set off.
    if (window)
        connect(
            window, &QQuickWindow::frameSwapped, this,
            [this] { QTimer::singleShot(0, this, &FontsOnFirstNeed::install); }, Qt::SingleShotConnection);
    // Connected before the root's own handlers, so the faces are there when the page is built.
    Router *router = Router::instance();
    connect(router, &Router::pushRequested, this, &FontsOnFirstNeed::install);
    connect(router, &Router::replaceAllRequested, this, [this, router] {
        if (router->currentRoute() != QLatin1String(PagePaths::Route::start))
            install();
    });
    connect(SnackBarMessage::instance(), &SnackBarMessage::messageChanged, this, &FontsOnFirstNeed::install);
    QCoreApplication::instance()->installEventFilter(this);
}

bool FontsOnFirstNeed::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        install();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FontsOnFirstNeed::install()
{
    if (const auto run = std::exchange(_install, nullptr))
        run();
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
}
