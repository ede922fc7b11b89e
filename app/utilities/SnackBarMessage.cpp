#include "SnackBarMessage.h"

SnackBarMessage *SnackBarMessage::instance()
{
    static SnackBarMessage *messenger = new SnackBarMessage;
    return messenger;
}

SnackBarMessage::SnackBarMessage()
{
    _displayTimer.setSingleShot(true);
    _displayTimer.setInterval(displayMilliseconds);
    connect(&_displayTimer, &QTimer::timeout, this, &SnackBarMessage::clear);
}

void SnackBarMessage::snackbarMessage(const QString &text)
{
    instance()->show(text);
}

void SnackBarMessage::clearSnackbarMessage()
{
    instance()->clear();
}

void SnackBarMessage::show(const QString &text)
{
    _message = text;
    _shown = true;
    ++_serial;
    _displayTimer.start();
    emit messageChanged();
}

void SnackBarMessage::clear()
{
    _displayTimer.stop();
    if (!_shown)
        return;
    _shown = false;
    emit messageChanged();
}
