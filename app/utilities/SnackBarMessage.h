#pragma once

#include "QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The message bar of the window: one red bar at a time. Showing a message removes the bar that
// is shown (bars never queue); a bar leaves after its display time or when it is cleared.
// `SnackBarHost` draws it.
class SnackBarMessage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY messageChanged)
    // Counts the bars shown, so a bar that replaces one with the same text still enters anew.
    Q_PROPERTY(int serial READ serial NOTIFY messageChanged)

public:
    static constexpr int displayMilliseconds = 4000;

    static SnackBarMessage *instance();
    static SnackBarMessage *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    Q_INVOKABLE static void snackbarMessage(const QString &text);
    Q_INVOKABLE static void clearSnackbarMessage();

    QString message() const { return _message; }
    bool shown() const { return _shown; }
    int serial() const { return _serial; }

signals:
    void messageChanged();

private:
    SnackBarMessage();
    void show(const QString &text);
    void clear();

    QString _message;
    bool _shown = false;
    int _serial = 0;
    QTimer _displayTimer;
};
