#pragma once

#include "view_models/base_station/BaseStationLink.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class UdpQuery;

// The room page's check that the chosen room's base station answers: one level query
// "#AUD1[];" to its port 7262 from a port the system picks, and the first non-blank reply from
// that address within the time-out. After an unanswered time-out a follow-up fires once more.
// Starting a probe ends the earlier one with everything it still had pending.
class RoomReachabilityProbe : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 port = BaseStationLink::baseStationPort;

    explicit RoomReachabilityProbe(QObject *parent = nullptr);

    // False, with nothing sent, when the chosen base station was not admitted or no socket could
    // be bound.
    bool start(const BaseStationLink::Admission &station);
    void cancel();
    bool isRunning() const;

signals:
    // A non-blank reply, as text of one character per byte, trimmed.
    void answered(const QString &reply);
    // The first reply was blank: it is no answer, and no time-out follows.
    void blankReply();
    void timedOut();
    // SelectRoomTimings::followUpMs after the time-out.
    void followUp();

private:
    bool _delivered = false;
    QPointer<UdpQuery> _query;
    QTimer _followUp;
};
