#pragma once

#include "routes/ControllerWithBackground.h"
#include "view_models/VolumeLevelsViewModel.h"

#include <QtQml/qqmlregistration.h>

// Controller of the "Add Microphone" page: its background and the Register command, which puts
// the base station into microphone registration. The command goes to the base station that was
// current when the page opened; nothing is sent offline or in demo mode.
class RegisterMicrophoneController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    // "RQ-2K" and "Q-2K": step 3 names the faceplate's Mic button and the button shows its picture.
    Q_PROPERTY(bool isCorvelModel READ isCorvelModel CONSTANT)

public:
    using ControllerWithBackground::ControllerWithBackground;

    static bool isCorvelModel();
    // A tap on Register; every tap sends one datagram.
    Q_INVOKABLE void registerMicrophone() const;

private:
    VolumeLevelsViewModel _commandSender;
};
