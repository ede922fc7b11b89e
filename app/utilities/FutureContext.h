#pragma once

#include <QCoreApplication>
#include <QObject>

// QFuture::then(context, f) of Qt 6.4 asserts when its context is destroyed before the future
// finishes, which a reply or database read outliving its page always risks. Continuations
// therefore run on the application object, and an object whose lifetime they serve captures a
// QPointer to itself and checks it first.
inline QObject *futureContext()
{
    return QCoreApplication::instance();
}
