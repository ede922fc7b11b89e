#pragma once

#include "utilities/JsonText.h"
#include "utilities/PreferencesFile.h"

#include <QByteArray>
#include <QJsonValue>
#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

// The preferences store: typed values under string keys, kept in one JSON file in the user's
// application-data folder and rewritten whole (atomically) on every change; a change that cannot
// be written lives on in memory for the run. A member of the file that cannot be read is left
// out alone. "token" and "userId" are kept only in protected form; where no protection is
// reachable they live in memory only, and sealed values that cannot be opened now stay in the
// file as they are, while ones that no key can open any more are dropped.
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
        // The member as the file holds it ({"type": …, "value": …}) and its value's text, both
        // stretches of `source`: the file as it was read, which its large members share, or a
        // text of the entry's own. A protected key kept in memory only has no text.
        QByteArray source;
        JsonText::Span text;
        JsonText::Span valueText;
        // A bool, int or double, and a protected key's plain text; undefined for a plain string,
        // which is read from its text when asked for (so that a large one is held once), and
        // while a sealed value cannot be opened.
        QJsonValue value = QJsonValue(QJsonValue::Undefined);
        // The value is kept sealed in the file (or in memory only): it is read from `value`.
        bool sealed = false;

        bool inFile() const { return text.size > 0; }
    };

    void load();
    void loadEntries(const QByteArray &contents, const QList<PreferencesFile::Member> &members);
    // A member as the file holds it, or nothing when it cannot be read (`unopened`: a sealed value
    // that cannot be opened now but may be later).
    std::optional<Entry> readEntry(
        const QByteArray &contents, const PreferencesFile::Member &member, bool *unopened, bool *lost);
    void keepAside(const QString &why);
    bool save();
    void put(const QString &key, Type type, const QJsonValue &value);
    // Gives a protected key's entry its sealed text; false (memory only) when it cannot be sealed.
    bool sealEntry(Entry &entry);
    // Seals the other secrets open in memory again, with the key that sealed the last one: a key
    // that left the keyring while the program ran must not hold any of them at the next start.
    void resealOthers(const QString &sealedKey);
    static void setText(Entry &entry, const QString &type, const QJsonValue &value);
    const Entry *readable(const QString &key, Type type) const;
    void warnUnprotected(const QString &line);
    void warnNotSealed();

    QString _filePath;
    // Sorted, as the file lists them.
    QMap<QString, Entry> _entries;
    bool _warnedUnprotected = false;
    bool _writeFailureReported = false;
};
