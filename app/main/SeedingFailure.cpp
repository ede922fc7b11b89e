#include "main/SeedingFailure.h"

#include "database/SqliteDatabase.h"
#include "utilities/CrashReporting.h"
#include "utilities/StorageWarning.h"

void SeedingFailure::report(const QString &table, const std::exception &error)
{
    if (!dynamic_cast<const DatabaseError *>(&error)) {
        CrashReporting::recordUncaught(QString::fromUtf8(error.what()), QString());
        return;
    }
    StorageWarning::report(QStringLiteral("The rows of %1 cannot be set up now (%2); the next start tries again")
                               .arg(table, QString::fromUtf8(error.what())),
        StorageWarning::Problem::SeedingPostponed);
}
