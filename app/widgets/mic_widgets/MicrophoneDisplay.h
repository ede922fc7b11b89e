#pragma once

#include "model_Class/Micinfo.h"
#include "utilities/QmlSingleton.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;

// What both microphone pages show of the shared microphone state: one row per teacher or
// student microphone, which model group the base station is in, and whether the refresh pill
// ("Updating Page...") floats at the bottom.
class MicrophoneDisplay : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Each row: "id" (null when the microphone has none), "title", "subtitle", "active".
    Q_PROPERTY(QVariantList teacherRows READ teacherRows NOTIFY teacherRowsChanged)
    Q_PROPERTY(QVariantList studentRows READ studentRows NOTIFY studentRowsChanged)
    // "RQ-ZORLA" and "WV-OLP": only the microphone graphic.
    Q_PROPERTY(bool isPictureOnlyModel READ isPictureOnlyModel NOTIFY modelChanged)
    // "RQ-410", "RQ-2K" and "Q-2K": the option queries run and the refresh pill may show.
    Q_PROPERTY(bool isQueriedModel READ isQueriedModel NOTIFY modelChanged)
    Q_PROPERTY(bool showsRefreshPill READ showsRefreshPill NOTIFY showsRefreshPillChanged)

public:
    static MicrophoneDisplay *instance();
    static MicrophoneDisplay *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }
    // Tests replace the shared holders it listens to; a fresh one listens to the new ones.
    static void resetForTesting();

    QVariantList teacherRows() const;
    QVariantList studentRows() const;
    static bool isPictureOnlyModel();
    static bool isQueriedModel();
    static bool showsRefreshPill();

    // "<room> Teacher", or the word alone without a room name.
    static QString rowTitle(const QString &roomName, const QString &word);
    // "US V<firmware> | Mute when leaving room: Off"; 1.25 without a firmware version.
    static QString rowSubtitle(const std::optional<QString> &fwversion);
    static QVariantList rows(const QList<Micinfo> &mics, const QString &roomName, const QString &word);

signals:
    void teacherRowsChanged();
    void studentRowsChanged();
    void modelChanged();
    void showsRefreshPillChanged();

private:
    MicrophoneDisplay();
    static MicrophoneDisplay *&holder();
};
