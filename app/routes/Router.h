#pragma once

#include "utilities/QmlSingleton.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;

// Owns the page stack. The root item shows it: the Router asks for pushes, pops and
// replacements through its signals and the view hands back each page it built.
class Router : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY stackChanged)

public:
    static Router *instance();
    static Router *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // The prefix under which the module's QML files lie.
    static QUrl pageUrl(const QString &page);

    // Named routes: the binding runs, then the page is built.
    Q_INVOKABLE void toNamed(const QString &name, const QVariantMap &arguments = {});
    Q_INVOKABLE void offAllNamed(const QString &name);
    // Page objects: a QML file of the module, built with the given properties, without binding.
    Q_INVOKABLE void push(const QString &page, const QVariantMap &properties = {});
    Q_INVOKABLE void pop(const QVariant &result = {});

    // A route's return step: runs with the popped page's result once that route is popped, and
    // never when the route goes with a replacement of all routes or the context is gone.
    using ReturnStep = std::function<void(const QVariant &result)>;
    void toNamed(const QString &name, const QVariantMap &arguments, QObject *context, ReturnStep onPopped);
    void push(const QString &page, const QVariantMap &properties, QObject *context, ReturnStep onPopped);

    // Whether the module holds the page file (pages of features not built yet are missing).
    static bool hasPage(const QString &page);
    // Whether the page object is the one the topmost route shows.
    bool isCurrentPage(const QObject *page) const;
    // Called by the view with the page it built for a route.
    Q_INVOKABLE void attachPage(int routeId, QObject *page);

    Q_INVOKABLE QVariantMap arguments() const;

    int depth() const { return int(_stack.size()); }
    QString currentRoute() const { return _stack.isEmpty() ? QString() : _stack.last().name; }
    QStringList routeNames() const;

    void resetForTesting();

signals:
    void pushRequested(int routeId, const QUrl &page, const QVariantMap &properties);
    void replaceAllRequested(int routeId, const QUrl &page, const QVariantMap &properties);
    void popRequested(const QVariant &result);
    void stackChanged();

private:
    Router() = default;

    struct Record
    {
        int id = 0;
        QString name;
        QVariantMap arguments;
        QPointer<QObject> page;
        QPointer<QObject> returnContext;
        ReturnStep onPopped;
    };

    int open(const QString &name, const QString &page, const QVariantMap &arguments,
        const std::function<void()> &binding, bool replaceAll, const QVariantMap &properties);
    void setReturnStep(int routeId, QObject *context, ReturnStep onPopped);

    QList<Record> _stack;
    int _nextId = 1;
};
