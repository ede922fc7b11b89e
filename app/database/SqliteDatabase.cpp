/*
 * Runs SQL on one SQLite connection and turns engine failures into DatabaseError exceptions.
 * Statements go through query, which prepares the text, binds the values, steps to the end and
 * gathers the rows; execute, the insert and update helpers and the version and integrity calls all
 * build on it. The connection handle is the shared state: open must come before any statement, and
 * close resets it to null. Errors keep the primary result code, by which callers tell damage from
 * a lock.
 */
#include "database/SqliteDatabase.h"

#include "database/DatabaseTimings.h"

#include <sqlite3.h>

#include <memory>

namespace {
struct StatementDeleter
{
    // Runs on each way out of a scope, a thrown error included, so a statement does not outlive
    // its use and hold its locks.
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Table and column names cannot be bound as values, so they are joined into the SQL text and must
// pass this test first. "image_url" passes; "a b", "x;y" and an empty name do not.
bool isIdentifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        // isLetterOrNumber accepts letters of every script, so the limit of 127 is what keeps the
        // name to ASCII.
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 127)
            return false;
    }
    return true;
}
} // namespace

DatabaseError DatabaseError::notOurs(const QString &message)
{
    // Carries the same code as a file that is no database at all; the flag alone keeps isDamage
    // from answering true for it.
    DatabaseError error(message, SQLITE_NOTADB);
    error._notOurs = true;
    return error;
}

bool DatabaseError::isDamage() const
{
    return !_notOurs && (_code == SQLITE_CORRUPT || _code == SQLITE_NOTADB);
}

bool DatabaseError::isLocked() const
{
    return _code == SQLITE_BUSY || _code == SQLITE_LOCKED;
}

SqliteDatabase::~SqliteDatabase()
{
    close();
}

void SqliteDatabase::open(const QString &path)
{
    // Opening again replaces the connection; without this the old handle would be overwritten and
    // leak.
    close();
    const int status = sqlite3_open_v2(
        path.toUtf8().constData(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (status != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The message and code are
        // read from it before close() releases it; a null handle means that not even the handle
        // could be allocated.
        const QString message = _db ? QString::fromUtf8(sqlite3_errmsg(_db)) : QStringLiteral("out of memory");
        const int code = _db ? sqlite3_errcode(_db) & 0xff : SQLITE_NOMEM;
        close();
        throw DatabaseError(QStringLiteral("cannot open %1: %2").arg(path, message), code);
    }
    // Waits up to the busy time-out for a lock another process holds.
    sqlite3_busy_timeout(_db, DatabaseTimings::current().busyTimeoutMs);
}

void SqliteDatabase::close()
{
    if (_db) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

void SqliteDatabase::fail(const QString &what) const
{
    // The low byte of an extended code is its primary code: 517 (a busy snapshot) & 0xff gives 5,
    // SQLITE_BUSY, so isLocked recognises it. Must run before another call on the connection
    // replaces the message.
    throw DatabaseError(
        QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(_db))), sqlite3_errcode(_db) & 0xff);
}

void SqliteDatabase::rollBackAfterFailure() noexcept
{
    // After some errors (a full disk, an I/O error) the engine has already ended the transaction
    // by itself: a rollback then has nothing to undo, and its own complaint is not the news.
    if (_db && !sqlite3_get_autocommit(_db))
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

namespace {
// Compiles the first statement in the text and binds the arguments by position. On failure it
// returns null and names the failed step in `error`, which query passes to fail().
Statement prepare(sqlite3 *db, const QString &sql, const QVariantList &arguments, QString *error)
{
    sqlite3_stmt *raw = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK) {
        *error = QStringLiteral("prepare");
        return nullptr;
    }
    Statement statement(raw);
    // SQLite numbers its parameters from 1 and the list from 0, hence i + 1 below.
    for (int i = 0; i < arguments.size(); ++i) {
        const QVariant &value = arguments.at(i);
        int status = SQLITE_OK;
        // Tested before the type, since a null variant of an integer type would otherwise be
        // stored as 0.
        if (value.isNull()) {
            status = sqlite3_bind_null(raw, i + 1);
        } else {
            switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Bool:
            case QMetaType::UInt:
                status = sqlite3_bind_int64(raw, i + 1, value.toLongLong());
                break;
            case QMetaType::Double:
                status = sqlite3_bind_double(raw, i + 1, value.toDouble());
                break;
            default: {
                const QByteArray bytes = value.toString().toUtf8();
                // `bytes` dies at the end of this block, before the statement is stepped, so
                // SQLITE_TRANSIENT makes SQLite take its own copy.
                status = sqlite3_bind_text(raw, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (status != SQLITE_OK) {
            *error = QStringLiteral("bind");
            return nullptr;
        }
    }
    return statement;
}

// The value's type follows what is stored in this row, not the column's declaration: a bool bound
// as true comes back as the integer 1. Blobs take the text path and are decoded as UTF-8.
QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return QVariant();
    default: {
        // The text is fetched before its length, because the fetch may convert the value and so
        // change its byte count.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
    }
    }
}
} // namespace

void SqliteDatabase::execute(const QString &sql, const QVariantList &arguments)
{
    query(sql, arguments);
}

// Reads all rows into memory before returning, so no statement stays open behind the result. A
// statement without rows gives an empty list; two result columns of one name leave only the later
// value in the map.
QList<QVariantMap> SqliteDatabase::query(const QString &sql, const QVariantList &arguments)
{
    if (!_db)
        throw DatabaseError(QStringLiteral("database is not open"));
    QString error;
    Statement statement = prepare(_db, sql, arguments, &error);
    if (!statement)
        fail(error);
    QList<QVariantMap> rows;
    for (;;) {
        const int status = sqlite3_step(statement.get());
        if (status == SQLITE_DONE)
            break;
        // A lock that outlasts the busy time-out or a broken constraint surfaces here; the rows
        // gathered so far are dropped with the exception.
        if (status != SQLITE_ROW)
            fail(QStringLiteral("step"));
        QVariantMap row;
        const int columns = sqlite3_column_count(statement.get());
        for (int c = 0; c < columns; ++c)
            row.insert(QString::fromUtf8(sqlite3_column_name(statement.get(), c)), columnValue(statement.get(), c));
        rows.append(row);
    }
    return rows;
}

qint64 SqliteDatabase::insertOrReplace(const QString &table, const QVariantMap &columns)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    // One pass fills the three lists, so each name, mark and value share an index. The map
    // iterates in key order: {name: "A", id: 7} becomes (id,name) VALUES (?,?) with 7 and "A".
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        if (!isIdentifier(it.key()))
            throw DatabaseError(QStringLiteral("bad column name"));
        names.append(it.key());
        marks.append(QStringLiteral("?"));
        values.append(it.value());
    }
    if (!isIdentifier(table))
        throw DatabaseError(QStringLiteral("bad table name"));
    execute(QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
                .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        values);
    return sqlite3_last_insert_rowid(_db);
}

int SqliteDatabase::updateById(const QString &table, const QVariantMap &columns, const QVariant &id)
{
    QStringList assignments;
    QVariantList values;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        if (!isIdentifier(it.key()))
            throw DatabaseError(QStringLiteral("bad column name"));
        assignments.append(it.key() + QStringLiteral(" = ?"));
        values.append(it.value());
    }
    if (!isIdentifier(table))
        throw DatabaseError(QStringLiteral("bad table name"));
    // The id's mark stands last in the text, so its value must come after the column values:
    // {isCheck: 1} with id 4 binds 1, then 4.
    values.append(id);
    execute(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, assignments.join(QLatin1Char(','))), values);
    // Gives 0 when no row has the id, which is not treated as an error.
    return sqlite3_changes(_db);
}

int SqliteDatabase::userVersion()
{
    const QList<QVariantMap> rows = query(QStringLiteral("PRAGMA user_version"));
    // SQLite reports 0 for a file whose version was never set, so a new file reads as 0.
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("user_version")).toInt();
}

void SqliteDatabase::setUserVersion(int version)
{
    // PRAGMA takes no bound values; the version is our own integer.
    execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

void SqliteDatabase::checkIntegrity()
{
    // One row "ok", or the problems found.
    const QList<QVariantMap> rows = query(QStringLiteral("PRAGMA quick_check"));
    // No row at all leaves the verdict empty, which counts as a failed check. The code thrown
    // below makes isDamage() true.
    const QString verdict = rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("quick_check")).toString();
    if (verdict != QLatin1String("ok"))
        throw DatabaseError(QStringLiteral("quick check: %1").arg(verdict), SQLITE_CORRUPT);
}
