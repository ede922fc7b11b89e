#pragma once

#include "routes/ControllerWithBackground.h"
#include "view_models/BluetoothDisconnect.h"
#include "view_models/BluetoothPairingProgress.h"
#include "view_models/SpeechFeatureQueries.h"
#include "view_models/VolumeLevelsViewModel.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Controller of the connected-devices page: the Bluetooth input with its disconnect, the
// registered microphones with their Locate buttons, and the three speech features (Fendra+
// shown, Kestiva and Clarune+ switched and read back with their state queries).
class ConnectedDeviceController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    Q_PROPERTY(bool isClaruneOn READ isClaruneOn NOTIFY isClaruneOnChanged)
    Q_PROPERTY(bool isKestivaOn READ isKestivaOn NOTIFY isKestivaOnChanged)
    Q_PROPERTY(bool isFendraOn READ isFendraOn NOTIFY isFendraOnChanged)
    Q_PROPERTY(QVariantList micRows READ micRowsValue NOTIFY micRowsChanged)
    Q_PROPERTY(QObject *bluetoothController READ bluetoothController NOTIFY bluetoothControllerChanged)

public:
    explicit ConnectedDeviceController(QObject *parent = nullptr);

    void onInit() override;
    void onReady() override;

    bool isClaruneOn() const { return _queries->isClaruneOn(); }
    bool isKestivaOn() const { return _queries->isKestivaOn(); }
    bool isFendraOn() const;
    QVariantList micRowsValue() const;
    QObject *bluetoothController() const { return _bluetoothController; }
    const SpeechFeatureQueries &queries() const { return *_queries; }

    // The state queries; each starts one query and returns at once.
    void getClarune();
    void getTeacherMicPriority();

    // A page object was made: it shares the Bluetooth state holder, binds its command sender to
    // the base station of this moment and loads the options and the pairing state.
    Q_INVOKABLE void pageOpened();
    void getMicOptionValue();
    // Taps: the Bluetooth button (whatever the pairing state), a microphone's Locate button,
    // and the Kestiva and Clarune boxes with the value they ask for.
    Q_INVOKABLE void disconnectBluetooth();
    Q_INVOKABLE void locateMic(qint64 micId);
    Q_INVOKABLE void setKestiva(bool on);
    Q_INVOKABLE void setClarune(bool on);

signals:
    void isClaruneOnChanged();
    void isKestivaOnChanged();
    void isFendraOnChanged();
    void micRowsChanged();
    void bluetoothControllerChanged();

private:
    SpeechFeatureQueries *_queries;
    VolumeLevelsViewModel _commandSender;
    QPointer<BluetoothPairingProgress> _bluetoothController;
    BluetoothDisconnect *_disconnect;
};
