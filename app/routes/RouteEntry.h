#pragma once

#include <QString>

#include <functional>

// One named route: the page it builds (a QML file of the application module) and its binding,
// which puts the page's controller when the route is opened by name.
struct RouteEntry
{
    QString name;
    QString page;
    std::function<void()> binding;
};
