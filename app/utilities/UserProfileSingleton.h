/*
 * Exposes the signed-in profile to QML as three read-only texts that C++ code fills through the
 * setters. The three properties share one changed() signal, so a write to one makes bindings on
 * all of them read again.
 */
#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;

// What the account pages show of the signed-in profile.
class UserProfileSingleton : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString accountRole READ accountRole NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)

public:
    static constexpr const char *demoEmail = "test.teacher@demo.veloran.example";
    static constexpr const char *demoRole = "Test_Teacher";

    static UserProfileSingleton *instance();
    static UserProfileSingleton *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    QString email() const { return _email; }
    QString accountRole() const { return _accountRole; }
    QString errorMessage() const { return _errorMessage; }

    void setEmail(const QString &email);
    void setErrorMessage(const QString &message);
    void setAccountRole(std::optional<int> role);
    void resetAccountDetails();
    void setAccountDetailsForDemo();

    static QString getAccountRole(std::optional<int> role);

signals:
    void changed();

private:
    // Private, so instance() is the one place that builds the object, and QML has to obtain it
    // through create().
    UserProfileSingleton() = default;

    QString _email;
    // The text made from the role number; the number itself is not kept.
    QString _accountRole;
    QString _errorMessage;
};
