#pragma once

#include "routes/Controller.h"
#include "utilities/QmlSingleton.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <type_traits>

class QQmlEngine;

// The container of page controllers. Putting a type that is already registered returns the
// registered instance. A controller belongs to the route that was being opened (or was on top)
// when it was put, and is removed together with that route.
class ControllerRegistry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Factory = std::function<Controller *()>;

    static ControllerRegistry *instance();
    static ControllerRegistry *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    template <typename T> T *put()
    {
        return static_cast<T *>(putInstance(T::staticMetaObject.className(), [] { return new T; }));
    }

    // Puts the given new controller unless one of its type is registered, in which case the new
    // one is discarded and the registered one returned.
    template <typename T> T *put(T *fresh)
    {
        return static_cast<T *>(putInstance(
            T::staticMetaObject.className(), [fresh] { return fresh; }, fresh));
    }

    template <typename T> T *find() const { return static_cast<T *>(findInstance(T::staticMetaObject.className())); }

    template <typename T> bool remove() { return removeInstance(T::staticMetaObject.className()); }

    // Takes the controller out of the container (the next put makes a new one) but keeps it
    // alive for the page of its route, which may still show it; it goes with that route.
    template <typename T> bool unregister() { return unregisterInstance(T::staticMetaObject.className()); }

    // Lets QML put a controller by its class name.
    template <typename T> static bool addFactory()
    {
        factories().insert(QString::fromLatin1(T::staticMetaObject.className()), [] { return new T; });
        return true;
    }

    // Makes T the one implementation of the interface I (and lets QML put it): a page that knows
    // only I puts or finds the same instance as put<T>() and find<T>(), without T's header.
    template <typename I, typename T> static bool addImplementation()
    {
        static_assert(std::is_base_of_v<I, T> && std::is_base_of_v<Controller, I>);
        implementations().insert(
            QString::fromLatin1(I::staticMetaObject.className()), QString::fromLatin1(T::staticMetaObject.className()));
        return addFactory<T>();
    }

    template <typename I> I *putImplementation()
    {
        return static_cast<I *>(putImplementationOf(QString::fromLatin1(I::staticMetaObject.className())));
    }

    template <typename I> I *findImplementation() const
    {
        return static_cast<I *>(findImplementationOf(QString::fromLatin1(I::staticMetaObject.className())));
    }

    Q_INVOKABLE QObject *put(const QString &typeName);
    Q_INVOKABLE QObject *find(const QString &typeName) const { return findInstance(typeName); }
    Q_INVOKABLE bool isRegistered(const QString &typeName) const { return findInstance(typeName); }

    // The route that owns controllers put from now on (0: none, the top route is used).
    void setOpeningRoute(int routeId) { _openingRoute = routeId; }
    void setTopRoute(int routeId) { _topRoute = routeId; }

    // Unregisters the route's controllers at once (onClose runs) and deletes them once the page
    // that shows them is gone.
    void removeRoute(int routeId, QObject *page = nullptr);

    QStringList registeredTypes() const;

    void clearForTesting();

private:
    ControllerRegistry() = default;

    struct Registration
    {
        QString typeName;
        QPointer<Controller> controller;
        int routeId = 0;
    };

    static QHash<QString, Factory> &factories();
    // Interface name to the name of its implementation.
    static QHash<QString, QString> &implementations();
    Controller *putImplementationOf(const QString &interfaceName);
    Controller *findImplementationOf(const QString &interfaceName) const;
    Controller *putInstance(const QString &typeName, const Factory &make, Controller *discardIfRegistered = nullptr);
    Controller *findInstance(const QString &typeName) const;
    bool removeInstance(const QString &typeName);
    bool unregisterInstance(const QString &typeName);
    static void retire(const QList<QPointer<Controller>> &controllers, QObject *page);

    QList<Registration> _registrations;
    // Unregistered controllers still waiting for their route to go.
    QList<Registration> _unregistered;
    int _openingRoute = 0;
    int _topRoute = 0;
};
