#pragma once

#include "routes/ControllerWithBackground.h"
#include "utilities/DateFormatList.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// Controller of the clock page and screen saver: the time and date lines, refreshed every second
// from the moment the controller is put until its route closes.
class ClockController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    Q_PROPERTY(QString dateText READ dateText NOTIFY dateTextChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY timeTextChanged)
    Q_PROPERTY(QString datePattern READ datePattern NOTIFY datePatternChanged)
    Q_PROPERTY(bool isFirstTickPending READ isFirstTickPending NOTIFY isFirstTickPendingChanged)

public:
    explicit ClockController(QObject *parent = nullptr);

    void onInit() override;
    void onReady() override;
    void onClose() override;

    QString dateText() const { return _dateText; }
    QString timeText() const { return _timeText; }
    QString datePattern() const { return _datePattern; }
    bool isFirstTickPending() const { return _isFirstTickPending; }
    bool use24Hour() const { return _use24Hour; }
    const QTimer *ticker() const { return _ticker; }

    void startDisplayDateTime();
    void initializeDateTime(const QString &pattern, bool twentyFourHour);
    // The date pattern the clock settings stored, else the first date format's.
    void loadFormat();

signals:
    void dateTextChanged();
    void timeTextChanged();
    void datePatternChanged();
    void isFirstTickPendingChanged();

private:
    void setText(QString &field, const QString &value, void (ClockController::*changed)());

    QString _dateText;
    QString _timeText;
    QPointer<QTimer> _ticker;
    QString _datePattern;
    bool _isFirstTickPending = true;
    // Nothing sets it: the clock always shows the 12-hour form.
    bool _use24Hour = false;
    QList<DateFormatList> _dateFormats;
};
