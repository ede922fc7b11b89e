#pragma once

#include "utilities/ReactiveValue.h"
#include "view_models/base_station/BaseStationLink.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class UdpQuery;

// The base station's two speech-feature state queries: "#OPT1[P1];" (Clarune+) and
// "#OPT2[P1];" (Kestiva). Each query has its own socket and its own 3 s time-out and takes its
// reply only from the base station. Nothing is asked in demo mode, offline, or of a model
// without these options.
class SpeechFeatureQueries : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isClaruneOn READ isClaruneOn NOTIFY isClaruneOnChanged)
    Q_PROPERTY(bool isKestivaOn READ isKestivaOn NOTIFY isKestivaOnChanged)
    Q_PROPERTY(bool claruneQueryReady READ claruneQueryReady NOTIFY claruneQueryReadyChanged)
    Q_PROPERTY(bool priorityQueryReady READ priorityQueryReady NOTIFY priorityQueryReadyChanged)

public:
    static constexpr char claruneQuery[] = "#OPT1[P1];";
    static constexpr char priorityQuery[] = "#OPT2[P1];";

    explicit SpeechFeatureQueries(QObject *parent = nullptr);

    bool isClaruneOn() const { return _isClaruneOn; }
    bool isKestivaOn() const { return _isKestivaOn; }
    // A tap on the Kestiva box shows the new state before the base station confirms it.
    void setIsKestivaOn(bool on);
    bool claruneQueryReady() const { return _claruneQueryReady; }
    bool priorityQueryReady() const { return _priorityQueryReady; }

    void getClarune();
    void getTeacherMicPriority();

    // For a throw-away instance: deletes itself once no query runs any more.
    void deleteWhenIdle();

signals:
    void isClaruneOnChanged();
    void isKestivaOnChanged();
    void claruneQueryReadyChanged();
    void priorityQueryReadyChanged();

private:
    static bool hasSpeechOptions();
    static BaseStationLink::Admission admit();
    // Null when no socket was opened. The newest query of a kind owns the time-out callback.
    UdpQuery *startQuery(const BaseStationLink::Admission &station, const QByteArray &text, QPointer<UdpQuery> &latest,
        std::function<void(const QString &)> onReply, std::function<void()> onTimeout, std::function<void()> onEnd);
    void setClaruneQueryReady(bool ready);
    void setPriorityQueryReady(bool ready);
    void queryFinished();

    ReactiveValue<bool> _isClaruneOn{false};
    ReactiveValue<bool> _isKestivaOn{false};
    ReactiveValue<bool> _claruneQueryReady{true};
    ReactiveValue<bool> _priorityQueryReady{true};
    QPointer<UdpQuery> _claruneLatest;
    QPointer<UdpQuery> _priorityLatest;
    int _running = 0;
    bool _deleteWhenIdle = false;
};
