#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <stdexcept>

struct sqlite3;

// An error of the SQLite engine.
class DatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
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
            execute(QStringLiteral("ROLLBACK"));
            throw;
        }
    }

private:
    [[noreturn]] void fail(const QString &what) const;

    sqlite3 *_db = nullptr;
};
