#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

// The preferences store: typed values under string keys, kept in one JSON file in the user's
// application-data folder and rewritten whole (atomically) on every change; a change that cannot
// be written lives on in memory for the run. "token" and "userId" are kept only in protected
// form; where no protection is reachable they live in memory only, and sealed values that cannot
// be opened now stay in the file as they are.
class PreferencesStore : public QObject
{
    Q_OBJECT

public:
    enum class Type { String, Bool, Int, Double };

    // The one store of the process, loaded at first use.
    static PreferencesStore *instance();

    // The shared handle `appPreferences`: null until some caller holds the store through it.
    static PreferencesStore *appPreferences();
    static PreferencesStore *holdAppPreferences();

    // The file the store uses: shared_preferences.json in the application-data folder.
    static QString defaultFilePath();

    std::optional<QString> getString(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<int> getInt(const QString &key) const;
    std::optional<double> getDouble(const QString &key) const;
    bool contains(const QString &key) const;

    void setString(const QString &key, const QString &value);
    void setBool(const QString &key, bool value);
    void setInt(const QString &key, int value);
    void setDouble(const QString &key, double value);
    // The key is gone from memory at once; false when the file could not be rewritten.
    bool remove(const QString &key);

    // Reads the file again (tests, and the start of a fresh store).
    void reload();

    static bool isProtectedKey(const QString &key);

    // For tests: a store on another file; the instance is replaced.
    static void resetForTesting(const QString &filePath = QString());

signals:
    void valueChanged(const QString &key);

private:
    explicit PreferencesStore(QString filePath);

    struct Entry
    {
        Type type = Type::String;
        // For protected keys the plain text; undefined while `sealed` cannot be opened.
        QJsonValue value = QJsonValue(QJsonValue::Undefined);
        // For protected keys: the sealed Base64 text written to the file (empty: memory only).
        QString sealed;
        // The member's text in the file, made when it is first written.
        QByteArray fileText;

        bool isReadable() const { return !value.isUndefined(); }
    };

    void load();
    void loadEntries(const QJsonObject &root, const QHash<QString, QByteArray> &entryTexts);
    bool save();
    void put(const QString &key, Type type, const QJsonValue &value);
    bool sealEntry(Entry &entry);
    const Entry *readable(const QString &key, Type type) const;
    void warnUnprotected(const QString &line);

    QString _filePath;
    // Sorted, as the file lists them.
    QMap<QString, Entry> _entries;
    bool _warnedUnprotected = false;
    bool _writeFailureReported = false;
};
