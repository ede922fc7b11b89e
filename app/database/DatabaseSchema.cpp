#include "database/DatabaseSchema.h"

#include "database/CameraModelClass.h"
#include "database/SqliteDatabase.h"

#include <QMap>

namespace {
// Each table with its columns' names, declared types and key places, as the engine reports them.
QMap<QString, QStringList> tablesOf(SqliteDatabase &db)
{
    QMap<QString, QStringList> tables;
    const QList<QVariantMap> names = db.query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    for (const QVariantMap &row : names) {
        const QString table = row.value(QStringLiteral("name")).toString();
        QStringList columns;
        for (const QVariantMap &column :
            db.query(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table})) {
            QStringList words{column.value(QStringLiteral("name")).toString(),
                column.value(QStringLiteral("type")).toString().toUpper()};
            if (column.value(QStringLiteral("pk")).toInt())
                words.append(QStringLiteral("KEY"));
            words.removeAll(QString());
            columns.append(words.join(QLatin1Char(' ')));
        }
        tables.insert(table, columns);
    }
    return tables;
}

// The tables as this program makes them, read back from a scratch database made by the same
// statements: the statements stay the one description of them.
const QMap<QString, QStringList> &ownTables()
{
    static const QMap<QString, QStringList> tables = [] {
        SqliteDatabase scratch;
        scratch.open(QStringLiteral(":memory:"));
        for (const QString &statement : DatabaseSchema::createStatements())
            scratch.execute(statement);
        return tablesOf(scratch);
    }();
    return tables;
}

// The tables that the steps from a version up add, found by running them on an empty database.
QStringList tablesAddedFrom(int fileVersion)
{
    SqliteDatabase scratch;
    scratch.open(QStringLiteral(":memory:"));
    for (int step = qMax(fileVersion, 1); step < DatabaseSchema::version; ++step) {
        for (const QString &statement : DatabaseSchema::upgradeStep(step))
            scratch.execute(statement);
    }
    return tablesOf(scratch).keys();
}
} // namespace

QStringList DatabaseSchema::createStatements()
{
    return {
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS backgroundImages(id INTEGER PRIMARY KEY AUTOINCREMENT, imageUrl TEXT "
            "UNIQUE, thumbnailImageUrl TEXT UNIQUE, isCheck INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS vistrelpreset(id INTEGER PRIMARY KEY AUTOINCREMENT, presetIndex "
                       "INTEGER, presetSaveCommands TEXT, presetDeleteCommands TEXT, presetCallCommands TEXT, "
                       "presetDefaultName TEXT, presetActiveName TEXT, isActive INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS userprofile(id INTEGER PRIMARY KEY AUTOINCREMENT, userId INTEGER, "
                       "role INTEGER, email TEXT, userName TEXT)"),
        CameraModelClass::createStatement(),
    };
}

QStringList DatabaseSchema::upgradeStep(int from)
{
    switch (from) {
    case 1:
        // Version 2 is known only as the one before the camera table: a file of version 1 has
        // nothing to add on its way there.
        return {};
    case 2:
        return {CameraModelClass::createStatement()};
    default:
        return {};
    }
}

QString DatabaseSchema::mismatch(SqliteDatabase &db, int fileVersion)
{
    const QMap<QString, QStringList> found = tablesOf(db);
    QMap<QString, QStringList> own = ownTables();
    const QStringList added = fileVersion < version ? tablesAddedFrom(fileVersion) : QStringList();
    for (const QString &table : added) {
        if (!found.contains(table))
            own.remove(table);
    }
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        if (found.contains(it.key()) && found.value(it.key()) != *it)
            return QStringLiteral("its table %1 has the columns %2")
                .arg(it.key(), found.value(it.key()).join(QStringLiteral(", ")));
    }
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (!own.contains(it.key()))
            return QStringLiteral("it has a table %1 that the program does not make").arg(it.key());
    }
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        if (!found.contains(it.key()))
            return QStringLiteral("it has no table %1").arg(it.key());
    }
    return QString();
}
