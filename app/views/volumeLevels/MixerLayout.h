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

    static MixerLayout *instance();
    static MixerLayout *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    Q_INVOKABLE static bool isCorvel(const QString &model);
    Q_INVOKABLE static QString speakersIcon(const QString &model);
    Q_INVOKABLE static SaveRevertPlacement saveRevertPlacement(bool landscape, const QString &model, bool isDemoMode);
    // The row under the divider: the microphones on the Corvel models, Audio In 1 on the others.
    Q_INVOKABLE static int firstInputChannel(const QString &model);
    Q_INVOKABLE static FirstInputLabel firstInputLabel(const QString &model, bool isBaseStationAvailable);
    // The number beside a slider: the level rounded to a whole step, halves away from zero.
    Q_INVOKABLE static int wholeLevel(double level);

private:
    MixerLayout() = default;
};
