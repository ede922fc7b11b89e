#pragma once

#include "routes/ControllerWithBackground.h"
#include "utilities/PreferenceKeys.h"
#include "utilities/ReactiveValue.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "views/volumeLevels/MixerChannel.h"
#include "views/volumeLevels/MixerChannelModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <array>

class PreferencesStore;
class UdpQuery;

// The mixer's state: the level of each channel in slider steps 0..30, the speakers' mute, whether
// the base station answers, and the four editable input names of the selected room. It keeps the
// levels current with a chain of one query per channel of the room's model, at the opening and
// every 5 s; in demo mode it works on DemoVolumeStore instead and sends nothing. Its timers and
// queries are its own: once its route is closed nothing of it runs on.
class VolumelevelsController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    Q_PROPERTY(MixerChannelModel *channels READ channels CONSTANT)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY isMutedChanged)
    Q_PROPERTY(bool isLoading READ isLoading WRITE setIsLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool communicationError READ communicationError NOTIFY communicationErrorChanged)
public:
    using Channel = MixerChannel::Channel;

    explicit VolumelevelsController(QObject *parent = nullptr);

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // The rows of the page: each channel's level and label.
    MixerChannelModel *channels() { return &_channels; }

    double level(Channel channel) const { return _channels.level(channel); }
    void setLevel(Channel channel, double level) { _channels.setLevel(channel, level); }
    // No query of the channel is waiting for its answer.
    bool queryReady(Channel channel) const { return _ready[channel]; }

    double masterLevel() const { return level(Channel::Master); }
    void setMasterLevel(double value) { setLevel(Channel::Master, value); }
    double audioIn1Level() const { return level(Channel::AudioIn1); }
    void setAudioIn1Level(double value) { setLevel(Channel::AudioIn1, value); }
    double audioIn2Level() const { return level(Channel::AudioIn2); }
    void setAudioIn2Level(double value) { setLevel(Channel::AudioIn2, value); }
    double audioIn3Level() const { return level(Channel::AudioIn3); }
    void setAudioIn3Level(double value) { setLevel(Channel::AudioIn3, value); }
    double usbLevel() const { return level(Channel::Usb); }
    void setUsbLevel(double value) { setLevel(Channel::Usb, value); }
    double bluetoothLevel() const { return level(Channel::Bluetooth); }
    void setBluetoothLevel(double value) { setLevel(Channel::Bluetooth, value); }
    double microphonesLevel() const { return level(Channel::Microphones); }
    void setMicrophonesLevel(double value) { setLevel(Channel::Microphones, value); }
    double lineOutLevel() const { return level(Channel::LineOut); }
    void setLineOutLevel(double value) { setLevel(Channel::LineOut, value); }

    bool isMuted() const { return _isMuted; }
    void setIsMuted(bool muted);
    bool isLoading() const { return _isLoading; }
    void setIsLoading(bool loading);
    bool communicationError() const { return _communicationError; }

    // The name holders of the editors.
    QString audioIn1Name() const { return _channels.name(Channel::AudioIn1); }
    void setAudioIn1Name(const QString &name) { _channels.setName(Channel::AudioIn1, name); }
    QString audioIn2Name() const { return _channels.name(Channel::AudioIn2); }
    void setAudioIn2Name(const QString &name) { _channels.setName(Channel::AudioIn2, name); }
    QString audioIn3Name() const { return _channels.name(Channel::AudioIn3); }
    void setAudioIn3Name(const QString &name) { _channels.setName(Channel::AudioIn3, name); }
    QString usbName() const { return _channels.name(Channel::Usb); }
    void setUsbName(const QString &name) { _channels.setName(Channel::Usb, name); }

    // Selects a room record (a placeholder when none is selected), fills the name holders from
    // it and shows the stored or the demo levels.
    void _retrieveValues();
    void _setModifyVolumeValues(const PreferenceKeys::DoubleKey &key, double level);

    Q_INVOKABLE void muteUnmuteFunction();
    Q_INVOKABLE void saveVolumePreferences();
    Q_INVOKABLE void restoreVolumePreferences();

    // One channel's query; with `shouldUpdateOtherVolumeData` its answer starts the next channel
    // of the chain.
    void query(Channel channel, bool shouldUpdateOtherVolumeData = true);
    Q_INVOKABLE void getMasterVolumeData(bool shouldUpdateOtherVolumeData = true);
    Q_INVOKABLE void getLineOutVolumeData(bool shouldUpdateOtherVolumeData = true);
    Q_INVOKABLE void getVolumeDataAudio1(bool shouldUpdateOtherVolumeData = true);
    Q_INVOKABLE void getVolumeDataAudio2(bool shouldUpdateOtherVolumeData = true);
    Q_INVOKABLE void getVolumeDataAudio3(bool shouldUpdateOtherVolumeData = true);
    Q_INVOKABLE void getVolumeDataUsb(bool shouldUpdateOtherVolumeData = true);
    Q_INVOKABLE void getVolumeDataBluetooth(bool shouldUpdateOtherVolumeData = true);
    Q_INVOKABLE void getVolumeDataMicrophones(bool shouldUpdateOtherVolumeData = true);
    Q_INVOKABLE void startGetVolumeDataTimer();

    // The route is gone: no query, timer or reply of this controller acts any more.
    bool isClosed() const { return _closed; }

signals:
    void queryReadyChanged();
    void isMutedChanged();
    void isLoadingChanged();
    void communicationErrorChanged();

private:
    void setQueryReady(Channel channel, bool ready);
    void setCommunicationError(bool error);
    void replied(Channel channel, bool shouldUpdateOtherVolumeData, const QString &reply);
    void timedOut(Channel channel);
    void masterAnswered();
    PreferencesStore *preferences();

    MixerChannelModel _channels;
    std::array<bool, MixerChannel::count> _ready;
    // Each channel's waiting query, with its own socket and 3 s time-out.
    std::array<QPointer<UdpQuery>, MixerChannel::count> _queries;
    ReactiveValue<bool> _isMuted{false};
    ReactiveValue<bool> _isLoading{false};
    PreferencesStore *_preferences = nullptr;
    QTimer _pollTimer;
    ReactiveValue<bool> _communicationError{false};
    QTimer _watchdogTimer;
    QTimer _startTimer;
    VolumeLevelsViewModel _commandSender;
    bool _closed = false;
};
