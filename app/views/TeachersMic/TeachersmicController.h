#pragma once

#include "routes/ControllerWithBackground.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "views/TeachersMic/MicOptionQuery.h"

#include <QFuture>
#include <QtQml/qqmlregistration.h>

// Controller of the teacher-microphone page: the two switchable audio options of the base
// station (speech equaliser "Clarune+" and teacher-voice priority "Kestiva") read by their state
// queries, the option taps, and the loading of the microphone, option and button documents when
// the page opens. The queries belong to this controller: they end with it.
class TeachersmicController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    Q_PROPERTY(bool isKestivaOn READ isKestivaOn NOTIFY isKestivaOnChanged)
    Q_PROPERTY(bool claruneQueryReady READ claruneQueryReady NOTIFY claruneQueryReadyChanged)
    Q_PROPERTY(bool isClaruneOn READ isClaruneOn NOTIFY isClaruneOnChanged)
    Q_PROPERTY(bool priorityQueryReady READ priorityQueryReady NOTIFY priorityQueryReadyChanged)
    // The options document has an "options" object: the feedback-suppression and speech-equaliser
    // rows are shown.
    Q_PROPERTY(bool hasMicOptions READ hasMicOptions NOTIFY micOptionsChanged)
    // Feedback suppression is on (read-only on this page).
    Q_PROPERTY(bool isFendraOn READ isFendraOn NOTIFY micOptionsChanged)

public:
    static constexpr char claruneQueryText[] = "#OPT1[P1];";
    static constexpr char priorityQueryText[] = "#OPT2[P1];";

    explicit TeachersmicController(QObject *parent = nullptr);

    void onReady() override;

    bool isKestivaOn() const { return _isKestivaOn; }
    bool claruneQueryReady() const { return _claruneQuery->isReady(); }
    bool isClaruneOn() const { return _isClaruneOn; }
    bool priorityQueryReady() const { return _priorityQuery->isReady(); }
    static bool hasMicOptions();
    static bool isFendraOn();

    // The button, microphone and option documents, fetched together; the shared refresh flag
    // is up until all three are done.
    QFuture<void> getMicOptionValue();
    Q_INVOKABLE void getTeacherMicPriority() { _priorityQuery->start(); }
    Q_INVOKABLE void getClarune() { _claruneQuery->start(); }

    // Taps on the option check boxes, with the box's new value.
    Q_INVOKABLE void changeTeacherMicPriority(bool on);
    Q_INVOKABLE void changeClarune(bool on);

signals:
    void isKestivaOnChanged();
    void claruneQueryReadyChanged();
    void isClaruneOnChanged();
    void priorityQueryReadyChanged();
    void micOptionsChanged();

private:
    void setIsKestivaOn(bool on);
    void setIsClaruneOn(bool on);

    bool _isKestivaOn = false;
    bool _isClaruneOn = false;
    VolumeLevelsViewModel _commandSender;
    MicOptionQuery *_claruneQuery;
    MicOptionQuery *_priorityQuery;
};
