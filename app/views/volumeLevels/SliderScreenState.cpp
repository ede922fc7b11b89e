/*
 * Turns the mixer page's gestures into level changes and base-station commands. With a base
 * station, a gesture sends its command at once and then asks for the channel again after a delay,
 * so that the page ends on what the station reports. In demo mode, slider and mute gestures send
 * nothing; the output levels go to the demo store instead. A drag runs through sliderMoved() and
 * ends in sliderReleased(), which share a count of the moves sent per channel.
 */
#include "views/volumeLevels/SliderScreenState.h"

#include "routes/ControllerRegistry.h"
#include "utilities/ConnectionUtil.h"
#include "view_models/session/DemoModeStore.h"
#include "view_models/session/DemoVolumeStore.h"
#include "view_models/session/RoomSelection.h"
#include "views/volumeLevels/MixerChannels.h"
#include "views/volumeLevels/VolumelevelsTimings.h"

#include <QTimer>

#include <cmath>
#include <utility>

namespace {
bool isDemo()
{
    return DemoModeStore::instance()->isDemoMode();
}

// The page passes plain ints. This check must come before the cast to Channel, because the result
// indexes _movesSent.
bool isChannel(int channel)
{
    return channel >= 0 && channel < MixerChannel::count;
}
} // namespace

SliderScreenState::SliderScreenState(QObject *parent)
    : QObject(parent), _controller(ControllerRegistry::instance()->put<VolumelevelsController>())
{
}

bool SliderScreenState::isOutput(Channel channel)
{
    return channel == Channel::Master || channel == Channel::LineOut;
}

// Whatever is not Master is written as Line Out, so callers test isOutput() first. Setting either
// output's level also ends the demo's mute.
void SliderScreenState::setDemoOutputLevel(Channel channel, double value)
{
    if (channel == Channel::Master)
        DemoVolumeStore::setMasterLevel(std::round(value));
    else
        DemoVolumeStore::setLineOutLevel(std::round(value));
    DemoVolumeStore::setMuted(false);
}

void SliderScreenState::sendLevel(Channel channel, double value) const
{
    _commandSender.sendLevelCommand(MixerChannels::levelCommand(channel, value));
}

void SliderScreenState::queryLater(Channel channel, bool shouldUpdateOtherVolumeData)
{
    if (!_controller)
        return;
    QPointer<VolumelevelsController> controller = _controller;
    // The controller is the timer's context, so its destruction cancels the call. The lambda does
    // not capture this state, so the query still runs if the state goes first.
    QTimer::singleShot(VolumelevelsTimings::current().linkDelayMs, Qt::PreciseTimer, controller.data(),
        [controller, channel, shouldUpdateOtherVolumeData] {
            controller->query(channel, shouldUpdateOtherVolumeData);
        });
}

void SliderScreenState::sliderMoved(int channel, double value)
{
    if (!_controller || !isChannel(channel) || !std::isfinite(value))
        return;
    const auto c = Channel(channel);
    if (!isDemo()) {
        // Offline the level stays, so the thumb does not follow the pointer.
        if (!ConnectionUtil::hasInternetConnection())
            return;
        _controller->setLevel(c, value);
        sendLevel(c, value);
        // Counts only moves really sent; one made offline has returned above.
        ++_movesSent[c];
        return;
    }
    _controller->setLevel(c, value);
    if (isOutput(c)) {
        // The mute flag lives both in the controller and in the demo store, which
        // setDemoOutputLevel() clears, so the two are kept in step.
        _controller->setIsMuted(false);
        setDemoOutputLevel(c, value);
    }
}

void SliderScreenState::sliderReleased(int channel, double value)
{
    if (!_controller || !isChannel(channel) || !std::isfinite(value))
        return;
    const auto c = Channel(channel);
    // Reading the count also resets it for the next gesture. One move leaves 1 and the release
    // sends nothing more; five moves leave 5 and the final level is sent; a release without a move
    // finds 0 and sends too.
    if (!isDemo()) {
        // A tap moves the thumb in its release: that one move has sent this level already.
        const bool tap = std::exchange(_movesSent[c], 0) == 1;
        // The sender drops it while offline, and the re-query then returns at once.
        if (!tap)
            sendLevel(c, value);
        queryLater(c, false);
        return;
    }
    _controller->setLevel(c, value);
    if (isOutput(c))
        setDemoOutputLevel(c, value);
}

void SliderScreenState::muteTapped()
{
    if (!_controller)
        return;
    if (isDemo()) {
        _controller->muteUnmuteFunction();
        return;
    }
    if (!ConnectionUtil::hasInternetConnection())
        return;
    // The mute picture changes when the master reply reports the new state.
    _commandSender.toggleMutePreferences();
    queryLater(Channel::Master, false);
}

void SliderScreenState::saveTapped()
{
    if (!_controller || !ConnectionUtil::hasInternetConnection())
        return;
    _controller->saveVolumePreferences();
    // Passes true, as does the revert, where a slider's release and the mute pass false.
    queryLater(Channel::Master, true);
}

void SliderScreenState::revertTapped()
{
    if (!_controller || !ConnectionUtil::hasInternetConnection())
        return;
    _controller->setIsLoading(false);
    _controller->restoreVolumePreferences();
    queryLater(Channel::Master, true);
}

void SliderScreenState::inputNameEdited(int channel, const QString &text)
{
    if (!_controller)
        return;
    // Each case picks the room's field that matches the name it sets, so the write to the room
    // list stands once, below. The default case returns, so the pointer is set wherever it is
    // used.
    QString RoomListModel::*field = nullptr;
    switch (channel) {
    case Channel::AudioIn1:
        _controller->setAudioIn1Name(text);
        field = &RoomListModel::audioIn1Name;
        break;
    case Channel::AudioIn2:
        _controller->setAudioIn2Name(text);
        field = &RoomListModel::audioIn2Name;
        break;
    case Channel::AudioIn3:
        _controller->setAudioIn3Name(text);
        field = &RoomListModel::audioIn3Name;
        break;
    case Channel::Usb:
        _controller->setUsbName(text);
        field = &RoomListModel::usbName;
        break;
    default:
        return;
    }
    const int index = RoomSelection::instance()->selectedIndex();
    // Without a valid selection the name stays in the controller and no room is changed.
    if (index < 0 || index >= RoomSelection::instance()->deviceDetails().size())
        return;
    // The lambda holds the index, field and text by reference, so it must run within this call and
    // not be kept for later.
    RoomSelection::instance()->editDeviceDetails([&](QList<RoomListModel> &rooms) { rooms[index].*field = text; });
}
