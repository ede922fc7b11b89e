#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The message bar: one red bar at a time. Showing a message removes the bar that is shown
// (bars never queue); a bar leaves after its display time or when it is cleared. The bar is
// drawn by the `SnackBarHost` of the window of the item that asked (any window's host when the
// caller names none, as controllers do).
class SnackBarMessage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY messageChanged)
    // Counts the bars shown, so a bar that replaces one with the same text still enters anew.
    Q_PROPERTY(int serial READ serial NOTIFY messageChanged)
    Q_PROPERTY(QQuickWindow *window READ window NOTIFY messageChanged)
    // How high the shown bar stands over the window's bottom edge (0 while none shows), as its
    // host draws it: pages lift what must stay in reach above it.
    Q_PROPERTY(qreal barHeight READ barHeight WRITE setBarHeight NOTIFY barHeightChanged)

public:
    static SnackBarMessage *instance();
    static SnackBarMessage *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // `context` is any item of the page that shows the message.
    Q_INVOKABLE static void snackbarMessage(const QString &text, QQuickItem *context = nullptr);
    Q_INVOKABLE static void clearSnackbarMessage(QQuickItem *context = nullptr);

    QString message() const { return _message; }
    bool shown() const { return _shown; }
    int serial() const { return _serial; }
    QQuickWindow *window() const { return _window; }
    qreal barHeight() const { return _barHeight; }
    void setBarHeight(qreal height);

signals:
    void messageChanged();
    void barHeightChanged();

private:
    SnackBarMessage();
    void show(const QString &text, QQuickWindow *window);
    void clear();

    QString _message;
    bool _shown = false;
    int _serial = 0;
    QPointer<QQuickWindow> _window;
    QTimer _displayTimer;
    qreal _barHeight = 0;
};
