#pragma once

#include "routes/ControllerWithBackground.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "views/controls/ControlPageButton.h"

#include <QFuture>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Controller of the event-buttons page: fetches the base station's events when it is ready and
// fires the event of a tapped button. In demo mode the page shows built-in buttons that do
// nothing.
class ControlPageController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    Q_PROPERTY(Body body READ body NOTIFY contentChanged)
    Q_PROPERTY(QVariantList buttons READ buttonsValue NOTIFY contentChanged)

public:
    // What the page's body shows.
    enum Body {
        Loading, // a fetch of the device documents runs
        Buttons,
        NoEvents,
    };
    Q_ENUM(Body)

    explicit ControlPageController(QObject *parent = nullptr);

    void onReady() override;

    Body body() const;
    QList<ControlPageButton> buttons() const;
    QVariantList buttonsValue() const;

    // A page object was made: its command sender is bound to the base station of this moment.
    Q_INVOKABLE void pageOpened();
    // A tap on the button at this place of `buttons`.
    Q_INVOKABLE void fireEvent(int index) const;

    QFuture<bool> getCorvelDeviceEvent();

signals:
    void contentChanged();

private:
    VolumeLevelsViewModel _commandSender;
};
