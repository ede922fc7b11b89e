#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// Which rows and buttons the mixer page has, and what they show, as pure functions of the model
// code and the flags the page reads when it builds. Model codes compare without regard to case.
class MixerLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum SaveRevertPlacement {
        // At the end of the list, centred, Save above Revert.
        StackedAtEnd,
        // Save at the end of the USB row, Revert at the end of the Bluetooth row.
        InInputRows,
        // At the end of the list on one centred line.
        OneLineAtEnd,
        NoSaveRevert,
    };
    Q_ENUM(SaveRevertPlacement)

    enum FirstInputLabel {
        AllMicsWithMicrophone,
        AllMicsWithBadge,
        AudioIn1Editor,
    };
    Q_ENUM(FirstInputLabel)

    // The control at the end of a row.
    enum RowEnd {
        NoRowEnd,
        MuteButton,
        SaveButton,
        RevertButton,
    };
    Q_ENUM(RowEnd)

    static MixerLayout *instance();
    static MixerLayout *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    Q_INVOKABLE static bool isCorvel(const QString &model);
    Q_INVOKABLE static QString speakersIcon(const QString &model);
    Q_INVOKABLE static SaveRevertPlacement saveRevertPlacement(bool landscape, const QString &model, bool isDemoMode);
    // The row under the divider: the microphones on the Corvel models, Audio In 1 on the others.
    Q_INVOKABLE static int firstInputChannel(const QString &model);
    Q_INVOKABLE static FirstInputLabel firstInputLabel(const QString &model, bool isBaseStationAvailable);
    // Whether the model has the channel's row.
    Q_INVOKABLE static bool isShown(int channel, const QString &model);
    // The look of a row's label: a number badge, or a picture that may dim with the mute.
    Q_INVOKABLE static QString badge(int channel);
    Q_INVOKABLE static QString icon(int channel, const QString &model);
    Q_INVOKABLE static bool iconDims(int channel);
    // The label of a row that is not an editor.
    static QString fixedLabel(int channel);
    Q_INVOKABLE static RowEnd rowEnd(int channel, SaveRevertPlacement placement);
    // The names a row and its label go by, so that they can be found on the page.
    Q_INVOKABLE static QString rowName(int channel, const QString &model);
    Q_INVOKABLE static QString labelName(int channel, bool editable);
    // The number beside a slider: the level rounded to a whole step, halves away from zero.
    Q_INVOKABLE static int wholeLevel(double level);

private:
    struct ChannelLook
    {
        const char *rowName;
        const char *labelName;
        const char *badge;
        const char *icon;
        // The inputs' pictures follow the speakers' mute; the outputs' stay white.
        bool iconDims;
        const char *fixedLabel;
    };
    static const ChannelLook &look(int channel);

    MixerLayout() = default;
};
