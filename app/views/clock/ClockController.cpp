/*
 * Drives the clock's texts from one repeating timer. onInit() starts it, onReady() loads the
 * background and the stored date pattern, and onClose() stops it. Each tick formats date and time
 * anew, but only a text that differs from the last one is signalled.
 */
#include "views/clock/ClockController.h"

#include "routes/ControllerRegistry.h"
#include "utilities/DateUtilities.h"
#include "utilities/PreferencesStore.h"
#include "views/clock/ClockTimings.h"

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<ClockController>();
}

ClockController::ClockController(QObject *parent)
    : ControllerWithBackground(parent), _dateFormats(DateFormatList::getDateFormatList())
{
}

void ClockController::onInit()
{
    startDisplayDateTime();
}

void ClockController::onReady()
{
    getBackgroundImage();
    loadFormat();
}

void ClockController::onClose()
{
    if (_ticker)
        _ticker->stop();
}

void ClockController::startDisplayDateTime()
{
    if (!_ticker) {
        _ticker = new QTimer(this);
        _ticker->setInterval(ClockTimings::current().tickIntervalMs);
        _ticker->setTimerType(Qt::PreciseTimer);
        connect(_ticker, &QTimer::timeout, this, [this] {
            initializeDateTime(_datePattern, _use24Hour);
            // Cleared after both texts are filled, so whoever waits for this signal finds them
            // ready.
            if (_isFirstTickPending) {
                _isFirstTickPending = false;
                emit isFirstTickPendingChanged();
            }
        });
    }
    _ticker->start();
}

void ClockController::initializeDateTime(const QString &pattern, bool twentyFourHour)
{
    setText(_dateText, DateUtilities::getDate(pattern), &ClockController::dateTextChanged);
    setText(_timeText, DateUtilities::getTime(twentyFourHour), &ClockController::timeTextChanged);
}

void ClockController::loadFormat()
{
    // first() is evaluated even when a pattern is stored, so the format list must not be empty. A
    // newly loaded pattern shows in the date text from the next tick.
    const QString pattern = PreferencesStore::holdAppPreferences()
                                ->getString(PreferenceKeys::selectedDateFormat)
                                .value_or(_dateFormats.first().pattern);
    setText(_datePattern, pattern, &ClockController::datePatternChanged);
}

void ClockController::setText(QString &field, const QString &value, void (ClockController::*changed)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*changed)();
}
