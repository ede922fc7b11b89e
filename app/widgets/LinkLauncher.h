#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// Opens a web address in the system browser. An address the platform cannot open raises
// "Could not launch " + address, which nobody catches: it goes to the crash reporter as an
// uncaught error and the page stays as it is.
class LinkLauncher : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static LinkLauncher *instance();
    static LinkLauncher *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // True when the browser took the address.
    Q_INVOKABLE static bool launchURL(const QString &address);

private:
    LinkLauncher() = default;
};
