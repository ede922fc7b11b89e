#pragma once

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <deque>
#include <functional>

// Runs the page stack's operations one at a time. A page may ask for the next page while it is
// being built (the splash screen's start decision does); the stack cannot take it then, so such
// a request waits for the current operation to end, and runs in a later turn of the event loop.
// Requests run in the order they came.
class PageStackQueue : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using Operation = std::function<void()>;

    explicit PageStackQueue(QObject *parent = nullptr) : QObject(parent) { }

    void run(Operation operation);
    // The view's form: a function without arguments.
    Q_INVOKABLE void run(const QJSValue &operation);

    bool isBusy() const { return _busy; }
    int pending() const { return int(_pending.size()); }

signals:
    // The operation that ran last has ended and none waits.
    void settled();

private:
    void runPending();

    bool _busy = false;
    bool _scheduled = false;
    std::deque<Operation> _pending;
};
