#pragma once

#include <QString>
#include <QStringList>

class SqliteDatabase;

// The local database's tables at this program's version: the statements that make them in a new
// file, the ladder that brings a file of an older version up to it one version at a time, and the
// test of whether a file's tables are the ones this program makes.
namespace DatabaseSchema {
inline constexpr int version = 3;

// A new file's tables, in the order they are made.
QStringList createStatements();
// The statements that take a file of version `from` (1 up to `version` - 1) to `from + 1`.
QStringList upgradeStep(int from);
// Why the file's tables are not this program's own (another table, a table missing, a column of
// another name or type, in another place); empty when they are. A file of an older version
// (`fileVersion`) may lack the tables that the steps above it add.
QString mismatch(SqliteDatabase &db, int fileVersion = version);
} // namespace DatabaseSchema
