#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// One kind of option state query of the teacher-microphone page ("#OPT1[P1];" for the speech
// equaliser, "#OPT2[P1];" for teacher-voice priority). At most one query of a kind waits at a
// time; each has its own socket and 3 s time-out and takes its reply only from the base station.
// Only "RQ-410", "RQ-2K" and "Q-2K" are asked, never in demo mode or offline.
class MicOptionQuery : public QObject
{
    Q_OBJECT

public:
    struct Kind
    {
        QByteArray text;
        // The reply's reading: on or off, none when the reply carries no number.
        std::function<std::optional<bool>(const QString &reply)> parse;
        // Lines for standard output; empty ones are not written.
        QString timeoutLine;
        QString failurePrefix;
    };

    MicOptionQuery(Kind kind, QObject *parent);

    // False while a query of this kind waits for its reply or its time-out.
    bool isReady() const { return _ready; }
    // Sends the query unless a gate is closed or one is under way.
    void start();

    // The base station models whose options are queried.
    static bool isQueriedModel();

signals:
    void readyChanged();
    // A reply the parser could read.
    void answered(bool on);

private:
    void setReady(bool ready);
    void failed(const QString &error);

    Kind _kind;
    bool _ready = true;
};
