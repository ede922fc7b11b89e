#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWindow>

// Tells when another X client destroys the window (XDestroyWindow): the window manager's close
// never came, so without this the process would go on with no window at all.
class WindowDestroyWatch : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit WindowDestroyWatch(QWindow *window);
    ~WindowDestroyWatch() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void destroyedFromOutside();

private:
    QPointer<QWindow> _window;
};
