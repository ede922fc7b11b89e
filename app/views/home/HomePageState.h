#pragma once

#include "view_models/AppLifecycleObserver.h"
#include "view_models/MicEventViewModel.h"
#include "view_models/VolumeLevelsViewModel.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "views/home/HomescreenController.h"

// What the home page does: its start steps, its answers to taps (volume, mute, the entries to
// other pages and what runs when they return) and to the application's lifecycle. The page
// (HomePage.qml) only lays out, binds and forwards input here.
class HomePageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString screenName READ screenName CONSTANT)
    Q_PROPERTY(HomescreenController *controller READ controller CONSTANT)
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool focusListenerAttached READ focusListenerAttached NOTIFY focusListenerAttachedChanged)

public:
    explicit HomePageState(QObject *parent = nullptr);

    QString screenName() const { return QStringLiteral("HomeScreen"); }
    HomescreenController *controller() const { return _controller; }
    QQuickItem *page() const { return _page; }
    void setPage(QQuickItem *page);
    bool focusListenerAttached() const { return _focusListenerAttached; }
    AppLifecycleObserver &lifecycle() { return _lifecycle; }

    // The page's start steps, once it is built.
    Q_INVOKABLE void start();

    Q_INVOKABLE void volumeUp();
    Q_INVOKABLE void volumeDown();
    Q_INVOKABLE void muteTap();
    // Every pointer press on the page restarts the screen saver's period.
    Q_INVOKABLE void pointerPressed();
    Q_INVOKABLE void helpClosed();

    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void openClock();
    Q_INVOKABLE void openMixer();
    Q_INVOKABLE void openTeacherMic();
    Q_INVOKABLE void openStudentMic();
    Q_INVOKABLE void openCorvel();
    Q_INVOKABLE void openGlimra();
    Q_INVOKABLE void openVistrel();
    Q_INVOKABLE void openControls();
    // Intercom and Alert act only with the network up and both devices answering.
    Q_INVOKABLE void intercomTapped();
    Q_INVOKABLE void alertTapped();

    QFuture<void> _handleAppResumed();
    void _handleAppInactive();
    void didChangeAppLifecycleState(AppLifecycleObserver::State state);

signals:
    void pageChanged();
    void focusListenerAttachedChanged();

private:
    // Runs after the page's window has drawn its next frame (at the next turn without one).
    void afterNextFrame(std::function<void()> step);
    // Opens a page of the module; false (nothing happens) while that page is not built.
    bool openPage(const QString &page, const QVariantMap &properties, std::function<void(const QVariant &)> onReturn);
    // The feature column's return: the saver and the polls again, one frame later, if the home
    // page still shows.
    void openFeaturePage(const QString &page, const QVariantMap &properties = {});
    void volumeStep(bool up);
    bool campusCallsTakeTaps() const;
    void _handleFocusChange();
    void getCorvelDeviceEvent();
    void getMicInfo();
    void getBluetoothDevice();

    HomescreenController *_controller;
    VolumeLevelsViewModel _commandSender;
    AppLifecycleObserver _lifecycle;
    MicEventViewModel _micEvents;
    QPointer<QQuickItem> _page;
    bool _focusListenerAttached = false;
    QTimer _startTimer;
};
