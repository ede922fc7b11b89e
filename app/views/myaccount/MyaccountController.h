#pragma once

#include "routes/ControllerWithBackground.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// Controller of the My Account page, which shows the profile holder's e-mail and role and opens
// the account web site.
class MyaccountController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    Q_PROPERTY(QString accountSiteUrl READ accountSiteUrl CONSTANT)

public:
    using ControllerWithBackground::ControllerWithBackground;

    // The setting `accountSiteUrl`.
    static QString accountSiteUrl();

    // "User Profile": the account site in the system browser.
    Q_INVOKABLE static bool launchURL();
};
