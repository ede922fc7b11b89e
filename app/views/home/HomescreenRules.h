#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// Which of the home screen's controls exist and what they show, as pure functions of the
// reactive values the page binds them to. Model codes compare without regard to case. The rules
// for a base station or campus server that does not answer are ReachabilityRules.
class HomescreenRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static HomescreenRules *instance();
    static HomescreenRules *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // Intercom and Alert: the campus server is configured and the base station relays the calls.
    Q_INVOKABLE static bool campusCallsPresent(
        bool isDemoMode, const QString &campusServerAddress, const QString &model);
    // Teacher Mic and Student Mic.
    Q_INVOKABLE static bool micButtonsVisible(bool isDemoMode, bool isBaseStationAvailable, const QString &model);
    Q_INVOKABLE static QString teacherMicIcon(const QString &model);
    Q_INVOKABLE static QString studentMicIcon(const QString &model);
    Q_INVOKABLE static bool micBadgeVisible(const QString &model, bool isActiveMicAvailable, int micCount);
    // The audio system's faceplate button, and the page it opens.
    Q_INVOKABLE static bool corvelVisible(const QString &model);
    Q_INVOKABLE static QString corvelPage(const QString &model);
    Q_INVOKABLE static bool controlsVisible(bool isDemoMode, int eventCount, const QString &model);

private:
    HomescreenRules() = default;
};
