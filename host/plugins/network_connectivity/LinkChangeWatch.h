#pragma once

#include <QObject>

class QSocketNotifier;

// The kernel's word that a network link or address appeared, went or changed (rtnetlink on
// Linux). Where it cannot watch (elsewhere, or a socket the system refuses) isWatching() is false
// from the start; a watch that breaks later says so once with failed().
class LinkChangeWatch : public QObject
{
    Q_OBJECT

public:
    explicit LinkChangeWatch(QObject *parent = nullptr);
    ~LinkChangeWatch() override;

    bool isWatching() const { return _socket >= 0; }

signals:
    void changed();
    void failed();

private:
    void drain();
    void stop();

    int _socket = -1;
    QSocketNotifier *_notifier = nullptr;
};
