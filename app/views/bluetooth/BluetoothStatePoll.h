#pragma once

#include <QObject>
#include <QString>

class QTimer;

// The pairing-state stream: wait, fetch the base station's pairing state, yield it, and again
// after each answer until "paired" has been yielded. A fetch under way when the poll is
// cancelled still completes, but its answer is neither yielded nor written anywhere.
class BluetoothStatePoll : public QObject
{
    Q_OBJECT

public:
    BluetoothStatePoll(int intervalMs, QObject *parent);

    void start();
    // Ends the stream now; nothing is yielded any more.
    void cancel();
    bool isCancelled() const { return _cancelled; }

signals:
    void yielded(const QString &pairingState);
    // After "paired" was yielded.
    void finished();

private:
    void fetch();

    QTimer *_wait;
    bool _cancelled = false;
};
