#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class PreferencesStore;

// The home screen's saver: once "selectedTimeInterval" minutes pass without a restart, the clock
// opens as screen saver over the page the saver was started for, if that page is the current
// one and nothing covers it (a page covered by a modal popup declares a true `covered`
// property). It fires once per start; the clock's return starts it again.
class HomescreenSaver : public QObject
{
    Q_OBJECT

public:
    explicit HomescreenSaver(QObject *parent = nullptr);

    // Restarts the period for the page `context` (none: the tick only stops the saver); an
    // absent or non-positive interval stops it. The preference is read at every start.
    void start(QObject *context);
    void stop();
    // The owner is gone: the saver starts no more.
    void close();

    QObject *context() const { return _context; }
    bool isRunning() const { return _screenSaverTimer.isActive(); }

signals:
    // The clock is about to open over the page.
    void showing();
    // The clock was closed, and the saver started again for the same page.
    void returned();

private:
    void tick();

    QTimer _screenSaverTimer;
    PreferencesStore *_preferences = nullptr;
    QPointer<QObject> _context;
    bool _closed = false;
};
