/*
 * Runs the home screen's campus features: a repeated check of the campus server, and the alert and
 * intercom buttons that need two taps. Both buttons share manageCampusCall, which works on a
 * CampusCall holding the texts, timer, signal and send function of one button. The label text is
 * itself the state, so no separate flag records which tap comes next. Polling starts only with
 * startPoll, and stop halts the poll and both label timers.
 */
#include "views/home/HomeCampusCalls.h"

#include "view_models/base_station/BaseStationLink.h"
#include "view_models/session/DemoModeStore.h"
#include "views/home/HomescreenTimings.h"

#include <QPromise>

#include <memory>

namespace {
const QString alertIdle = QStringLiteral("Alert");
const QString intercomIdle = QStringLiteral("Intercom");
} // namespace

// The callback must hold a callable, since each server check invokes it without testing it.
HomeCampusCalls::HomeCampusCalls(std::function<bool()> baseStationUnreachable, QObject *parent)
    : QObject(parent), _baseStationUnreachable(std::move(baseStationUnreachable)), _intercomLabel(intercomIdle),
      _alertLabel(alertIdle)
{
    const HomescreenTimings &timings = HomescreenTimings::current();
    // The poll and the label resets keep the product's periods: a coarse timer runs up to 5 % late.
    for (QTimer *timer : ownTimers())
        timer->setTimerType(Qt::PreciseTimer);
    _campusServerPollTimer.setInterval(timings.campusPollMs);
    connect(&_campusServerPollTimer, &QTimer::timeout, this, [this] { checkDravikServerActive(); });

    // Whether a first tap went unconfirmed or a call was sent, the label goes back to idle.
    for (const CampusCall &call : {alertCall(), intercomCall()}) {
        call.timer->setSingleShot(true);
        call.timer->setInterval(timings.labelResetMs);
        // The lambda takes its own copy of the call, because the list being looped over is gone by
        // the time the timer fires.
        connect(call.timer, &QTimer::timeout, this, [this, call] { setCampusLabel(call, call.idle); });
    }
}

void HomeCampusCalls::startPoll()
{
    _campusServerPollTimer.start();
}

void HomeCampusCalls::stopPoll()
{
    _campusServerPollTimer.stop();
}

std::array<QTimer *, 3> HomeCampusCalls::ownTimers()
{
    return {&_campusServerPollTimer, &_alertTimerInstance, &_intercomTimerInstance};
}

void HomeCampusCalls::stop()
{
    for (QTimer *timer : ownTimers())
        timer->stop();
}

void HomeCampusCalls::setCampusServerUnreachable(bool unreachable)
{
    if (_campusServerUnreachable.set(unreachable))
        emit campusServerUnreachableChanged();
}

// Returns a finished future when there is nothing to ask; otherwise the future finishes once the
// answer has been stored in the flag.
QFuture<void> HomeCampusCalls::checkDravikServerActive()
{
    if (_baseStationUnreachable())
        return QtFuture::makeReadyFuture();
    // Demo mode, no network or no campus server keep the flag; a malformed address asks nothing
    // and counts the server as down.
    const BaseStationLink::Admission campus = VolumeLevelsViewModel::admitCampusStatus();
    if (campus.isClosed() || campus.refusal() == BaseStationLink::Refusal::NoAddress)
        return QtFuture::makeReadyFuture();
    // QPromise can't be copied, so a shared pointer lets a copyable callback hold it and keeps it
    // alive until the answer comes.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    VolumeLevelsViewModel::checkDravikServerActive(campus, this, [this, promise](bool up) {
        // The flag is set before the promise finishes, so whoever waits on the future reads the
        // new state.
        setCampusServerUnreachable(!up);
        promise->finish();
    });
    return promise->future();
}

// The values are positional and must follow the member order of CampusCall. The label, signal and
// send function are member pointers, applied later to this object and its command sender.
HomeCampusCalls::CampusCall HomeCampusCalls::alertCall()
{
    return {alertIdle, QStringLiteral("Confirm?"), QStringLiteral("Alert Sent!"),
        QStringLiteral("The alert could not be sent. Please try again."), &HomeCampusCalls::_alertLabel,
        &HomeCampusCalls::alertLabelChanged, &_alertTimerInstance, &VolumeLevelsViewModel::performAlert};
}

HomeCampusCalls::CampusCall HomeCampusCalls::intercomCall()
{
    return {intercomIdle, QStringLiteral("Call Office?"), QStringLiteral("Calling..."),
        QStringLiteral("The intercom call could not be made. Please try again."), &HomeCampusCalls::_intercomLabel,
        &HomeCampusCalls::intercomLabelChanged, &_intercomTimerInstance, &VolumeLevelsViewModel::performIntercom};
}

void HomeCampusCalls::manageAlert()
{
    manageCampusCall(alertCall());
}

void HomeCampusCalls::manageIntercom()
{
    manageCampusCall(intercomCall());
}

void HomeCampusCalls::setCampusLabel(const CampusCall &call, const QString &text)
{
    if ((this->*call.label).set(text))
        emit(this->*call.labelChanged)();
}

// The first tap turns "Alert" into "Confirm?" and starts the timer; a second tap before it fires
// sends. While the sent text shows, neither branch matches and taps do nothing until the timer
// restores the idle text. The idle, confirm and sent texts of a call must therefore differ.
void HomeCampusCalls::manageCampusCall(const CampusCall &call)
{
    const QString label = (this->*call.label).get();
    if (label == call.idle) {
        setCampusLabel(call, call.confirm);
        call.timer->start();
    } else if (label == call.confirm) {
        // Cancels the reset begun by the first tap, so that none is left pending when a failed
        // send returns early.
        call.timer->stop();
        // Demo mode sends nothing, and the labels step as if it had.
        const bool sent = (_commandSender.*call.send)();
        if (!sent && !DemoModeStore::instance()->isDemoMode()) {
            setCampusLabel(call, call.idle);
            emit campusCallNotSent(call.notSent);
            return;
        }
        setCampusLabel(call, call.sent);
        // Starts a full new period, so the sent text stays up just as long as the confirm prompt
        // could.
        call.timer->start();
    }
}
