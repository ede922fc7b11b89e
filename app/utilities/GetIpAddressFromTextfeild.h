/*
 * Keeps the session's texts in one process-wide object, which C++ reads and writes through static
 * functions and QML reads as properties. Each setter hands its field by reference to assign, which
 * stores the value and emits the signal only when it differs. The properties share that one
 * signal, so a change of one makes the bindings on the others evaluate again.
 */
#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The session holder: the signed-in user's and the chosen room's values for the whole process.
class GetIpAddressFromTextfeild : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString getHostAddess READ getHostAddess NOTIFY changed)
    Q_PROPERTY(QString getName READ getName NOTIFY changed)
    Q_PROPERTY(QString getdravikServerValue READ getdravikServerValue NOTIFY changed)
    Q_PROPERTY(QString getvistrelValue READ getvistrelValue NOTIFY changed)
    Q_PROPERTY(QString getEmail READ getEmail NOTIFY changed)
    Q_PROPERTY(QString getRoomName READ getRoomName NOTIFY changed)
    Q_PROPERTY(QString audioDevice READ audioDevice NOTIFY changed)

public:
    // Serves as the field's starting value and as the value after sign-out, so a fresh process and
    // a signed-out one agree.
    static constexpr const char *defaultAudioDevice = "RQ-410";

    static GetIpAddressFromTextfeild *instance();
    static GetIpAddressFromTextfeild *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // The getters return copies, so a text fetched earlier does not follow later changes.
    static QString getHostAddess() { return instance()->_hostAddess; }
    static QString getName() { return instance()->_name; }
    static QString getdravikServerValue() { return instance()->_dravikServerValue; }
    static QString getvistrelValue() { return instance()->_vistrelValue; }
    static QString getEmail() { return instance()->_email; }
    static QString getRoomName() { return instance()->_roomName; }
    // Never exposed to QML: the pages have no use for them and they must not reach the screen.
    static QString userId() { return instance()->_userId; }
    static QString token() { return instance()->_token; }
    static QString audioDevice() { return instance()->_audioDevice; }

    // No property names a setter as its WRITE function, so QML can read these values but not
    // assign them.
    static void setHostAddess(const QString &value) { instance()->assign(instance()->_hostAddess, value); }
    static void setName(const QString &value) { instance()->assign(instance()->_name, value); }
    static void setdravikServerValue(const QString &value)
    {
        instance()->assign(instance()->_dravikServerValue, value);
    }
    static void setvistrelValue(const QString &value) { instance()->assign(instance()->_vistrelValue, value); }
    static void setEmail(const QString &value) { instance()->assign(instance()->_email, value); }
    static void setRoomName(const QString &value) { instance()->assign(instance()->_roomName, value); }
    // The user id and the token have no property, yet a change of either still emits the shared
    // signal and makes QML bindings evaluate again.
    static void setUserId(const QString &value) { instance()->assign(instance()->_userId, value); }
    static void setToken(const QString &value) { instance()->assign(instance()->_token, value); }
    static void setAudioDevice(const QString &value) { instance()->assign(instance()->_audioDevice, value); }

    // Sign-out: every text empty, the model code back to "RQ-410".
    static void clearSession(bool keepRoomName = false);

signals:
    // Does not say which field changed; a listener has to read the values it cares about.
    void changed();

private:
    // Private so that QML goes through create(): with a public default constructor it would build
    // a second object of its own.
    GetIpAddressFromTextfeild() = default;
    void assign(QString &field, const QString &value);

    QString _hostAddess;
    QString _name;
    QString _dravikServerValue;
    QString _vistrelValue;
    QString _email;
    QString _roomName;
    QString _userId;
    QString _token;
    QString _audioDevice = QString::fromLatin1(defaultAudioDevice);
};
