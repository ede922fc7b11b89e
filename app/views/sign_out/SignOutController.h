#pragma once

#include "routes/ControllerWithBackground.h"

#include <QtQml/qqmlregistration.h>

// Controller of the sign-out page.
class SignOutController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")

public:
    using ControllerWithBackground::ControllerWithBackground;

    // "Sign Out": the session ends and the start route replaces every route.
    Q_INVOKABLE void removesavePreferncesAtSignOut();
};
