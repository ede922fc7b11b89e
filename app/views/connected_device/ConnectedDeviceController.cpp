/*
 * Joins the device store, the speech-feature queries and a command sender into the data of the
 * connected-devices page. Store and query signals are forwarded as this controller's own, and the
 * getters read the current state on each call instead of keeping copies. onInit schedules the
 * first state queries; pageOpened has to run before the page can use the Bluetooth holder, and it
 * also renews the command sender and schedules the options fetch.
 */
#include "views/connected_device/ConnectedDeviceController.h"

#include "routes/ControllerRegistry.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/FutureSteps.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/MicEventStore.h"
#include "view_models/MicEventViewModel.h"
#include "views/connected_device/ConnectedMicRow.h"

#include <QFutureWatcher>
#include <QTimer>

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<ConnectedDeviceController>();
}

ConnectedDeviceController::ConnectedDeviceController(QObject *parent)
    : ControllerWithBackground(parent), _queries(new SpeechFeatureQueries(this)),
      _disconnect(new BluetoothDisconnect(this))
{
    connect(_queries, &SpeechFeatureQueries::isClaruneOnChanged, this, &ConnectedDeviceController::isClaruneOnChanged);
    connect(_queries, &SpeechFeatureQueries::isKestivaOnChanged, this, &ConnectedDeviceController::isKestivaOnChanged);
    MicEventStore *devices = MicEventStore::instance();
    connect(devices, &MicEventStore::micOptionModelChanged, this, &ConnectedDeviceController::isFendraOnChanged);
    connect(devices, &MicEventStore::micInfoListChanged, this, &ConnectedDeviceController::micRowsChanged);
    // Row titles are built from the room name, so a change there alters the rows even when the
    // microphone list stays the same.
    connect(GetIpAddressFromTextfeild::instance(), &GetIpAddressFromTextfeild::changed, this,
        &ConnectedDeviceController::micRowsChanged);
}

void ConnectedDeviceController::onInit()
{
    // The queries pass the link's gate, which asks nothing in demo mode.
    QTimer::singleShot(0, this, [this] {
        // The zero timer lets onInit return before the queries start, and with this controller as
        // its context the call is dropped if the controller is destroyed first.
        getClarune();
        getTeacherMicPriority();
    });
}

void ConnectedDeviceController::onReady()
{
    getBackgroundImage();
}

void ConnectedDeviceController::getClarune()
{
    _queries->getClarune();
}

void ConnectedDeviceController::getTeacherMicPriority()
{
    _queries->getTeacherMicPriority();
}

bool ConnectedDeviceController::isFendraOn() const
{
    const std::optional<MicsOptionModel> &options = MicEventStore::instance()->micOptionModel();
    // Each level of the options document may be absent, and a gap at one of them reads as off.
    // Further down only the exact text "on" counts, so "On" reads as off too.
    if (!options || !options->options || !options->options->fnd || !options->options->fnd->parameters)
        return false;
    const std::optional<Mode> &enable = options->options->fnd->parameters->enable;
    return enable && enable->defaultValue == QLatin1String("on");
}

QVariantList ConnectedDeviceController::micRowsValue() const
{
    QVariantList rows;
    const QString roomName = GetIpAddressFromTextfeild::getRoomName();
    for (const Micinfo &mic : MicEventStore::instance()->micInfoList())
        rows.append(ConnectedMicRow::forMic(mic, roomName).toVariant());
    return rows;
}

void ConnectedDeviceController::pageOpened()
{
    _commandSender = VolumeLevelsViewModel();
    _bluetoothController = ControllerRegistry::instance()->putImplementation<BluetoothPairingProgress>();
    emit bluetoothControllerChanged();
    QTimer::singleShot(0, this, &ConnectedDeviceController::getMicOptionValue);
}

void ConnectedDeviceController::getMicOptionValue()
{
    // The options first, then the pairing state; both land in the shared device state.
    FutureSteps::after(MicEventViewModel().fetchMicsOptionsModel(), this,
        [](const auto &) { MicEventViewModel().getBluetoothPairState(); });
}

void ConnectedDeviceController::disconnectBluetooth()
{
    _disconnect->run(_commandSender, _bluetoothController);
}

void ConnectedDeviceController::locateMic(qint64 micId)
{
    // Each tap gets a view model of its own, which must outlive the request: the continuation
    // deletes it, or this controller does as its parent if it goes first.
    auto *locator = new MicEventViewModel(this);
    FutureSteps::after(locator->fetchMicLocate(micId), locator, [locator](const auto &) { locator->deleteLater(); });
}

void ConnectedDeviceController::setKestiva(bool on)
{
    if (!ConnectionUtil::hasInternetConnection())
        return;
    // The requested value goes into the query object before the command, which takes no argument;
    // the query afterwards reads the state back.
    _queries->setIsKestivaOn(on);
    _commandSender.toggleTeacherMicPriority();
    getTeacherMicPriority();
}

void ConnectedDeviceController::setClarune(bool on)
{
    // Switching on sends the low command, the only on-level used here.
    if (on)
        _commandSender.claruneLowCommand();
    else
        _commandSender.claruneOffCommand();
    getClarune();
}
