#include "views/controls/ControlPageController.h"

#include "routes/ControllerRegistry.h"
#include "utilities/ConstantList.h"
#include "view_models/MicEventState.h"
#include "view_models/MicEventViewModel.h"
#include "view_models/session/DemoModeState.h"

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<ControlPageController>();
}

ControlPageController::ControlPageController(QObject *parent) : ControllerWithBackground(parent)
{
    MicEventState *devices = MicEventState::instance();
    connect(devices, &MicEventState::isLoadingChanged, this, &ControlPageController::contentChanged);
    connect(devices, &MicEventState::corvelEventListChanged, this, &ControlPageController::contentChanged);
    connect(DemoModeState::instance(), &DemoModeState::isDemoModeChanged, this, &ControlPageController::contentChanged);
}

void ControlPageController::onReady()
{
    getBackgroundImage();
    getCorvelDeviceEvent();
}

QFuture<bool> ControlPageController::getCorvelDeviceEvent()
{
    return MicEventViewModel().fetchCorvelDeviceEvent();
}

ControlPageController::Body ControlPageController::body() const
{
    if (MicEventState::instance()->isLoading())
        return Loading;
    if (DemoModeState::instance()->isDemoMode())
        return Buttons;
    return MicEventState::instance()->corvelEventList().isEmpty() ? NoEvents : Buttons;
}

QList<ControlPageButton> ControlPageController::buttons() const
{
    if (DemoModeState::instance()->isDemoMode())
        return ControlPageButton::inert(ConstantList::demoModeEventsList());
    return ControlPageButton::forEvents(MicEventState::instance()->corvelEventList());
}

QVariantList ControlPageController::buttonsValue() const
{
    QVariantList values;
    for (const ControlPageButton &button : buttons())
        values.append(button.toVariant());
    return values;
}

void ControlPageController::pageOpened()
{
    _commandSender = VolumeLevelsViewModel();
}

void ControlPageController::fireEvent(int index) const
{
    const QList<ControlPageButton> shown = buttons();
    if (index < 0 || index >= shown.size() || !shown[index].eventId)
        return;
    _commandSender.updateControlPageEvent(*shown[index].eventId);
}
