#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Texts of the clock: the time and the date, formatted by pattern in the application's locale
// (en_US) and the system's time zone of the moment. Named skeletons ("MMMMEEEEd", "jm", ...) are
// expanded to the locale's own pattern; anything else is used as a literal pattern.
class DateUtilities : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString getTime(bool twentyFourHour);
    Q_INVOKABLE static QString getDate(const QString &pattern);

    static QString format(const QDateTime &moment, const QString &patternOrSkeleton);
    static bool isSkeleton(const QString &pattern);
};
