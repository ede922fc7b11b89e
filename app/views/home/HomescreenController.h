#pragma once

#include "model_Class/PresetModelClass.h"
#include "network_call/NetworkApiService.h"
#include "utilities/ReactiveValue.h"
#include "view_models/HomeStatusLight.h"
#include "view_models/MicEventViewModel.h"
#include "views/home/HomeCampusCalls.h"
#include "views/home/HomescreenSaver.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <array>

class UdpQuery;

// The home screen's controller: the room's master level and mute with their polls and
// watchdogs, whether the base station answers, which device buttons exist, and the start-time
// refresh of the device state. It hands the campus-server calls (HomeCampusCalls), the screen
// saver (HomescreenSaver) and the token refresh and profile fetch (SessionRefresh) to classes of
// their own and forwards to them. One registered instance serves every page; an unregistered
// one (made for a few calls) starts nothing. Every timer and query is owned here, so nothing
// fires once the controller is gone, and its route's removal stops them all.
class HomescreenController : public HomeStatusLight
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY isMutedChanged)
    Q_PROPERTY(int masterVolume READ masterVolume NOTIFY masterVolumeChanged)
    Q_PROPERTY(bool showVolumeOverlay READ showVolumeOverlay WRITE setShowVolumeOverlay NOTIFY showVolumeOverlayChanged)
    Q_PROPERTY(bool volumeChangePending READ volumeChangePending WRITE setVolumeChangePending NOTIFY
            volumeChangePendingChanged)
    Q_PROPERTY(bool audioDeviceUnreachable READ audioDeviceUnreachable NOTIFY audioDeviceUnreachableChanged)
    Q_PROPERTY(bool requestIdle READ requestIdle NOTIFY requestIdleChanged)
    Q_PROPERTY(bool campusServerUnreachable READ campusServerUnreachable NOTIFY campusServerUnreachableChanged)
    Q_PROPERTY(bool shouldShowButton READ shouldShowButton NOTIFY shouldShowButtonChanged)
    Q_PROPERTY(QString backgroundImage READ backgroundImage NOTIFY backgroundImageChanged)
    Q_PROPERTY(QString intercomLabel READ intercomLabel NOTIFY intercomLabelChanged)
    Q_PROPERTY(QString alertLabel READ alertLabel NOTIFY alertLabelChanged)
    Q_PROPERTY(bool statusLightPresent READ statusLightPresent NOTIFY statusLightPresentChanged)
    Q_PROPERTY(bool cameraPresent READ cameraPresent NOTIFY cameraPresentChanged)

public:
    static constexpr char levelQuery[] = "#AUD1[];";
    static constexpr char statusLightMarker[] = "var beaconState =";

    explicit HomescreenController(QObject *parent = nullptr);

    void onInit() override;
    void onReady() override;
    void onClose() override;

    bool isMuted() const { return _isMuted; }
    int masterVolume() const { return _masterVolume; }
    bool showVolumeOverlay() const { return _showVolumeOverlay; }
    void setShowVolumeOverlay(bool shown);
    bool volumeChangePending() const { return _volumeChangePending; }
    void setVolumeChangePending(bool pending);
    bool audioDeviceUnreachable() const { return _audioDeviceUnreachable; }
    bool requestIdle() const { return _requestIdle; }
    bool campusServerUnreachable() const { return _campusCalls.campusServerUnreachable(); }
    QString backgroundImage() const { return _backgroundImage; }
    QString intercomLabel() const { return _campusCalls.intercomLabel(); }
    QString alertLabel() const { return _campusCalls.alertLabel(); }
    bool statusLightPresent() const { return _statusLightPresent; }
    // The base-station information page's refresh clears it until it is checked again.
    void setStatusLightPresent(bool present) override;
    bool cameraPresent() const { return _cameraPresent; }
    bool tokenExpired() const { return _tokenExpired; }
    // The cloud API the token refresh and the profile fetch use (the deployment's by default).
    void setCloudApi(const NetworkApiService &api) { _cloudApi = api; }
    const QList<PresetModelClass> &presetList() const { return _presetList; }

    // Volume, polls and watchdogs.
    Q_INVOKABLE void getMasterVolumeData();
    // (Re)starts the level and campus polls and the staleness watchdog; nothing in demo mode.
    Q_INVOKABLE void startGetVolumeDataTimer();
    // The level query now, if the polls run (the home screen is shown, not covered).
    void askLevelWhereShown();
    // Stops the polls, the watchdog and the screen saver, and clears the message bar, before the
    // given page opens another one or the application is hidden.
    Q_INVOKABLE void cancelAllTimersOnNavigation(QObject *context = nullptr);
    Q_INVOKABLE void startDisplayTimer();
    Q_INVOKABLE void demoVolumeIncreament();
    Q_INVOKABLE void demoVolumeDecreament();
    Q_INVOKABLE void muteUnmuteFunction();
    Q_INVOKABLE void getBackgroundImage();

    // Presence checks and services.
    Q_INVOKABLE static bool checkDravikIpPresence();
    bool shouldShowButton() const;
    QFuture<void> checkDravikServerActive();
    Q_INVOKABLE bool checkVistrelPresence();
    QFuture<void> fetchGlimraCheckBody() override;
    static bool getGlimraStatusCode(const QString &pageText);
    Q_INVOKABLE void manageAlert();
    Q_INVOKABLE void manageIntercom();
    QFuture<void> fetchRetryToken();
    QFuture<void> fetchUserProfile();
    // Restarts the screen saver for the page `context` (none: the saver only stops itself at its
    // tick). A page covered by a modal popup declares a true `covered` property.
    Q_INVOKABLE void startScreenSaverTimer(QObject *context = nullptr);
    QFuture<void> corvelStatus();
    QFuture<void> checkBaseStationStatus();
    QFuture<void> fetchPresetsFromDatabase();

signals:
    void isMutedChanged();
    void masterVolumeChanged();
    void showVolumeOverlayChanged();
    void volumeChangePendingChanged();
    void audioDeviceUnreachableChanged();
    void requestIdleChanged();
    void campusServerUnreachableChanged();
    void shouldShowButtonChanged();
    void backgroundImageChanged();
    void intercomLabelChanged();
    void alertLabelChanged();
    void statusLightPresentChanged();
    void cameraPresentChanged();
    // An alert or intercom call was confirmed but its datagram did not leave.
    void campusCallNotSent(const QString &message);

private:
    void levelReplied(const QString &reply);
    void levelQueryTimedOut();
    void applyOverlayRule();
    void _checkConditions();
    void runSpeechFeatureQueries();
    void stopEverything();
    // The polls and their watchdog, which stand still while the page is covered.
    void stopPolls();
    std::array<QTimer *, 5> ownTimers();

    void setIsMuted(bool muted);
    void setMasterVolume(int level);
    void setAudioDeviceUnreachable(bool unreachable);
    void setRequestIdle(bool idle);
    void setCameraPresent(bool present);

    ReactiveValue<bool> _isMuted{false};
    ReactiveValue<int> _masterVolume;
    ReactiveValue<bool> _showVolumeOverlay{false};
    bool _volumeChangePending = false;
    ReactiveValue<bool> _audioDeviceUnreachable{false};
    ReactiveValue<bool> _requestIdle{true};
    QTimer _displayTimer;
    HomescreenSaver _screenSaver;
    QTimer _staleTimer;
    ReactiveValue<QString> _backgroundImage;
    QTimer _volumePollTimer;
    HomeCampusCalls _campusCalls;
    ReactiveValue<bool> _statusLightPresent{false};
    ReactiveValue<bool> _cameraPresent{false};
    bool _tokenExpired = false;
    NetworkApiService _cloudApi;
    // The newest level query: only its time-out counts.
    QPointer<UdpQuery> _levelQuery;
    QTimer _unreachableDebounce;
    QTimer _startTimer;
    MicEventViewModel _micEvents;
    QList<PresetModelClass> _presetList;
    bool _closed = false;
};
