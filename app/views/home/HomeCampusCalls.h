#pragma once

#include "utilities/ReactiveValue.h"
#include "view_models/VolumeLevelsViewModel.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>

// The home screen's campus-server calls: whether the campus server answers its status request
// (asked at start and every 15 s while polling), and the two-tap Alert and Intercom, which the
// base station carries to it. Each label falls back to idle 5 s after a tap.
class HomeCampusCalls : public QObject
{
    Q_OBJECT

public:
    // The status is only asked while `baseStationUnreachable` says false.
    explicit HomeCampusCalls(std::function<bool()> baseStationUnreachable, QObject *parent = nullptr);

    bool campusServerUnreachable() const { return _campusServerUnreachable; }
    QString intercomLabel() const { return _intercomLabel; }
    QString alertLabel() const { return _alertLabel; }

    // Refreshes campusServerUnreachable; demo mode, no network and no campus server keep it.
    QFuture<void> checkDravikServerActive();
    void manageAlert();
    void manageIntercom();

    void startPoll();
    void stopPoll();
    // Nothing of it runs any more.
    void stop();

signals:
    void campusServerUnreachableChanged();
    void intercomLabelChanged();
    void alertLabelChanged();
    // A call was confirmed but its datagram did not leave.
    void campusCallNotSent(const QString &message);

private:
    struct CampusCall
    {
        QString idle;
        QString confirm;
        QString sent;
        QString notSent;
        ReactiveValue<QString> HomeCampusCalls::*label;
        void (HomeCampusCalls::*labelChanged)();
        QTimer *timer;
        bool (VolumeLevelsViewModel::*send)() const;
    };

    CampusCall alertCall();
    CampusCall intercomCall();
    void manageCampusCall(const CampusCall &call);
    void setCampusLabel(const CampusCall &call, const QString &text);
    void setCampusServerUnreachable(bool unreachable);
    std::array<QTimer *, 3> ownTimers();

    std::function<bool()> _baseStationUnreachable;
    VolumeLevelsViewModel _commandSender;
    ReactiveValue<bool> _campusServerUnreachable{false};
    ReactiveValue<QString> _intercomLabel;
    ReactiveValue<QString> _alertLabel;
    QTimer _campusServerPollTimer;
    QTimer _alertTimerInstance;
    QTimer _intercomTimerInstance;
};
