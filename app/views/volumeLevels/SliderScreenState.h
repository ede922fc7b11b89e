#pragma once

#include "view_models/VolumeLevelsViewModel.h"
#include "views/volumeLevels/VolumelevelsController.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

// What the mixer page (SliderScreen.qml) does with its input: slider moves and releases, the
// mute button, Save and Revert, and the input-name editors. It sends the level and mute commands
// through a sender bound to the base station of the moment the page was built.
class SliderScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString screenName READ screenName CONSTANT)
    Q_PROPERTY(VolumelevelsController *controller READ controller CONSTANT)

public:
    explicit SliderScreenState(QObject *parent = nullptr);

    QString screenName() const { return QStringLiteral("VolumeLevelScreen"); }
    VolumelevelsController *controller() const { return _controller; }

    // A slider of the channel moved to, or was let go at, the value (slider steps).
    Q_INVOKABLE void sliderMoved(int channel, double value);
    Q_INVOKABLE void sliderReleased(int channel, double value);
    Q_INVOKABLE void muteTapped();
    Q_INVOKABLE void saveTapped();
    Q_INVOKABLE void revertTapped();
    // The teacher changed the text of the editor of Audio In 1, 2, 3 or USB to this.
    Q_INVOKABLE void inputNameEdited(int channel, const QString &text);

private:
    using Channel = MixerChannel::Channel;

    void sendLevel(Channel channel, double value) const;
    // The page's re-queries and chains start a moment after the command that preceded them.
    void queryLater(Channel channel, bool shouldUpdateOtherVolumeData);
    static bool isOutput(Channel channel);
    static void setDemoOutputLevel(Channel channel, double value);

    QPointer<VolumelevelsController> _controller;
    VolumeLevelsViewModel _commandSender;
    // Level commands each channel's moves sent since its last release.
    std::array<int, MixerChannel::count> _movesSent{};
};
