/*
 * Sorts a failed seeding of a table by its cause: errors from outside the database go to crash
 * reporting, database errors become storage warnings. It also logs the wait for a lock.
 */
#include "main/SeedingFailure.h"

#include "database/SqliteDatabase.h"
#include "utilities/AppLog.h"
#include "utilities/CrashReporting.h"
#include "utilities/StorageWarning.h"

void SeedingFailure::report(const QString &table, const std::exception &error)
{
    // The pointer form of the cast yields null for another exception type instead of throwing.
    const auto *databaseError = dynamic_cast<const DatabaseError *>(&error);
    if (!databaseError) {
        CrashReporting::recordUncaught(QString::fromUtf8(error.what()), QString());
        return;
    }
    // A newer version's file stays as it is, so no later start of this version does better.
    if (databaseError->isFromNewerFile()) {
        StorageWarning::report(QStringLiteral("The rows of %1 cannot be set up in a database of a newer version (%2)")
                                   .arg(table, QString::fromUtf8(error.what())),
            StorageWarning::Problem::DatabaseNewer);
        return;
    }
    // Every other database error ends here, damage and locks included.
    StorageWarning::report(QStringLiteral("The rows of %1 cannot be set up now (%2); the next start tries again")
                               .arg(table, QString::fromUtf8(error.what())),
        StorageWarning::Problem::SeedingPostponed);
}

void SeedingFailure::lockMet(const QString &table, int attempt)
{
    // Retries call this repeatedly; attempts 2, 3 and later stay silent, so a long wait does not
    // fill the log.
    if (attempt == 1)
        AppLog::print(
            QStringLiteral("The rows of %1 wait for another program's lock on the database to end").arg(table));
}
