/*
 * Keeps the stack of open routes and turns each request into a change of that stack, an update of
 * the controller registry and a signal to the view. Named routes bring a binding from RouteTable,
 * while pages pushed by file have none; both kinds go through open. The id that open gives out
 * ties a record to its page, its return step and its controllers, and no id is used twice.
 */
#include "routes/Router.h"

#include "routes/ControllerRegistry.h"
#include "routes/RouteTable.h"

#include <QFile>

Router *Router::instance()
{
    static Router *router = new Router;
    return router;
}

QUrl Router::pageUrl(const QString &page)
{
    return QUrl(QStringLiteral("qrc:/Veloran/") + page);
}

void Router::toNamed(const QString &name, const QVariantMap &arguments)
{
    const RouteEntry *entry = RouteTable::find(name);
    if (!entry) {
        qWarning("Router: no route named %s", qPrintable(name));
        return;
    }
    open(name, entry->page, arguments, entry->binding, false, {});
}

void Router::offAllNamed(const QString &name)
{
    // Looked up before anything is removed, so an unknown name leaves the stack as it was.
    const RouteEntry *entry = RouteTable::find(name);
    if (!entry) {
        qWarning("Router: no route named %s", qPrintable(name));
        return;
    }
    open(name, entry->page, {}, entry->binding, true, {});
}

void Router::push(const QString &page, const QVariantMap &properties)
{
    // The file path doubles as the route's name, so currentRoute and routeNames report it for such
    // pages.
    open(page, page, {}, {}, false, properties);
}

void Router::toNamed(const QString &name, const QVariantMap &arguments, QObject *context, ReturnStep onPopped)
{
    const RouteEntry *entry = RouteTable::find(name);
    if (!entry) {
        qWarning("Router: no route named %s", qPrintable(name));
        return;
    }
    setReturnStep(open(name, entry->page, arguments, entry->binding, false, {}), context, std::move(onPopped));
}

void Router::push(const QString &page, const QVariantMap &properties, QObject *context, ReturnStep onPopped)
{
    setReturnStep(open(page, page, {}, {}, false, properties), context, std::move(onPopped));
}

void Router::setReturnStep(int routeId, QObject *context, ReturnStep onPopped)
{
    // Searched by id because the route need not be the last one: handlers of open's signals may
    // have opened another above it.
    for (Record &record : _stack) {
        if (record.id == routeId) {
            record.returnContext = context;
            record.onPopped = std::move(onPopped);
        }
    }
}

bool Router::hasPage(const QString &page)
{
    return QFile::exists(QStringLiteral(":/Veloran/") + page);
}

bool Router::isCurrentPage(const QObject *page) const
{
    // A record without an attached page holds null, so a null argument has to be refused before
    // the comparison.
    return page && !_stack.isEmpty() && _stack.last().page == page;
}

int Router::open(const QString &name, const QString &page, const QVariantMap &arguments,
    const std::function<void()> &binding, bool replaceAll, const QVariantMap &properties)
{
    ControllerRegistry *registry = ControllerRegistry::instance();
    if (replaceAll) {
        // The leaving routes' controllers are unregistered before the new binding runs, so the
        // new route gets fresh ones.
        while (!_stack.isEmpty()) {
            // Routes leave from the top down, and their return steps are dropped with the records.
            const Record leaving = _stack.takeLast();
            registry->removeRoute(leaving.id, leaving.page);
        }
    }

    Record record;
    record.id = _nextId++;
    record.name = name;
    record.arguments = arguments;
    // Appended before the binding runs, so arguments() already gives the new route's values to the
    // controllers put there.
    _stack.append(record);

    // Stays set through the signal, so controllers put by the binding or by a page built during
    // the signal belong to this route. For id 5 the opening route is 5 here, then 0 with 5 as the
    // top route.
    registry->setOpeningRoute(record.id);
    if (binding)
        binding();
    if (replaceAll)
        emit replaceAllRequested(record.id, pageUrl(page), properties);
    else
        emit pushRequested(record.id, pageUrl(page), properties);
    registry->setOpeningRoute(0);
    registry->setTopRoute(record.id);
    emit stackChanged();
    return record.id;
}

void Router::pop(const QVariant &result)
{
    // The first page cannot be popped.
    if (_stack.size() <= 1)
        return;
    // The record is off the stack before the view is told, so handlers of popRequested already see
    // the route below as current.
    const Record leaving = _stack.takeLast();
    ControllerRegistry *registry = ControllerRegistry::instance();
    registry->setTopRoute(_stack.last().id);
    emit popRequested(result);
    // If the view destroyed the page during the signal, the pointer is null by now and the
    // controllers are deleted at once; otherwise they last until the page is gone.
    registry->removeRoute(leaving.id, leaving.page);
    emit stackChanged();
    // Runs last, with the stack settled, so the step can open another route; a destroyed context
    // reads as null and skips it.
    if (leaving.onPopped && leaving.returnContext)
        leaving.onPopped(result);
}

void Router::attachPage(int routeId, QObject *page)
{
    // A route that left before its page was built matches no record, and the page is then not
    // stored.
    for (Record &record : _stack) {
        if (record.id == routeId)
            record.page = page;
    }
}

QVariantMap Router::arguments() const
{
    return _stack.isEmpty() ? QVariantMap() : _stack.last().arguments;
}

QStringList Router::routeNames() const
{
    QStringList names;
    for (const Record &record : _stack)
        names.append(record.name);
    return names;
}

void Router::resetForTesting()
{
    // No page is passed, so the controllers are deleted at once. The id counter keeps its value.
    while (!_stack.isEmpty())
        ControllerRegistry::instance()->removeRoute(_stack.takeLast().id);
    emit stackChanged();
}
