#pragma once

#include <QJSEngine>

// Process-wide holders are created once in C++; QML reaches the same object as a singleton and
// must never take ownership of it.
template <typename T> T *exposeToQml(T *instance)
{
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}
