#pragma once

#include "routes/ControllerWithBackground.h"

#include <QFuture>
#include <QtQml/qqmlregistration.h>

// Controller of the student-microphone page: its background, and the microphone list fetch
// the page starts once per opening (the rows follow the shared microphone state).
class StudentMicController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")

public:
    using ControllerWithBackground::ControllerWithBackground;

    // `_StudentMicState::getMicInfo`: the microphone document, cached copy first.
    Q_INVOKABLE static void getMicInfo();
    static QFuture<void> fetchMicInfo();
};
