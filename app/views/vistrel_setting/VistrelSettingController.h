#pragma once

#include "routes/ControllerWithBackground.h"

#include <QtQml/qqmlregistration.h>

// Controller of the camera settings page: only the background picture.
class VistrelSettingController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")

public:
    using ControllerWithBackground::ControllerWithBackground;
};
