#pragma once

#include <QByteArray>
#include <QException>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

struct sqlite3;

// An error of the SQLite engine, with the engine's result code (0 when the error is our own). A
// QException, so that a future of the worker thread carries it as it is, text and all.
class DatabaseError : public QException
{
public:
    explicit DatabaseError(const QString &message, int code = 0) : _message(message.toUtf8()), _code(code) { }

    const char *what() const noexcept override { return _message.constData(); }
    // A file whose tables are not the ones this program makes: another program's database.
    static DatabaseError notOurs(const QString &message);

    // The engine's primary result code.
    int code() const { return _code; }
    // The file is not a database the engine can use: not one at all, or damaged.
    bool isDamage() const;
    bool isNotOurs() const { return _notOurs; }
    // Another connection (another program) holds a lock on the file past the busy time-out.
    bool isLocked() const;
    // The file is of a newer version than this program knows, and so left as it is.
    bool isFromNewerFile() const { return _fromNewerFile; }
    void setFromNewerFile() { _fromNewerFile = true; }

    void raise() const override { throw *this; }
    DatabaseError *clone() const override { return new DatabaseError(*this); }

private:
    QByteArray _message;
    int _code;
    bool _notOurs = false;
    bool _fromNewerFile = false;
};

// A thin owner of one SQLite connection. Every statement is prepared and its values bound, never
// spliced into the text. Not thread-safe: one thread uses it at a time.
class SqliteDatabase
{
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    void open(const QString &path);
    bool isOpen() const { return _db != nullptr; }
    void close();

    void execute(const QString &sql, const QVariantList &arguments = {});
    QList<QVariantMap> query(const QString &sql, const QVariantList &arguments = {});
    // Inserts the column map, replacing a row with the same key; returns the new row id.
    qint64 insertOrReplace(const QString &table, const QVariantMap &columns);
    // Updates the row whose id is given with the column map; returns the rows changed.
    int updateById(const QString &table, const QVariantMap &columns, const QVariant &id);

    int userVersion();
    void setUserVersion(int version);
    // Throws a damage error when the engine's quick check finds the file damaged.
    void checkIntegrity();

    // Runs the work in one transaction: committed when it returns, rolled back when it throws.
    template <typename Work> auto transaction(Work &&work)
    {
        execute(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                execute(QStringLiteral("COMMIT"));
            } else {
                auto result = work();
                execute(QStringLiteral("COMMIT"));
                return result;
            }
        } catch (...) {
            rollBackAfterFailure();
            throw;
        }
    }

private:
    [[noreturn]] void fail(const QString &what) const;
    // Undoes what the failed transaction left; never throws, so the first error is the one that goes on.
    void rollBackAfterFailure() noexcept;

    sqlite3 *_db = nullptr;
};
