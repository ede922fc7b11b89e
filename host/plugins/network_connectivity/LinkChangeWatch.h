#pragma once

#include <QObject>

class QSocketNotifier;

// The kernel's word that a network link or address appeared, went or changed (rtnetlink on
// Linux; elsewhere it never speaks and the interface poll alone finds the changes).
class LinkChangeWatch : public QObject
{
    Q_OBJECT

public:
    explicit LinkChangeWatch(QObject *parent = nullptr);
    ~LinkChangeWatch() override;

    bool isWatching() const { return _socket >= 0; }

signals:
    void changed();

private:
    void drain();

    int _socket = -1;
    QSocketNotifier *_notifier = nullptr;
};
