/*
 * Prepares the teacher and student microphone lists for display and decides when the refresh pill
 * shows. It stores no rows: each read builds them afresh from MicEventStore and the session's room
 * name. The constructor therefore forwards the change signals of those sources, and without them
 * bound views would keep old values. A new source for a value needs its signal connected there as
 * well.
 */
#include "widgets/mic_widgets/MicrophoneDisplay.h"

#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/IsolatedText.h"
#include "view_models/MicEventStore.h"
#include "view_models/base_station/BaseStationModel.h"
#include "view_models/session/DemoModeStore.h"

#include <QVariantMap>

// Returns a reference to the pointer itself, so that instance can fill it and resetForTesting can
// clear it.
MicrophoneDisplay *&MicrophoneDisplay::holder()
{
    static MicrophoneDisplay *display = nullptr;
    return display;
}

MicrophoneDisplay *MicrophoneDisplay::instance()
{
    if (!holder())
        holder() = new MicrophoneDisplay;
    return holder();
}

// Pointers from earlier instance() calls are dead after this. The next call builds a new object
// and connects it again.
void MicrophoneDisplay::resetForTesting()
{
    delete holder();
    holder() = nullptr;
}

MicrophoneDisplay::MicrophoneDisplay()
{
    MicEventStore *state = MicEventStore::instance();
    GetIpAddressFromTextfeild *session = GetIpAddressFromTextfeild::instance();
    connect(state, &MicEventStore::teacherMicListChanged, this, &MicrophoneDisplay::teacherRowsChanged);
    connect(state, &MicEventStore::studentMicListChanged, this, &MicrophoneDisplay::studentRowsChanged);
    // The session tells of any change of its texts: the room name, the model code.
    connect(session, &GetIpAddressFromTextfeild::changed, this, [this] {
        emit teacherRowsChanged();
        emit studentRowsChanged();
        emit modelChanged();
        emit showsRefreshPillChanged();
    });
    for (auto signal : {&MicEventStore::isLoadingRefreshChanged, &MicEventStore::micInfoAvailableChanged})
        connect(state, signal, this, &MicrophoneDisplay::showsRefreshPillChanged);
    connect(DemoModeStore::instance(), &DemoModeStore::isDemoModeChanged, this,
        &MicrophoneDisplay::showsRefreshPillChanged);
}

QVariantList MicrophoneDisplay::teacherRows() const
{
    return rows(MicEventStore::instance()->teacherMicList(), GetIpAddressFromTextfeild::getRoomName(),
        QStringLiteral("Teacher"));
}

QVariantList MicrophoneDisplay::studentRows() const
{
    return rows(MicEventStore::instance()->studentMicList(), GetIpAddressFromTextfeild::getRoomName(),
        QStringLiteral("Student"));
}

bool MicrophoneDisplay::isPictureOnlyModel()
{
    return BaseStationModel::isModel({"RQ-ZORLA", "WV-OLP"});
}

bool MicrophoneDisplay::isQueriedModel()
{
    return BaseStationModel::isModel({"RQ-410", "RQ-2K", "Q-2K"});
}

bool MicrophoneDisplay::showsRefreshPill()
{
    const MicEventStore *state = MicEventStore::instance();
    // All four conditions must hold. Each has a signal connected in the constructor, the model's
    // being the session's.
    return !DemoModeStore::instance()->isDemoMode() && state->isLoadingRefresh() && state->micInfoAvailable()
        && isQueriedModel();
}

// An empty room name leaves the word alone, without a leading blank.
QString MicrophoneDisplay::rowTitle(const QString &roomName, const QString &word)
{
    return roomName.isEmpty() ? word : IsolatedText::of(roomName) + QLatin1Char(' ') + word;
}

QString MicrophoneDisplay::rowSubtitle(const std::optional<QString> &fwversion)
{
    // Only a missing version becomes "1.25"; an empty one stays empty. The mute part is fixed text
    // and does not depend on the microphone.
    return QStringLiteral("US V") + IsolatedText::of(fwversion.value_or(QStringLiteral("1.25"))) + QStringLiteral(" | ")
        + QStringLiteral("Mute when leaving room:") + QStringLiteral(" Off");
}

// Microphones in one list share the same title, since the room name and the word are the same for
// each. The id, subtitle and active state can differ.
QVariantList MicrophoneDisplay::rows(const QList<Micinfo> &mics, const QString &roomName, const QString &word)
{
    QVariantList list;
    list.reserve(mics.size());
    for (const Micinfo &mic : mics) {
        list.append(QVariantMap{
            {QStringLiteral("id"), mic.id ? QVariant(*mic.id) : QVariant::fromValue(nullptr)},
            {QStringLiteral("title"), rowTitle(roomName, word)},
            {QStringLiteral("subtitle"), rowSubtitle(mic.fwversion)},
            {QStringLiteral("active"), mic.state == QLatin1String("active")},
        });
    }
    return list;
}
