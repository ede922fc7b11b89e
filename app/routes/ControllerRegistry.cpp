/*
 * Keeps page controllers in a list keyed by class name, each entry tagged with the id of the route
 * that owns it. putInstance hands back the registered controller of a type or builds, records and
 * initialises a new one. Controllers leave by type or with their route, and retire then runs
 * onClose and deletes them. The factory and implementation tables are static and apart from the
 * instances, so clearing the instances keeps both tables.
 */
#include "routes/ControllerRegistry.h"

#include <QTimer>

ControllerRegistry *ControllerRegistry::instance()
{
    static ControllerRegistry *registry = new ControllerRegistry;
    return registry;
}

QHash<QString, ControllerRegistry::Factory> &ControllerRegistry::factories()
{
    // Built on first use, so a static initialiser in another source file can add a factory
    // whatever the order of initialisation.
    static QHash<QString, Factory> table;
    return table;
}

QHash<QString, QString> &ControllerRegistry::implementations()
{
    static QHash<QString, QString> table;
    return table;
}

QObject *ControllerRegistry::put(const QString &typeName)
{
    const auto factory = factories().constFind(typeName);
    if (factory == factories().cend()) {
        qWarning("ControllerRegistry: no factory for %s", qPrintable(typeName));
        // A controller put from C++ needs no factory, so it can still be returned by name here;
        // otherwise the result is null.
        return findInstance(typeName);
    }
    return putInstance(typeName, *factory);
}

Controller *ControllerRegistry::putInstance(
    const QString &typeName, const Factory &make, Controller *discardIfRegistered)
{
    if (Controller *registered = findInstance(typeName)) {
        // Putting the registered object itself again must not delete it.
        if (discardIfRegistered && discardIfRegistered != registered)
            delete discardIfRegistered;
        return registered;
    }
    Controller *controller = make();
    controller->setParent(this);
    // Recorded before onInit, so a put or find of the same type from there gets this instance and
    // builds no second one. While route 4 opens above route 3 the owner is 4; once the opening
    // route is back to 0, it is the top route.
    _registrations.append({typeName, controller, _openingRoute ? _openingRoute : _topRoute});
    controller->onInit();
    QPointer<Controller> guard(controller);
    QTimer::singleShot(0, controller, [guard] {
        if (guard)
            guard->onReady();
    });
    return controller;
}

Controller *ControllerRegistry::putImplementationOf(const QString &interfaceName)
{
    const auto implementation = implementations().constFind(interfaceName);
    if (implementation == implementations().cend()) {
        qWarning("ControllerRegistry: no implementation of %s", qPrintable(interfaceName));
        return nullptr;
    }
    return putInstance(*implementation, factories().value(*implementation));
}

Controller *ControllerRegistry::findImplementationOf(const QString &interfaceName) const
{
    const auto implementation = implementations().constFind(interfaceName);
    return implementation == implementations().cend() ? nullptr : findInstance(*implementation);
}

Controller *ControllerRegistry::findInstance(const QString &typeName) const
{
    // An entry whose controller was deleted elsewhere holds a null pointer and is passed over.
    for (const Registration &registration : _registrations) {
        if (registration.typeName == typeName && registration.controller)
            return registration.controller;
    }
    return nullptr;
}

bool ControllerRegistry::removeInstance(const QString &typeName)
{
    for (qsizetype i = 0; i < _registrations.size(); ++i) {
        if (_registrations[i].typeName == typeName) {
            // The entry leaves the list before onClose runs, so a lookup made from there no longer
            // finds this controller.
            QPointer<Controller> controller = _registrations.takeAt(i).controller;
            retire({controller}, nullptr);
            return true;
        }
    }
    return false;
}

bool ControllerRegistry::unregisterInstance(const QString &typeName)
{
    for (qsizetype i = 0; i < _registrations.size(); ++i) {
        if (_registrations[i].typeName == typeName) {
            // The entry keeps its route id, by which removeRoute finds it later; onClose waits
            // until then.
            _unregistered.append(_registrations.takeAt(i));
            return true;
        }
    }
    return false;
}

void ControllerRegistry::removeRoute(int routeId, QObject *page)
{
    QList<QPointer<Controller>> leaving;
    // Walking backwards keeps the remaining indexes valid after takeAt, and prepending restores
    // the order: registered A, B and unregistered U leave as A, B, U.
    for (QList<Registration> *list : {&_unregistered, &_registrations}) {
        for (qsizetype i = list->size() - 1; i >= 0; --i) {
            if ((*list)[i].routeId == routeId)
                leaving.prepend(list->takeAt(i).controller);
        }
    }
    retire(leaving, page);
}

void ControllerRegistry::retire(const QList<QPointer<Controller>> &controllers, QObject *page)
{
    // All onClose calls come before the first deletion, so a closing controller can still reach
    // the others in the list.
    for (const QPointer<Controller> &controller : controllers) {
        if (controller)
            controller->onClose();
    }
    // The page may still bind to its controllers until it is destroyed.
    auto destroyAll = [controllers] {
        for (const QPointer<Controller> &controller : controllers)
            delete controller.data();
    };
    // The page emits destroyed before its children are deleted; the queued call runs in a later
    // turn, when they are gone too.
    if (page)
        connect(page, &QObject::destroyed, instance(), destroyAll, Qt::QueuedConnection);
    else
        destroyAll();
}

QStringList ControllerRegistry::registeredTypes() const
{
    QStringList types;
    for (const Registration &registration : _registrations) {
        if (registration.controller)
            types.append(registration.typeName);
    }
    return types;
}

void ControllerRegistry::clearForTesting()
{
    QList<QPointer<Controller>> all;
    for (const Registration &registration : std::as_const(_registrations))
        all.append(registration.controller);
    for (const Registration &registration : std::as_const(_unregistered))
        all.append(registration.controller);
    // Both lists are emptied first, so onClose already sees an empty container.
    _registrations.clear();
    _unregistered.clear();
    retire(all, nullptr);
    _openingRoute = 0;
    _topRoute = 0;
}
