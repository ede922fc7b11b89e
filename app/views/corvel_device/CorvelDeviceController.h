#pragma once

#include "routes/ControllerWithBackground.h"
#include "routes/PagePaths.h"
#include "view_models/BluetoothDisconnect.h"
#include "view_models/BluetoothPairingProgress.h"
#include "view_models/VolumeLevelsViewModel.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Controller of the two faceplate pages: refreshes the event list when it is ready, offers the
// classroom faceplate's event labels, and runs the setup rows (microphone registration and the
// Bluetooth pairing or disconnect).
class CorvelDeviceController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    Q_PROPERTY(LabelState labelState READ labelState NOTIFY eventLabelsChanged)
    Q_PROPERTY(QVariantList eventLabels READ eventLabelsValue NOTIFY eventLabelsChanged)
    Q_PROPERTY(QObject *bluetoothController READ bluetoothController NOTIFY bluetoothControllerChanged)

public:
    // What the labelled classroom picture shows.
    enum LabelState {
        FailedToLoad, // "Failed to load events."
        NoEventsAvailable, // "No events available."
        Labels,
    };
    Q_ENUM(LabelState)

    static constexpr const char *registerMicrophonePage = PagePaths::registerMicrophone;
    static constexpr const char *bluetoothPairingPage = PagePaths::bluetoothPairing;

    explicit CorvelDeviceController(QObject *parent = nullptr);

    void onReady() override;

    LabelState labelState() const;
    QVariantList eventLabelsValue() const;
    QObject *bluetoothController() const { return _bluetoothController; }

    // A page object was made: it shares the Bluetooth state holder and binds its command sender
    // to the base station of this moment.
    Q_INVOKABLE void pageOpened();
    // The "Register" box of the microphone row.
    Q_INVOKABLE void registerMicrophone();
    // The box of the Bluetooth row: disconnects a paired input, else opens the pairing page.
    Q_INVOKABLE void bluetoothRowTapped();
    void disconnectBluetooth();

signals:
    void eventLabelsChanged();
    void bluetoothControllerChanged();

private:
    static void openPage(const char *page);

    VolumeLevelsViewModel _commandSender;
    QPointer<BluetoothPairingProgress> _bluetoothController;
    BluetoothDisconnect *_disconnect;
};
