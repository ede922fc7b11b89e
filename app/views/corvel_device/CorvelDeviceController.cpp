/*
 * Supplies the faceplate pages with event labels, navigation and the Bluetooth disconnect. onReady
 * starts the event fetch without waiting for it; the labels are read from the stores, and
 * eventLabelsChanged announces them anew when the availability, the event document or the
 * faceplate id changes. pageOpened prepares the command sender and the Bluetooth holder that a
 * disconnect uses, so it has to come before a tap on the Bluetooth row.
 */
#include "views/corvel_device/CorvelDeviceController.h"

#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "utilities/AppLog.h"
#include "view_models/CorvelStore.h"
#include "view_models/MicEventStore.h"
#include "view_models/MicEventViewModel.h"
#include "views/corvel_device/CorvelEventLabel.h"

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<CorvelDeviceController>();
}

CorvelDeviceController::CorvelDeviceController(QObject *parent)
    : ControllerWithBackground(parent), _disconnect(new BluetoothDisconnect(this))
{
    MicEventStore *devices = MicEventStore::instance();
    connect(devices, &MicEventStore::isCorvelDeviceAvailableChanged, this, &CorvelDeviceController::eventLabelsChanged);
    connect(devices, &MicEventStore::corvelEventModelChanged, this, &CorvelDeviceController::eventLabelsChanged);
    connect(
        CorvelStore::instance(), &CorvelStore::facePlateIDChanged, this, &CorvelDeviceController::eventLabelsChanged);
}

void CorvelDeviceController::onReady()
{
    getBackgroundImage();
    MicEventViewModel().fetchCorvelDeviceEvent();
}

CorvelDeviceController::LabelState CorvelDeviceController::labelState() const
{
    const MicEventStore *devices = MicEventStore::instance();
    // Availability is tested first, so an unavailable device reports FailedToLoad even when an
    // event document is still stored. A document whose event list is present but empty counts as
    // Labels.
    if (!devices->isCorvelDeviceAvailable())
        return FailedToLoad;
    if (!devices->corvelEventModel() || !devices->corvelEventModel()->events)
        return NoEventsAvailable;
    return Labels;
}

QVariantList CorvelDeviceController::eventLabelsValue() const
{
    QVariantList values;
    if (labelState() != Labels)
        return values;
    // The Labels state guarantees that both the document and its events exist, which the
    // dereferences here depend on.
    const QList<CorvelEventLabel> labels = CorvelEventLabel::forEvents(
        *MicEventStore::instance()->corvelEventModel()->events, CorvelStore::instance()->facePlateID());
    for (const CorvelEventLabel &label : labels)
        values.append(label.toVariant());
    return values;
}

void CorvelDeviceController::pageOpened()
{
    _commandSender = VolumeLevelsViewModel();
    _bluetoothController = ControllerRegistry::instance()->putImplementation<BluetoothPairingProgress>();
    emit bluetoothControllerChanged();
}

void CorvelDeviceController::openPage(const char *page)
{
    const QString file = QString::fromLatin1(page);
    // Only a page known to the router is pushed; otherwise the current page stays and the name is
    // logged.
    if (!Router::hasPage(file)) {
        AppLog::diagnostic(QStringLiteral("Page not opened: %1 is not part of this build").arg(file));
        return;
    }
    Router::instance()->push(file);
}

void CorvelDeviceController::registerMicrophone()
{
    openPage(registerMicrophonePage);
}

void CorvelDeviceController::bluetoothRowTapped()
{
    // Only the exact text "paired" disconnects; other states lead to the pairing page.
    if (MicEventStore::instance()->bluetoothPairingState() == QLatin1String("paired"))
        disconnectBluetooth();
    else
        openPage(bluetoothPairingPage);
}

void CorvelDeviceController::disconnectBluetooth()
{
    _disconnect->run(_commandSender, _bluetoothController);
}
