/*
 * Derives the page's body and buttons from the device store and the demo flag on each read,
 * holding no list itself. Changes in these sources are forwarded as one contentChanged, on which
 * the page reads both properties again. onReady starts the event fetch; a tap travels back as an
 * index, is looked up in a newly built list, and goes out through the command sender.
 */
#include "views/controls/ControlPageController.h"

#include "routes/ControllerRegistry.h"
#include "utilities/ConstantList.h"
#include "view_models/MicEventStore.h"
#include "view_models/MicEventViewModel.h"
#include "view_models/session/DemoModeStore.h"

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<ControlPageController>();
}

ControlPageController::ControlPageController(QObject *parent) : ControllerWithBackground(parent)
{
    MicEventStore *devices = MicEventStore::instance();
    connect(devices, &MicEventStore::isLoadingChanged, this, &ControlPageController::contentChanged);
    connect(devices, &MicEventStore::corvelEventListChanged, this, &ControlPageController::contentChanged);
    connect(DemoModeStore::instance(), &DemoModeStore::isDemoModeChanged, this, &ControlPageController::contentChanged);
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
    // Loading wins over demo mode, and demo mode over an empty list: with the demo flag set and no
    // events stored, the body is still Buttons.
    if (MicEventStore::instance()->isLoading())
        return Loading;
    if (DemoModeStore::instance()->isDemoMode())
        return Buttons;
    return MicEventStore::instance()->corvelEventList().isEmpty() ? NoEvents : Buttons;
}

QList<ControlPageButton> ControlPageController::buttons() const
{
    if (DemoModeStore::instance()->isDemoMode())
        return ControlPageButton::inert(ConstantList::demoModeEventsList());
    return ControlPageButton::forEvents(MicEventStore::instance()->corvelEventList());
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
    // The list is rebuilt at the tap, so the index applies to the present content of the stores.
    // In demo mode the buttons carry no event id, which ends the call below.
    const QList<ControlPageButton> shown = buttons();
    if (index < 0 || index >= shown.size() || !shown[index].eventId)
        return;
    _commandSender.updateControlPageEvent(*shown[index].eventId);
}
