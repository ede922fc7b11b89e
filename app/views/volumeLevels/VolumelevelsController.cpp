/*
 * Keeps the mixer's state current through a chain of UDP queries: a zero-delay start timer asks
 * for the master level, each answer stores its level and after a short delay asks for the next
 * channel, and the poll timer begins the chain anew. A ready flag per channel allows one waiting
 * query on it, and a watchdog restarted by valid master answers raises the communication error
 * when they stop. In demo mode the levels come from DemoVolumeStore and neither timer is started.
 * onInit begins the work and onClose ends it for good, since the closed flag is never reset.
 */
#include "views/volumeLevels/VolumelevelsController.h"

#include "network_call/UdpQuery.h"
#include "routes/ControllerRegistry.h"
#include "utilities/AppLog.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/base_station/BaseStationLink.h"
#include "view_models/base_station/BaseStationReply.h"
#include "view_models/session/DemoModeStore.h"
#include "view_models/session/DemoVolumeStore.h"
#include "view_models/session/RoomSelection.h"
#include "views/volumeLevels/MixerChannels.h"
#include "views/volumeLevels/VolumelevelsTimings.h"

#include <cmath>

namespace {
// Initialising this constant registers the factory during static initialisation; nothing reads the
// value itself.
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<VolumelevelsController>();

using Channel = MixerChannel::Channel;

bool isDemo()
{
    return DemoModeStore::instance()->isDemoMode();
}

// Halves round away from zero: 12.5 becomes 13 and 12.4 becomes 12.
double wholeStep(double level)
{
    return std::round(level);
}
} // namespace

VolumelevelsController::VolumelevelsController(QObject *parent) : ControllerWithBackground(parent), _channels(this)
{
    // query() turns away a channel whose flag is false, so all of them must start ready; the array
    // has no initialiser of its own.
    _ready.fill(true);
    // The timer intervals are read once here, while query() and replied() read their timings at
    // each use.
    const VolumelevelsTimings &timings = VolumelevelsTimings::current();
    // The poll and the watchdog keep the product's periods: a coarse timer runs up to 5 % late.
    for (QTimer *timer : {&_pollTimer, &_watchdogTimer})
        timer->setTimerType(Qt::PreciseTimer);

    _pollTimer.setInterval(timings.pollMs);
    connect(&_pollTimer, &QTimer::timeout, this, [this] { getMasterVolumeData(); });

    // Not started here: the first valid master answer does that. After an answer at 0 s, the poll
    // that follows about 5 s later has roughly 1.5 s to be answered before this fires at 6.5 s.
    _watchdogTimer.setInterval(timings.watchdogMs);
    connect(&_watchdogTimer, &QTimer::timeout, this, [this] { setCommunicationError(true); });

    // The first chain starts on a later turn of the event loop than the opening.
    _startTimer.setSingleShot(true);
    _startTimer.setInterval(0);
    connect(&_startTimer, &QTimer::timeout, this, [this] {
        // The first chain is asked for directly, because the poll timer's first tick comes only a
        // whole period after its start.
        getMasterVolumeData();
        startGetVolumeDataTimer();
    });
}

// ---- lifecycle

void VolumelevelsController::onInit()
{
    // The timer fires only once control is back in the event loop, so _retrieveValues() still runs
    // before the first query although it comes second here.
    if (!isDemo())
        _startTimer.start();
    _retrieveValues();
    ControllerWithBackground::onInit();
}

void VolumelevelsController::onReady()
{
    getBackgroundImage();
    if (isDemo()) {
        setIsMuted(DemoVolumeStore::muted());
        // Replaces the unrounded level that _retrieveValues() set: a demo level of 17.4 is shown
        // as 17.
        setMasterLevel(wholeStep(DemoVolumeStore::masterLevel()));
    }
}

void VolumelevelsController::onClose()
{
    // Link delays begun in replied() have no timer member to stop, so query() checks this flag
    // when they fire.
    _closed = true;
    _startTimer.stop();
    _pollTimer.stop();
    _watchdogTimer.stop();
    // Answers and time-outs of queries still under way would restart the watchdog or the
    // chain with nothing left to stop them.
    for (QPointer<UdpQuery> &query : _queries) {
        // The QPointer is null when the query object has already been destroyed.
        if (query)
            query->cancel();
        query = nullptr;
    }
    // Filled directly rather than through setQueryReady(), so closing emits no queryReadyChanged.
    _ready.fill(true);
}

PreferencesStore *VolumelevelsController::preferences()
{
    // The store is asked for on each call, so the member is refreshed before use.
    _preferences = PreferencesStore::holdAppPreferences();
    return _preferences;
}

void VolumelevelsController::_retrieveValues()
{
    PreferencesStore *store = preferences();

    // An index of -1 means no room is selected. The placeholder made here becomes the selection,
    // so a later call finds an index and does not append a second one.
    if (RoomSelection::instance()->selectedIndex() == -1) {
        const RoomListModel placeholder(GetIpAddressFromTextfeild::getName(), GetIpAddressFromTextfeild::getRoomName(),
            GetIpAddressFromTextfeild::getRoomName(), GetIpAddressFromTextfeild::audioDevice(), {},
            store->getInt(PreferenceKeys::roomId).value_or(0));
        // The placeholder is the room selected, wherever the list puts it: names typed here must
        // not land in a room of the list.
        const int placeholderIndex = int(RoomSelection::instance()->deviceDetails().size());
        // The index was taken from the size before this append, which makes it the new record's
        // place: with three rooms listed, the placeholder lands at index 3.
        RoomSelection::instance()->editDeviceDetails([&](QList<RoomListModel> &rooms) { rooms.append(placeholder); });
        RoomSelection::instance()->setSelectedIndex(placeholderIndex);
    }

    const QList<RoomListModel> &rooms = RoomSelection::instance()->deviceDetails();
    const int index = RoomSelection::instance()->selectedIndex();
    // An index outside the list leaves the names as they were instead of reading past the end.
    if (index >= 0 && index < rooms.size()) {
        const RoomListModel &room = rooms.at(index);
        setAudioIn1Name(room.audioIn1Name);
        setAudioIn2Name(room.audioIn2Name);
        setAudioIn3Name(room.audioIn3Name);
        setUsbName(room.usbName);
    }

    if (isDemo()) {
        // Master and Line Out come from the demo store's current values, the other channels from
        // its saved ones. The return below keeps the stored preferences of a real station out of
        // demo mode.
        setLevel(Channel::Master, DemoVolumeStore::masterLevel());
        setLevel(Channel::AudioIn1, DemoVolumeStore::savedAudioIn1Level());
        setLevel(Channel::AudioIn2, DemoVolumeStore::savedAudioIn2Level());
        setLevel(Channel::AudioIn3, DemoVolumeStore::savedAudioIn3Level());
        setLevel(Channel::Usb, DemoVolumeStore::savedUsbLevel());
        setLevel(Channel::Bluetooth, DemoVolumeStore::savedBluetoothLevel());
        setLevel(Channel::Microphones, DemoVolumeStore::savedMicrophonesLevel());
        setLevel(Channel::LineOut, DemoVolumeStore::lineOutLevel());
        return;
    }
    // These are the levels last received, shown until the first answers arrive; a channel with
    // nothing stored starts at 0.
    for (int channel = 0; channel < MixerChannel::count; ++channel) {
        const auto c = Channel(channel);
        setLevel(c, store->getDouble(MixerChannels::preferenceKey(c)).value_or(0.0));
    }
}

void VolumelevelsController::_setModifyVolumeValues(const PreferenceKeys::DoubleKey &key, double level)
{
    preferences()->setDouble(key, level);
}

// ---- reactive values

void VolumelevelsController::setQueryReady(Channel channel, bool ready)
{
    if (_ready[channel] == ready)
        return;
    _ready[channel] = ready;
    emit queryReadyChanged();
}

// This setter and the two after it emit their signal only when set() reports a change, so repeated
// answers with the same state do not disturb the page.
void VolumelevelsController::setIsMuted(bool muted)
{
    if (_isMuted.set(muted))
        emit isMutedChanged();
}

void VolumelevelsController::setIsLoading(bool loading)
{
    if (_isLoading.set(loading))
        emit isLoadingChanged();
}

void VolumelevelsController::setCommunicationError(bool error)
{
    if (_communicationError.set(error))
        emit communicationErrorChanged();
}

// ---- demo mute, Save and Revert

void VolumelevelsController::muteUnmuteFunction()
{
    // Flips only the local state and the demo store; no command is sent from here.
    setIsMuted(!_isMuted);
    DemoVolumeStore::setMuted(_isMuted);
}

void VolumelevelsController::saveVolumePreferences()
{
    if (!isDemo()) {
        // The command sender handles this outside demo mode, and nothing is written to the demo
        // store.
        _commandSender.saveVolumePreferences();
        return;
    }
    // Line Out is not part of the saved set, so restoring leaves its slider where it is.
    DemoVolumeStore::setSavedMasterLevel(masterLevel());
    DemoVolumeStore::setSavedAudioIn1Level(audioIn1Level());
    DemoVolumeStore::setSavedAudioIn2Level(audioIn2Level());
    DemoVolumeStore::setSavedAudioIn3Level(audioIn3Level());
    DemoVolumeStore::setSavedUsbLevel(usbLevel());
    DemoVolumeStore::setSavedBluetoothLevel(bluetoothLevel());
    DemoVolumeStore::setSavedMicrophonesLevel(microphonesLevel());
    DemoVolumeStore::setSavedMuted(_isMuted);
}

void VolumelevelsController::restoreVolumePreferences()
{
    if (!isDemo()) {
        // No local level changes here; new levels reach the sliders through later query answers.
        _commandSender.restoreVolumePreferences();
        return;
    }
    // The demo store's own master level and mute stay: the home screen goes on showing them.
    setLevel(Channel::Master, DemoVolumeStore::savedMasterLevel());
    setLevel(Channel::AudioIn1, DemoVolumeStore::savedAudioIn1Level());
    setLevel(Channel::AudioIn2, DemoVolumeStore::savedAudioIn2Level());
    setLevel(Channel::AudioIn3, DemoVolumeStore::savedAudioIn3Level());
    setLevel(Channel::Usb, DemoVolumeStore::savedUsbLevel());
    setLevel(Channel::Bluetooth, DemoVolumeStore::savedBluetoothLevel());
    setLevel(Channel::Microphones, DemoVolumeStore::savedMicrophonesLevel());
    setIsMuted(DemoVolumeStore::savedMuted());
}

// ---- the query chain

void VolumelevelsController::getMasterVolumeData(bool shouldUpdateOtherVolumeData)
{
    // This entry point and those below differ only in their channel. All pass through query(), so
    // its guards hold for each of them.
    query(Channel::Master, shouldUpdateOtherVolumeData);
}

void VolumelevelsController::getLineOutVolumeData(bool shouldUpdateOtherVolumeData)
{
    query(Channel::LineOut, shouldUpdateOtherVolumeData);
}

void VolumelevelsController::getVolumeDataAudio1(bool shouldUpdateOtherVolumeData)
{
    query(Channel::AudioIn1, shouldUpdateOtherVolumeData);
}

void VolumelevelsController::getVolumeDataAudio2(bool shouldUpdateOtherVolumeData)
{
    query(Channel::AudioIn2, shouldUpdateOtherVolumeData);
}

void VolumelevelsController::getVolumeDataAudio3(bool shouldUpdateOtherVolumeData)
{
    query(Channel::AudioIn3, shouldUpdateOtherVolumeData);
}

void VolumelevelsController::getVolumeDataUsb(bool shouldUpdateOtherVolumeData)
{
    query(Channel::Usb, shouldUpdateOtherVolumeData);
}

void VolumelevelsController::getVolumeDataBluetooth(bool shouldUpdateOtherVolumeData)
{
    query(Channel::Bluetooth, shouldUpdateOtherVolumeData);
}

void VolumelevelsController::getVolumeDataMicrophones(bool shouldUpdateOtherVolumeData)
{
    query(Channel::Microphones, shouldUpdateOtherVolumeData);
}

void VolumelevelsController::query(Channel channel, bool shouldUpdateOtherVolumeData)
{
    // A channel that is still waiting, or that the room's model is not asked for, is dropped
    // rather than queued. A chain that meets such a channel ends there, and the next poll begins
    // again at the master.
    if (_closed || !_ready[channel] || !MixerChannels::isAsked(channel, GetIpAddressFromTextfeild::audioDevice()))
        return;
    const BaseStationLink::Admission station = BaseStationLink::admit(
        BaseStationLink::Peer::BaseStation, {BaseStationLink::Check::Demo, BaseStationLink::Check::Network});
    // A closed admission ends quietly, while an unusable address gets a log line. Both leave the
    // ready flag true, so a later poll can try again.
    if (station.isClosed())
        return;
    if (!station) {
        AppLog::print(MixerChannels::startFailureLine(channel)
            + QStringLiteral("the base-station address \"%1\" is not an IPv4 address").arg(station.address()));
        return;
    }

    UdpQuery::Request request;
    request.payload = MixerChannels::query(channel);
    request.timeoutMs = VolumelevelsTimings::current().queryTimeoutMs;
    // The callbacks carry the channel and the chain flag, so each answer is handled for the query
    // that asked, even with several channels waiting at once.
    UdpQuery *query = BaseStationLink::query(
        this, station, request, nullptr,
        [this, channel, shouldUpdateOtherVolumeData](const QByteArray &datagram) {
            replied(channel, shouldUpdateOtherVolumeData, BaseStationReply::decode(datagram));
        },
        [this, channel] { timedOut(channel); });
    // The channel has not been marked busy yet, so a failed start does not block the next attempt.
    if (!query) {
        AppLog::print(MixerChannels::startFailureLine(channel) + QStringLiteral("the UDP socket cannot be bound"));
        return;
    }
    // From here the channel is busy until replied(), timedOut() or onClose() frees it. Keeping the
    // pointer is what lets onClose() cancel the query.
    _queries[channel] = query;
    setQueryReady(channel, false);
}

void VolumelevelsController::replied(Channel channel, bool shouldUpdateOtherVolumeData, const QString &reply)
{
    // The channel is freed before the text is examined, so a reply that cannot be read does not
    // block later queries.
    _queries[channel] = nullptr;
    setQueryReady(channel, true);

    // This check is separate from reading the level below: it only decides whether the station
    // counts as answering.
    if (channel == Channel::Master && MixerChannels::isValidMasterReply(reply))
        masterAnswered();
    // Without a level in the reply, both the slider and the stored preference keep their previous
    // values.
    if (const std::optional<int> level = MixerChannels::levelFromReply(channel, reply)) {
        setLevel(channel, *level);
        _setModifyVolumeValues(MixerChannels::preferenceKey(channel), *level);
        // The mute state is taken from the master's reply alone; other channels leave it
        // untouched.
        if (channel == Channel::Master)
            setIsMuted(VolumeLevelsViewModel::isDeviceMuted(reply));
    }

    // A single re-query stops here. In a chain the next channel is asked 10 ms after this answer
    // with the product's timings, and query() checks its guards again at that moment.
    if (!shouldUpdateOtherVolumeData)
        return;
    // The model decides the next link when the answer is handled, not when the chain began.
    if (const std::optional<Channel> next = MixerChannels::nextLink(channel, GetIpAddressFromTextfeild::audioDevice()))
        QTimer::singleShot(
            VolumelevelsTimings::current().linkDelayMs, Qt::PreciseTimer, this, [this, next = *next] { query(next); });
}

void VolumelevelsController::masterAnswered()
{
    setCommunicationError(false);
    // Calling start() on a running timer restarts it, so each valid master answer grants the full
    // watchdog period again.
    _watchdogTimer.start();
}

// Silence ends the chain, since no next link is started here: the channels after this one wait for
// the next poll.
void VolumelevelsController::timedOut(Channel channel)
{
    _queries[channel] = nullptr;
    // Without this the channel would stay busy and query() would turn it away from then on.
    setQueryReady(channel, true);
    if (MixerChannels::silenceIsCommunicationError(channel))
        setCommunicationError(true);
    else
        AppLog::print(QStringLiteral("No response received within the timeout period"));
}

// Calling this while polling is under way restarts the current period. A closed controller must
// not start the timer, because onClose() has already done its stopping.
void VolumelevelsController::startGetVolumeDataTimer()
{
    if (_closed || isDemo())
        return;
    _pollTimer.start();
}
