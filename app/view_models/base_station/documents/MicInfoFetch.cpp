/*
 * Fills the microphone lists and counts from the stored copy, then asks the base station in up to
 * three passes. start() empties the shared state first, so what the pages show comes from this
 * run. Each pass leads either to answered(), and from there to end() on success, or to
 * afterUnsuccessfulPass(), which waits and then starts the next pass or ends the run. The future
 * carries no value; the outcome is read from the availability flags and lists.
 */
#include "view_models/base_station/documents/MicInfoFetch.h"

#include "model_Class/MicInfoModel.h"
#include "utilities/AppLog.h"
#include "view_models/base_station/BaseStationDocumentText.h"
#include "view_models/base_station/documents/MicDocumentCache.h"

namespace {
constexpr int passes = 3;

void setAvailable(bool available)
{
    MicEventStore *devices = MicEventStore::instance();
    devices->setIsActiveMicAvailable(available);
    devices->setMicInfoAvailable(available);
}

// Counts by exact text: a state of "Active" or an absent one is not counted.
int activeCount(const QList<Micinfo> &mics)
{
    int count = 0;
    for (const Micinfo &mic : mics)
        count += mic.state == QStringLiteral("active") ? 1 : 0;
    return count;
}
} // namespace

QFuture<void> MicInfoFetch::start()
{
    QFuture<void> future = _promise.future();
    _promise.start();
    // The default gate would refuse an "RQ-410" while offline, so the microphone gate must be in
    // place before the first request.
    setGate(&DocumentRun::micGateOpen);
    MicEventStore *devices = state();
    devices->setMicInfoList({});
    devices->setTeacherMicList({});
    devices->setStudentMicList({});
    devices->setTeacherMicCount(0);
    devices->setStudentMicCount(0);
    devices->setIsLoadingRefresh(true);
    devices->setHasLocalMicInfoLoaded(false);
    loadMicInfoFromCache();
    pass(1);
    return future;
}

// A document without a list counts as an empty one. A microphone that is neither teacher nor
// student appears in the full list but in neither group. The counts cover active microphones only:
// two teachers of which one is active give a teacher list of 2 and a count of 1.
void MicInfoFetch::applyMicInfo(const MicInfoModel &model)
{
    MicEventStore *devices = MicEventStore::instance();
    const QList<Micinfo> all = model.micinfo.value_or(QList<Micinfo>());
    QList<Micinfo> teachers;
    QList<Micinfo> students;
    for (const Micinfo &mic : all) {
        if (mic.type == QStringLiteral("teacher"))
            teachers.append(mic);
        else if (mic.type == QStringLiteral("student"))
            students.append(mic);
    }
    devices->setMicInfoList({});
    devices->setMicInfoList(all);
    devices->setTeacherMicList(teachers);
    devices->setStudentMicList(students);
    devices->setTeacherMicCount(activeCount(teachers));
    devices->setStudentMicCount(activeCount(students));
}

// The copy fills lists and counts but leaves the availability flags to the network passes. An
// unreadable copy is logged and the load still counts as done.
void MicInfoFetch::loadMicInfoFromCache()
{
    if (const std::optional<QString> copy = MicDocumentCache::read(MicDocumentCache::micInfoKey)) {
        QString error;
        if (const std::optional<MicInfoModel> model = readRecord<MicInfoModel>(*copy, &error))
            applyMicInfo(*model);
        else
            AppLog::print(QStringLiteral("Failed to load cached mic info: ") + error);
    }
    state()->setHasLocalMicInfoLoaded(true);
}

void MicInfoFetch::pass(int number)
{
    // A closed gate uses up a pass without touching the availability flags; going through
    // request() would end in failed(), which lowers them.
    if (!micGateOpen())
        return afterUnsuccessfulPass(number);
    AppLog::diagnostic(QStringLiteral("Attempt %1 to fetch mic info...").arg(number));
    request(BaseStationHttpApi::micsPath, timing().quickDocumentTimeoutMs,
        [this, number](const HttpResponse &response) { answered(response, number); });
}

void MicInfoFetch::answered(const HttpResponse &response, int number)
{
    if (!isAnswered(response))
        return failed(number, response.error);
    AppLog::diagnostic(QStringLiteral("Response status: %1").arg(response.status));
    // Stays set for later passes: a 404 in pass 1 followed by two time-outs still counts as a
    // device that responded.
    _answered = true;
    if (response.status != 200) {
        setAvailable(false);
        return afterUnsuccessfulPass(number);
    }
    // Status 200 raises the flags before the body is parsed; failed() lowers them again if it
    // proves unreadable.
    setAvailable(true);
    QString error;
    QString text;
    std::optional<MicInfoModel> model;
    if (const std::optional<JsonNode> document = documentObject(response, &error, &text))
        model = MicInfoModel::fromJson(*document, &error);
    if (!model)
        return failed(number, error);
    // The text is stored as it was decoded, and only after it has parsed into a record.
    MicDocumentCache::write(MicDocumentCache::micInfoKey, text);
    applyMicInfo(*model);
    end();
}

void MicInfoFetch::failed(int number, const QString &error)
{
    AppLog::diagnostic(QStringLiteral("Error on attempt %1: %2").arg(number).arg(error));
    setAvailable(false);
    afterUnsuccessfulPass(number);
}

void MicInfoFetch::afterUnsuccessfulPass(int number)
{
    // The pause comes before the pass number is tested, so a gate that stays closed ends the run
    // after three pauses, about 6 s.
    pause([this, number] {
        if (number < passes)
            return pass(number + 1);
        if (!_answered)
            AppLog::diagnostic(QStringLiteral("⚠️ No response received from device after 3 attempts."));
        end();
    });
}

void MicInfoFetch::end()
{
    state()->setHasLocalMicInfoLoaded(true);
    state()->setIsLoadingRefresh(false);
    complete(_promise);
}
