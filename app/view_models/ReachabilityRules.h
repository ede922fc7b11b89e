#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// What the pages show while the room's base station or campus server does not answer, as pure
// functions of the flags the pages bind them to. Two flags say the base station does not answer:
// HomescreenController::audioDeviceUnreachable is the level watchdog's (no level reply in time), and
// these rules read it; BaseStationStore::isBaseStationAvailable is the status page's (its mode
// number), and decides only which controls exist (the microphone buttons, the device cards).
class ReachabilityRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString audioDeviceMessage READ audioDeviceMessageText CONSTANT)

public:
    // The strip and the message bar of a base station that does not answer.
    static constexpr char audioDeviceMessage[]
        = "Cannot communicate with the Audio device. Please contact your IT admin.";
    // A dimmed volume icon.
    static constexpr qreal dimmedOpacity = 0.15;

    static ReachabilityRules *instance();
    static ReachabilityRules *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }
    static QString audioDeviceMessageText() { return QString::fromLatin1(audioDeviceMessage); }

    // Intercom and Alert are available: neither the base station nor the campus server counts as
    // unreachable.
    Q_INVOKABLE static bool shouldShowButton(bool audioDeviceUnreachable, bool campusServerUnreachable);
    Q_INVOKABLE static QString campusButtonLabel(bool shouldShowButton, const QString &label);
    // The arrows and the mute icon are dimmed (and ignore taps) while the base station does not
    // answer, outside demo mode.
    Q_INVOKABLE static bool volumeControlsDimmed(bool isDemoMode, bool audioDeviceUnreachable);
    // A volume icon's opacity: the dimmed one, else its own.
    Q_INVOKABLE static qreal volumeIconOpacity(bool dimmed, qreal opacity) { return dimmed ? dimmedOpacity : opacity; }
    // The red strip of the home screen; empty: none.
    Q_INVOKABLE static QString homeErrorText(bool isDemoMode, bool audioDeviceUnreachable, bool campusServerUnreachable,
        bool online, const QString &campusServerAddress);

private:
    ReachabilityRules() = default;
};
