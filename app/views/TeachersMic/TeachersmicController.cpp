/*
 * Connects the page to two option queries and to the shared microphone store. onReady() starts
 * both queries and the document refresh; replies return through answered() to the setters, which
 * signal QML on a change. A tap sends a command and then calls the matching query, whose reply
 * updates the shown state. The options document is read from the store at each call, not cached
 * here.
 */
#include "views/TeachersMic/TeachersmicController.h"

#include "routes/ControllerRegistry.h"
#include "utilities/ConnectionUtil.h"
#include "view_models/MicEventStore.h"
#include "view_models/MicEventViewModel.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <QTimer>

#include <memory>

namespace {
// Initialising this constant runs the registration during static initialisation; its value is not
// read afterwards.
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<TeachersmicController>();
}

TeachersmicController::TeachersmicController(QObject *parent)
    : ControllerWithBackground(parent),
      _claruneQuery(new MicOptionQuery({claruneQueryText, &VolumeLevelsViewModel::getClarune, {}, {}}, this)),
      _priorityQuery(
          new MicOptionQuery({priorityQueryText, &VolumeLevelsViewModel::getPriorityStatus,
                                 QStringLiteral("No response received within the timeout period in teacherMicPriority"),
                                 QStringLiteral("Exception in CHECK_TEACHER_PRIORITY-->")},
              this))
{
    connect(_claruneQuery, &MicOptionQuery::readyChanged, this, &TeachersmicController::claruneQueryReadyChanged);
    connect(_priorityQuery, &MicOptionQuery::readyChanged, this, &TeachersmicController::priorityQueryReadyChanged);
    connect(_claruneQuery, &MicOptionQuery::answered, this, &TeachersmicController::setIsClaruneOn);
    connect(_priorityQuery, &MicOptionQuery::answered, this, &TeachersmicController::setIsKestivaOn);
    connect(MicEventStore::instance(), &MicEventStore::micOptionModelChanged, this,
        &TeachersmicController::micOptionsChanged);
}

bool TeachersmicController::hasMicOptions()
{
    const std::optional<MicsOptionModel> &document = MicEventStore::instance()->micOptionModel();
    return document && document->options;
}

// Any missing level of the document counts as off, and so does any text other than exactly "on".
bool TeachersmicController::isFendraOn()
{
    const std::optional<MicsOptionModel> &document = MicEventStore::instance()->micOptionModel();
    if (!document || !document->options || !document->options->fnd || !document->options->fnd->parameters)
        return false;
    const std::optional<Mode> &enable = document->options->fnd->parameters->enable;
    return enable && enable->defaultValue == QLatin1String("on");
}

void TeachersmicController::onReady()
{
    ControllerWithBackground::onReady();
    // Runs in a later pass of the event loop, after onReady() has returned; with this as context,
    // the call is dropped if the controller is destroyed first.
    QTimer::singleShot(0, this, [this] {
        getClarune();
        getTeacherMicPriority();
        getMicOptionValue();
    });
}

QFuture<void> TeachersmicController::getMicOptionValue()
{
    MicEventStore *state = MicEventStore::instance();
    state->setIsLoadingRefresh(true);
    // The runs belong to the shared state, not to these throw-away clients, and so does the end
    // of the refresh: it comes even when the page has closed meanwhile.
    MicEventViewModel events;
    MicEventViewModel mics;
    MicEventViewModel options;
    // QPromise can be moved but not copied, so the handler holds it by shared pointer, which also
    // keeps it alive after this function returns.
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    auto *all = new QFutureWatcher<void>(state);
    // Connected before setFuture() so that the end of an already finished future is not missed.
    connect(all, &QFutureWatcherBase::finished, state, [state, all, done] {
        // The watcher is the sender of the signal being handled, so it is deleted later and not on
        // the spot.
        all->deleteLater();
        state->setIsLoadingRefresh(false);
        done->finish();
    });
    // whenAll completes when all three have ended, even if one failed or was cancelled, so a
    // failed fetch still lowers the refresh flag.
    all->setFuture(
        QFuture<void>(QtFuture::whenAll(events.fetchMicEvent(), mics.fetchMicInfo(), options.fetchMicsOptionsModel())));
    return done->future();
}

void TeachersmicController::changeTeacherMicPriority(bool on)
{
    // Offline the tap ends here, before the shown state changes or a command is sent.
    if (!ConnectionUtil::hasInternetConnection())
        return;
    setIsKestivaOn(on);
    // The command toggles whatever the box showed; the query that follows sets what is shown.
    _commandSender.toggleTeacherMicPriority();
    getTeacherMicPriority();
}

// Unlike the priority tap, this does not set the shown state itself: isClaruneOn changes only when
// a query is answered. Switching on sends the low command.
void TeachersmicController::changeClarune(bool on)
{
    if (on)
        _commandSender.claruneLowCommand();
    else
        _commandSender.claruneOffCommand();
    getClarune();
}

void TeachersmicController::setIsKestivaOn(bool on)
{
    if (_isKestivaOn == on)
        return;
    _isKestivaOn = on;
    emit isKestivaOnChanged();
}

void TeachersmicController::setIsClaruneOn(bool on)
{
    if (_isClaruneOn == on)
        return;
    _isClaruneOn = on;
    emit isClaruneOnChanged();
}
