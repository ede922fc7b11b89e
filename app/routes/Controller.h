#pragma once

#include <QObject>

// Base of every page controller: the container calls onInit when the controller is put, onReady
// in the next turn of the event loop, and onClose when its route is removed (before it is
// deleted). A controller stops its timers in onClose.
class Controller : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void onInit() { }
    virtual void onReady() { }
    virtual void onClose() { }
};
