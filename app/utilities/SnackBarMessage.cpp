/*
 * Holds the state of the message bar for QML to draw. show() and clear() change it and announce it
 * through messageChanged(), and a single-shot timer calls clear() when the display time ends.
 */
#include "utilities/SnackBarMessage.h"

#include "utilities/UtilitiesTimings.h"

#include <QQuickItem>

SnackBarMessage *SnackBarMessage::instance()
{
    static SnackBarMessage *messenger = new SnackBarMessage;
    return messenger;
}

SnackBarMessage::SnackBarMessage()
{
    _displayTimer.setSingleShot(true);
    _displayTimer.setTimerType(Qt::PreciseTimer);
    connect(&_displayTimer, &QTimer::timeout, this, &SnackBarMessage::clear);
}

void SnackBarMessage::snackbarMessage(const QString &text, QQuickItem *context)
{
    instance()->show(text, context ? context->window() : nullptr);
}

// The application has one message bar, so clearing from any page clears it.
void SnackBarMessage::clearSnackbarMessage(QQuickItem *)
{
    instance()->clear();
}

void SnackBarMessage::show(const QString &text, QQuickWindow *window)
{
    _message = text;
    _window = window;
    _shown = true;
    ++_serial;
    // Starting a running timer restarts it, so a replacing bar gets its full display time.
    _displayTimer.start(UtilitiesTimings::current().snackBarDisplayMs);
    emit messageChanged();
}

void SnackBarMessage::clear()
{
    // Stopped even when no bar is shown. The text and window stay set; just the shown flag drops.
    _displayTimer.stop();
    if (!_shown)
        return;
    _shown = false;
    emit messageChanged();
}

void SnackBarMessage::setBarHeight(qreal height)
{
    // qFuzzyCompare is relative and unsuited to values at 0, the height without a bar, so both
    // sides are shifted by 1.
    if (qFuzzyCompare(height + 1, _barHeight + 1))
        return;
    _barHeight = height;
    emit barHeightChanged();
}
