#pragma once

#include "database/CameraModelClass.h"
#include "model_Class/RoomListModel.h"
#include "model_Class/UserDetailsModel.h"
#include "network_call/NetworkApiService.h"
#include "routes/PagePaths.h"
#include "utilities/PreferenceKeys.h"
#include "utilities/ReactiveValue.h"
#include "view_models/session/RoomListRefresh.h"
#include "views/select_room/RoomReachabilityProbe.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// Controller of the room page: loads the account's rooms, connects to the chosen room (the
// reachability probe of its base station), stores the room as the session and opens the home
// screen. Its statics read and change the process-wide room records, which RoomSelection holds
// (the mixer and the title bar reach them there).
class SelectRoomController : public RoomListRefresh
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    // isConnecting, isRoomListLoading and isRoomSettled are RoomListRefresh's.
    Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
    Q_PROPERTY(bool fromLogin READ fromLogin WRITE setFromLogin NOTIFY fromLoginChanged)
    Q_PROPERTY(QString roomName READ roomName NOTIFY roomNameChanged)
    Q_PROPERTY(bool isInternet READ isInternet NOTIFY isInternetChanged)
    Q_PROPERTY(bool roomListFailed READ roomListFailed NOTIFY roomListFailedChanged)
    Q_PROPERTY(Content content READ content NOTIFY contentChanged)
    Q_PROPERTY(bool showsRetry READ showsRetry NOTIFY contentChanged)

public:
    // What the page shows below its title bar.
    enum Content {
        NothingToChoose, // only the spinner
        NoNetwork, // the title bar and "Loss of network connection…"
        RoomList,
        NoRoomAssigned,
        RoomListError,
        ProfileError,
    };
    Q_ENUM(Content)

    static constexpr const char *pageFile = PagePaths::selectRoom;
    static constexpr const char *noAudioDeviceMessage
        = "No Audio device has been assigned to this room. Please contact your IT team.";
    static constexpr const char *profileErrorMessage = "Something went Wrong. Please try again!";

    explicit SelectRoomController(QObject *parent = nullptr);

    // The process-wide room records.
    static const UserDetailsModel &userDetails();
    static const QList<RoomListModel> &deviceDetails();
    static void editDeviceDetails(const std::function<void(QList<RoomListModel> &)> &edit);
    static int selectedIndex();
    static void setSelectedIndex(int index);
    static QString getIpAddress();
    static QString getDravikServerAddress();
    static QString getVistrelAddress();

    static Content contentFor(
        bool isRoomSettled, bool isInternet, bool profileLoaded, qsizetype roomCount, bool roomListFailed);

    // The cloud the controller asks (tests give their fake's).
    void setCloudApi(NetworkApiService api) { _api = std::move(api); }

    bool isConnecting() const override { return _isConnecting; }
    bool isRoomListLoading() const override { return _isRoomListLoading; }
    QString displayName() const { return _displayName; }
    bool isRoomSettled() const override { return _isRoomSettled; }
    bool fromLogin() const { return _fromLogin; }
    void setFromLogin(bool fromLogin);
    QString roomName() const { return _roomName; }
    bool isInternet() const { return _isInternet; }
    bool roomListFailed() const { return _roomListFailed; }
    Content content() const;
    bool showsRetry() const;

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // The page's state was created: no room is chosen.
    Q_INVOKABLE void pageOpened();
    Q_INVOKABLE void retryData();
    // The base-station information page's refresh.
    void refreshFromDeviceInfo() override;
    // A row of the list.
    Q_INVOKABLE void selectRoom(int index);
    // The Retry button.
    Q_INVOKABLE void retry();
    Q_INVOKABLE static void removeSavedPreferncesAtSignOut();

    void fetchUserProfile();
    void getLoginData();
    QFuture<UserDetailsModel> fetchUserLoginData(const QString &email);
    bool navigateToScreenBasedOnDeviceType(int index);
    void getAudioDeviceStatus();
    void messageReceived();
    static void saveDataInPreference(const QString &value, const PreferenceKeys::TextKey &key);

signals:
    void displayNameChanged();
    void fromLoginChanged();
    void roomNameChanged();
    void isInternetChanged();
    void roomListFailedChanged();
    void contentChanged();

private:
    static bool isProfileLoaded();
    void setIsConnecting(bool value);
    void setIsRoomListLoading(bool value);
    void setDisplayName(const QString &name);
    void setIsRoomSettled(bool value);
    void setRoomName(const QString &name);
    void setIsInternet(bool value);
    void setRoomListFailed(bool value);
    void returnToTheList();
    void profileFetchFailed(const QString &error);
    void probeTimedOut();
    void rebuildCameraTable();
    void openHome();
    void logContentCheck();

    NetworkApiService _api;
    ReactiveValue<bool> _isConnecting{false};
    ReactiveValue<bool> _isRoomListLoading{true};
    ReactiveValue<QString> _displayName;
    ReactiveValue<bool> _isRoomSettled{true};
    bool _fromLogin = false;
    ReactiveValue<QString> _roomName;
    ReactiveValue<bool> _isInternet{false};
    ReactiveValue<bool> _roomListFailed{false};
    // The chosen room's cameras, written to the camera table once its base station answered.
    QList<CameraModelClass> _pendingCameras;
    RoomReachabilityProbe _probe;
    QTimer _probeDelay;
    // The selection before a tap, while that tap's room is being probed.
    std::optional<int> _indexBeforeChoice;
    QTimer _homeDelay;
    bool _replacesRoutesOnHome = false;
};
