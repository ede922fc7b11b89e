/*
 * Starts the platform's crash reporter with the project options and passes errors on to it. The
 * outcome of the start is kept in a flag for the whole process, and records made before a
 * successful start are dropped. QML warnings and uncaught errors take different ways in but meet
 * in one recording step.
 */
#include "utilities/CrashReporting.h"

#include "platform/CrashReporter.h"
#include "platform/Platform.h"
#include "settings/AppSettings.h"
#include "utilities/AppLog.h"

#include <QQmlEngine>
#include <QQmlError>

namespace {
bool initialised = false;

CrashReporter *reporter()
{
    // The flag is tested first, so a service that exists but did not start is not handed records.
    return initialised ? Platform::service<CrashReporter>() : nullptr;
}

void record(const CrashRecord &entry)
{
    // A recording that fails ends here: it is neither retried nor reported again.
    if (CrashReporter *service = reporter())
        service->recordError(entry);
}
} // namespace

bool CrashReporting::initialise()
{
    CrashReporter *service = Platform::service<CrashReporter>();
    CrashReporterOptions options;
    options.apiKey = QString::fromUtf8(AppSettings::analyticsApiKey);
    options.appId = QString::fromUtf8(AppSettings::analyticsAppId);
    options.messagingSenderId = QString::fromUtf8(AppSettings::analyticsSenderId);
    options.projectId = QString::fromUtf8(AppSettings::analyticsProjectId);
    options.authDomain = QString::fromUtf8(AppSettings::analyticsAuthDomain);
    options.storageBucket = QString::fromUtf8(AppSettings::analyticsStorageBucket);
    options.measurementId = QString::fromUtf8(AppSettings::analyticsMeasurementId);
    // A null service counts as a failed start. Each call overwrites the flag, so a later failed
    // start turns recording off again.
    initialised = service && service->initialise(options);
    if (!initialised)
        AppLog::print(QStringLiteral("Crash reporting is not available; errors will not be recorded"));
    return initialised;
}

void CrashReporting::recordUiError(const QString &error, const QString &stack, const QStringList &information)
{
    AppLog::print(error);
    record({error, stack, QString(), information, true});
}

void CrashReporting::recordUncaught(const QString &error, const QString &stack)
{
    record({error, stack, QString(), {}, true});
}

void CrashReporting::installUiErrorHandler(QQmlEngine *engine)
{
    // The engine is sender and context alike, so the connection ends with it.
    QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings) {
            // A QML warning brings no call stack, so its place stands in for one, as in
            // "qrc:/Main.qml:12".
            const QString location = warning.url().toString() + QLatin1Char(':') + QString::number(warning.line());
            recordUiError(warning.description(), location, {warning.toString()});
        }
    });
}
