#pragma once

#include "utilities/JsonText.h"
#include "utilities/PreferenceKeys.h"
#include "utilities/PreferencesFile.h"

#include <QByteArray>
#include <QJsonValue>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

// The preferences store: typed values under string keys, kept in one JSON file in the user's
// application-data folder and rewritten whole (atomically) on every change; a change that cannot
// be written lives on in memory for the run. Values are read and written through the keys of
// PreferenceKeys, each of its type and within its bound. A member of the file that cannot be
// read, or is past its key's bound, is left out alone, and so are bytes after the file's end.
// "token" and "userId" are kept only in protected form; where no protection is reachable they
// live in memory only, and sealed values that cannot be opened now stay in the file as they
// are, while ones that no key can open any more are dropped.
class PreferencesStore : public QObject
{
    Q_OBJECT

public:
    using Type = PreferenceKeys::Type;

    // The one store of the process, loaded at first use.
    static PreferencesStore *instance();

    // The shared handle `appPreferences`: null until some caller holds the store through it.
    static PreferencesStore *appPreferences();
    static PreferencesStore *holdAppPreferences();

    // The file the store uses: shared_preferences.json in the application-data folder.
    static QString defaultFilePath();

    std::optional<QString> getString(const PreferenceKeys::TextKey &key) const;
    std::optional<bool> getBool(const PreferenceKeys::BoolKey &key) const;
    std::optional<int> getInt(const PreferenceKeys::IntKey &key) const;
    std::optional<double> getDouble(const PreferenceKeys::DoubleKey &key) const;
    bool contains(const PreferenceKeys::Key &key) const;

    // A value past its key's bound is not kept: the key is removed instead, and that is said once
    // in the run.
    void setString(const PreferenceKeys::TextKey &key, const QString &value);
    void setBool(const PreferenceKeys::BoolKey &key, bool value);
    void setInt(const PreferenceKeys::IntKey &key, int value);
    void setDouble(const PreferenceKeys::DoubleKey &key, double value);
    // The key is gone from memory at once; false when the file could not be rewritten.
    bool remove(const PreferenceKeys::Key &key);

    // Reads the file again (tests, and the start of a fresh store).
    void reload();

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

    // What became of one member of the file.
    struct Reading
    {
        enum class Outcome {
            Kept,
            // Not in the store's form, or of another type than its key's.
            Unreadable,
            // Past its key's bound (`why` says how).
            PastBound,
            // Sealed with a key that no longer exists.
            Lost,
        };
        Outcome outcome = Outcome::Unreadable;
        Entry entry;
        QString why;
        // Kept sealed as it is: it cannot be opened now but may be later.
        bool unopened = false;
    };

    void load();
    void loadEntries(const QByteArray &contents, const PreferencesFile::Contents &read);
    // The sealed members' values, opened, in the members' order (nothing for the others).
    static QList<std::optional<QByteArray>> openSealed(
        const QByteArray &contents, const QList<PreferencesFile::Member> &members);
    static bool sealedWithinBound(const PreferenceKeys::Key &key, QByteArrayView valueText);
    Reading readEntry(const QByteArray &contents, const PreferencesFile::Member &member,
        const std::optional<QByteArray> &opened) const;
    // The member's value for its key, or why it is past the key's bound.
    static QString checkValue(const PreferenceKeys::Key &key, QByteArrayView valueText, Entry &entry);
    void keepAside(const QString &why);
    bool save();
    void put(const PreferenceKeys::Key &key, const QJsonValue &value);
    // Gives a protected key's entry its sealed text; false (memory only) when it cannot be sealed.
    bool sealEntry(Entry &entry);
    // Seals the other secrets open in memory again, with the key that sealed the last one: a key
    // that left the keyring while the program ran must not hold any of them at the next start.
    void resealOthers(const QString &sealedKey);
    static void setText(Entry &entry, const QString &type, const QJsonValue &value);
    const Entry *readable(const PreferenceKeys::Key &key) const;
    void warnUnprotected(const QString &line);
    void warnNotSealed();

    QString _filePath;
    // Sorted, as the file lists them; keys the program does not know (a later version's) are
    // kept as they stand.
    QMap<QString, Entry> _entries;
    bool _warnedUnprotected = false;
    bool _writeFailureReported = false;
    // Keys whose value past the bound was refused; said once in the run.
    QSet<QString> _refused;
};
