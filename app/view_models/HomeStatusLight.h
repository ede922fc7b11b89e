#pragma once

#include "routes/Controller.h"

#include <QFuture>

// The home controller's status-light check as the base-station information page sees it: its
// refresh clears the flag and, once the room data is read again, checks anew. The home screen's
// controller is the one implementation; it is found through the container.
class HomeStatusLight : public Controller
{
    Q_OBJECT

public:
    using Controller::Controller;

    virtual void setStatusLightPresent(bool present) = 0;
    // Asks the base station's status page whether a status light is fitted.
    virtual QFuture<void> fetchGlimraCheckBody() = 0;
};
