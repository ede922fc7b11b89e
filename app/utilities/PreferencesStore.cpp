#include "utilities/PreferencesStore.h"

#include "platform/Platform.h"
#include "platform/ProtectedData.h"
#include "utilities/AppLog.h"
#include "utilities/DamagedFile.h"
#include "utilities/SecretServiceProtectedData.h"
#include "utilities/StorageWarning.h"
#include "utilities/WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <memory>

namespace {
// The protection a test installed, else the desktop's Secret Service.
ProtectedData *protectedData()
{
    if (ProtectedData *installed = Platform::protectedData())
        return installed;
    static SecretServiceProtectedData secretService;
    return &secretService;
}

std::unique_ptr<PreferencesStore> &storeInstance()
{
    static std::unique_ptr<PreferencesStore> store;
    return store;
}
PreferencesStore *heldHandle = nullptr;

QString typeName(PreferencesStore::Type type)
{
    switch (type) {
    case PreferencesStore::Type::String:
        return QStringLiteral("string");
    case PreferencesStore::Type::Bool:
        return QStringLiteral("bool");
    case PreferencesStore::Type::Int:
        return QStringLiteral("int");
    case PreferencesStore::Type::Double:
        return QStringLiteral("double");
    }
    return {};
}

std::optional<PreferencesStore::Type> typeFromName(const QString &name)
{
    if (name == QLatin1String("string"))
        return PreferencesStore::Type::String;
    if (name == QLatin1String("bool"))
        return PreferencesStore::Type::Bool;
    if (name == QLatin1String("int"))
        return PreferencesStore::Type::Int;
    if (name == QLatin1String("double"))
        return PreferencesStore::Type::Double;
    return std::nullopt;
}

const QString protectedTypeName = QStringLiteral("protected");

} // namespace

PreferencesStore::PreferencesStore(QString filePath) : _filePath(std::move(filePath))
{
    load();
}

PreferencesStore *PreferencesStore::instance()
{
    auto &store = storeInstance();
    if (!store)
        store.reset(new PreferencesStore(defaultFilePath()));
    return store.get();
}

PreferencesStore *PreferencesStore::appPreferences()
{
    return heldHandle;
}

PreferencesStore *PreferencesStore::holdAppPreferences()
{
    heldHandle = instance();
    return heldHandle;
}

QString PreferencesStore::defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("shared_preferences.json"));
}

void PreferencesStore::resetForTesting(const QString &filePath)
{
    heldHandle = nullptr;
    storeInstance().reset(new PreferencesStore(filePath.isEmpty() ? defaultFilePath() : filePath));
}

void PreferencesStore::reload()
{
    _entries.clear();
    load();
}

void PreferencesStore::keepAside(const QString &why)
{
    const QString aside = DamagedFile::keepAside(_filePath);
    StorageWarning::report(QStringLiteral("Preferences file %1; moved aside to %2").arg(why, aside),
        StorageWarning::Problem::DataSetAside);
}

void PreferencesStore::load()
{
    const QFileInfo info(_filePath);
    if (!info.exists() && !info.isSymLink())
        return;
    // A folder, a pipe or a device (which would hold the start up) is not a file of the store's,
    // and a file larger than the store ever writes is another program's: all are kept aside like
    // a damaged file.
    if (!info.isFile()) {
        keepAside(info.isDir() ? QStringLiteral("is a folder") : QStringLiteral("is not a plain file"));
        return;
    }
    if (info.size() > PreferencesFile::maximumBytes) {
        keepAside(QStringLiteral("is %1 bytes, more than the program writes").arg(info.size()));
        return;
    }
    QFile file(_filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        StorageWarning::report(
            QStringLiteral("Preferences file %1 cannot be read (%2); starting without the stored settings")
                .arg(_filePath, file.errorString()));
        return;
    }
    // Read to the size seen, into a buffer of that size (QIODevice::read(qint64) would take a
    // third more); a file that grew meanwhile is not taken. The bytes read are all the store
    // holds of the file: its members are read in place.
    QByteArray contents(info.size(), Qt::Uninitialized);
    char beyond = 0;
    const bool whole = file.read(contents.data(), contents.size()) == contents.size() && file.read(&beyond, 1) == 0;
    file.close();
    const std::optional<PreferencesFile::Contents> read = whole ? PreferencesFile::read(contents) : std::nullopt;
    if (!read) {
        // Another program's file, or a damaged one: kept for inspection, and the store starts empty.
        keepAside(QStringLiteral("did not parse"));
        return;
    }
    loadEntries(contents, *read);
}

QString PreferencesStore::checkValue(const PreferenceKeys::Key &key, QByteArrayView valueText, Entry &entry)
{
    switch (key.type) {
    case Type::String: {
        const JsonText::StringShape shape = JsonText::stringShape(valueText);
        return PreferenceKeys::pastBound(key, shape.length, shape.holdsNul);
    }
    case Type::Bool:
        entry.value = JsonText::decodeValue(valueText);
        return {};
    case Type::Int:
    case Type::Double: {
        const QJsonValue number = JsonText::decodeValue(valueText);
        if (const QString why = PreferenceKeys::pastBound(key, number.toDouble()); !why.isEmpty())
            return why;
        entry.value = key.type == Type::Int ? QJsonValue(number.toInteger()) : number;
        return {};
    }
    }
    return {};
}

bool PreferencesStore::sealedWithinBound(const PreferenceKeys::Key &key, QByteArrayView valueText)
{
    // Its sealed form is longer than the text, but not by more than this.
    return JsonText::stringShape(valueText).length <= 8 * key.bound.longest + 1024;
}

QList<std::optional<QByteArray>> PreferencesStore::openSealed(
    const QByteArray &contents, const QList<PreferencesFile::Member> &members)
{
    QList<std::optional<QByteArray>> opened(members.size());
    QList<QByteArray> sealed;
    QList<qsizetype> holders;
    for (qsizetype i = 0; i < members.size(); ++i) {
        const PreferencesFile::Member &member = members.at(i);
        const PreferenceKeys::Key *key = PreferenceKeys::find(member.key);
        const QByteArrayView valueText = member.value.in(contents);
        if (!key || !key->isSealed() || member.type != protectedTypeName
            || !PreferencesFile::isEntry(member.type, valueText) || !sealedWithinBound(*key, valueText))
            continue;
        sealed.append(QByteArray::fromBase64(JsonText::decodeString(valueText).toLatin1()));
        holders.append(i);
    }
    ProtectedData *protection = protectedData();
    if (sealed.isEmpty() || !protection)
        return opened;
    const QList<std::optional<QByteArray>> plain = protection->unprotectEach(sealed);
    for (qsizetype i = 0; i < holders.size() && i < plain.size(); ++i)
        opened[holders.at(i)] = plain.at(i);
    return opened;
}

PreferencesStore::Reading PreferencesStore::readEntry(
    const QByteArray &contents, const PreferencesFile::Member &member, const std::optional<QByteArray> &opened) const
{
    Reading reading;
    const QByteArrayView valueText = member.value.in(contents);
    const PreferenceKeys::Key *key = PreferenceKeys::find(member.key);
    // A key of the program's holds a value of its type; a sealed one may still stand in the clear
    // (written before protection existed).
    const bool sealedType = member.type == protectedTypeName;
    if (key
        && (key->isSealed() ? !sealedType && member.type != typeName(Type::String)
                            : member.type != typeName(key->type)))
        return reading;
    if (!PreferencesFile::isEntry(member.type, valueText))
        return reading;
    Entry &entry = reading.entry;
    // A small member takes a copy of its own, so that the file's bytes go once no large one
    // needs them any more.
    constexpr qsizetype ownCopyBytes = 64 * 1024;
    if (member.text.size <= ownCopyBytes) {
        entry.source = member.text.in(contents).toByteArray();
        entry.text = {0, member.text.size};
        entry.valueText = {member.value.at - member.text.at, member.value.size};
    } else {
        entry.source = contents;
        entry.text = member.text;
        entry.valueText = member.value;
    }
    // A key the program does not know is kept as it stands, for the version that wrote it.
    if (!key) {
        entry.type = typeFromName(member.type).value_or(Type::String);
        reading.outcome = Reading::Outcome::Kept;
        return reading;
    }
    entry.type = key->type;
    reading.outcome = Reading::Outcome::PastBound;
    if (!sealedType) {
        reading.why = checkValue(*key, valueText, entry);
        if (reading.why.isEmpty())
            reading.outcome = Reading::Outcome::Kept;
        // A secret found in the clear is sealed at once (the caller writes the file again).
        if (reading.outcome == Reading::Outcome::Kept && key->isSealed()) {
            entry.value = JsonText::decodeString(valueText);
            entry.sealed = true;
        }
        return reading;
    }
    entry.sealed = true;
    if (!sealedWithinBound(*key, valueText)) {
        reading.why = PreferenceKeys::pastBound(*key, JsonText::stringShape(valueText).length, false);
        return reading;
    }
    ProtectedData *protection = protectedData();
    if (opened) {
        const QString text = QString::fromUtf8(*opened);
        reading.why = PreferenceKeys::pastBound(*key, text);
        if (reading.why.isEmpty()) {
            entry.value = text;
            reading.outcome = Reading::Outcome::Kept;
        }
        return reading;
    }
    // Open, and holding every key there is: no key will ever open it.
    if (protection && protection->status() == ProtectedData::Status::Available && protection->holdsEveryKey()) {
        reading.outcome = Reading::Outcome::Lost;
        AppLog::diagnostic(
            QStringLiteral("Preference \"%1\" cannot be unprotected with any key; it is dropped").arg(member.key));
        return reading;
    }
    // Kept as it is while it cannot be opened, so that it is there once the keyring is.
    reading.outcome = Reading::Outcome::Kept;
    reading.unopened = true;
    AppLog::diagnostic(
        QStringLiteral("Preference \"%1\" cannot be unprotected now; it reads as missing").arg(member.key));
    return reading;
}

void PreferencesStore::loadEntries(const QByteArray &contents, const PreferencesFile::Contents &read)
{
    // A text that is not quite JSON (a comma or the last brace missing) is written again as the
    // store writes it, whether or not anything was left out.
    bool rewrite = !read.whole;
    bool unopened = false;
    bool lost = false;
    QStringList unreadable;
    QStringList pastBound;
    // The sealed values are opened together: one look at the keyring for all of them.
    const QList<std::optional<QByteArray>> opened = openSealed(contents, read.members);
    for (qsizetype i = 0; i < read.members.size(); ++i) {
        const PreferencesFile::Member &member = read.members.at(i);
        Reading reading = readEntry(contents, member, opened.at(i));
        switch (reading.outcome) {
        case Reading::Outcome::Unreadable:
            unreadable.append(QLatin1Char('"') + member.key + QLatin1Char('"'));
            continue;
        case Reading::Outcome::PastBound:
            pastBound.append(QStringLiteral("Preferences file %1: \"%2\" %3; it is left out")
                                 .arg(_filePath, member.key, reading.why));
            continue;
        case Reading::Outcome::Lost:
            lost = true;
            continue;
        case Reading::Outcome::Kept:
            break;
        }
        unopened = unopened || reading.unopened;
        // A secret found in the clear (written before protection existed) is sealed at once.
        if (reading.entry.sealed && member.type != protectedTypeName) {
            if (sealEntry(reading.entry))
                rewrite = true;
            else
                warnUnprotected(
                    QStringLiteral("No protected storage is available: the sign-in is kept for this session only"));
        }
        _entries.insert(member.key, reading.entry);
    }
    for (const PreferencesFile::Contents::LeftOut &leftOut : read.leftOut) {
        unreadable.append(leftOut.key.isEmpty() ? QStringLiteral("the text at byte %1").arg(leftOut.at)
                                                : QLatin1Char('"') + leftOut.key + QLatin1Char('"'));
    }
    if (_entries.isEmpty() && !lost && pastBound.isEmpty() && (!unreadable.isEmpty() || read.trailing.size > 0)) {
        // Not one member in the store's form: not the store's file at all.
        keepAside(QStringLiteral("holds nothing in the store's form"));
        return;
    }
    if (!unreadable.isEmpty()) {
        rewrite = true;
        AppLog::print(QStringLiteral("Preferences file %1: %2 cannot be read and %3 left out")
                          .arg(_filePath, unreadable.join(QStringLiteral(", ")),
                              unreadable.size() == 1 ? QStringLiteral("is") : QStringLiteral("are")));
    }
    for (const QString &line : std::as_const(pastBound)) {
        rewrite = true;
        AppLog::print(line);
    }
    if (read.trailing.size > 0) {
        rewrite = true;
        AppLog::print(QStringLiteral("Preferences file %1: the %2 bytes after its end are left out")
                          .arg(_filePath)
                          .arg(read.trailing.size));
    }
    if (lost) {
        rewrite = true;
        StorageWarning::report(
            QStringLiteral("The saved sign-in was sealed with a key the keyring no longer holds; it is dropped"),
            StorageWarning::Problem::SignInUnreadable);
    }
    if (unopened)
        warnUnprotected(QStringLiteral("The saved sign-in cannot be read: no protected storage is open"));
    if (rewrite)
        save();
}

void PreferencesStore::warnUnprotected(const QString &line)
{
    if (_warnedUnprotected)
        return;
    _warnedUnprotected = true;
    ProtectedData *protection = protectedData();
    // Open, but with a key locked away: what that key sealed waits for it to be unlocked.
    const bool locked = protection
        && (protection->status() == ProtectedData::Status::Locked
            || (protection->status() == ProtectedData::Status::Available && !protection->holdsEveryKey()));
    StorageWarning::report(
        line, locked ? StorageWarning::Problem::KeyringLocked : StorageWarning::Problem::KeyringUnavailable);
}

void PreferencesStore::setText(Entry &entry, const QString &type, const QJsonValue &value)
{
    PreferencesFile::EntryText text = PreferencesFile::entryText(type, value);
    entry.source = std::move(text.text);
    entry.text = {0, entry.source.size()};
    entry.valueText = text.value;
}

bool PreferencesStore::sealEntry(Entry &entry)
{
    ProtectedData *protection = protectedData();
    if (protection && protection->isAvailable()) {
        if (const auto sealed = protection->protect(entry.value.toString().toUtf8())) {
            setText(entry, protectedTypeName, QString::fromLatin1(sealed->toBase64()));
            return true;
        }
    }
    entry.source.clear();
    entry.text = entry.valueText = {};
    return false;
}

void PreferencesStore::resealOthers(const QString &sealedKey)
{
    ProtectedData *protection = protectedData();
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        // One that cannot be opened now stays as the file holds it, and so does one that cannot
        // be sealed again.
        if (it.key() == sealedKey || !it->sealed || it->value.isUndefined())
            continue;
        if (const auto sealed = protection->protect(it->value.toString().toUtf8()))
            setText(*it, protectedTypeName, QString::fromLatin1(sealed->toBase64()));
    }
}

void PreferencesStore::warnNotSealed()
{
    // Said once a run: where the start already said the keyring was closed, this is what it
    // told.
    if (_warnedUnprotected)
        return;
    _warnedUnprotected = true;
    ProtectedData *protection = protectedData();
    const bool locked = protection && protection->status() == ProtectedData::Status::Locked;
    StorageWarning::report(QStringLiteral("The sign-in cannot be sealed with a key the keyring holds; it is kept "
                                          "until the program closes"),
        locked ? StorageWarning::Problem::NewSignInKeyringLocked : StorageWarning::Problem::NewSignInNotSealed);
}

bool PreferencesStore::save()
{
    PreferencesFile::FileText text;
    for (auto it = _entries.cbegin(); it != _entries.cend(); ++it) {
        if (it->inFile()) // else a secret kept in memory only
            text.append(it.key(), it->text.in(it->source));
    }
    const qint64 size = text.size();
    QString failure;
    if (size > PreferencesFile::maximumBytes) {
        failure = QStringLiteral("%1 bytes would be more than the program writes").arg(size);
    } else {
        QDir().mkpath(QFileInfo(_filePath).absolutePath());
        failure = WholeFileWrite::replace(_filePath, text.pieces(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (failure.isEmpty())
        return true;
    if (!_writeFailureReported) {
        _writeFailureReported = true;
        StorageWarning::report(
            QStringLiteral("Preferences file %1 cannot be written (%2); changes are kept until the program closes")
                .arg(_filePath, failure));
    }
    return false;
}

void PreferencesStore::put(const PreferenceKeys::Key &key, const QJsonValue &value)
{
    const QString why = value.isString() ? PreferenceKeys::pastBound(key, value.toString())
        : value.isDouble()               ? PreferenceKeys::pastBound(key, value.toDouble())
                                         : QString();
    if (!why.isEmpty()) {
        // Not a value of the program's: it would be left out at the next start, and an older
        // value must not stand in for it.
        if (!_refused.contains(key.text())) {
            _refused.insert(key.text());
            AppLog::print(QStringLiteral("Preference \"%1\" not stored: the value %2").arg(key.text(), why));
        }
        remove(key);
        return;
    }
    Entry entry;
    entry.type = key.type;
    if (key.isSealed()) {
        entry.value = value;
        entry.sealed = true;
        if (!sealEntry(entry))
            warnNotSealed();
        else
            resealOthers(key.text());
    } else {
        setText(entry, typeName(key.type), value);
        if (key.type != Type::String)
            entry.value = value;
    }
    _entries.insert(key.text(), entry);
    save();
    emit valueChanged(key.text());
}

const PreferencesStore::Entry *PreferencesStore::readable(const PreferenceKeys::Key &key) const
{
    const auto it = _entries.constFind(key.text());
    if (it == _entries.cend() || it->type != key.type)
        return nullptr;
    // A sealed value that cannot be opened now reads as missing.
    if (it->sealed && it->value.isUndefined())
        return nullptr;
    return &*it;
}

std::optional<QString> PreferencesStore::getString(const PreferenceKeys::TextKey &key) const
{
    const Entry *entry = readable(key);
    if (!entry)
        return std::nullopt;
    if (entry->sealed)
        return entry->value.toString();
    return JsonText::decodeString(entry->valueText.in(entry->source));
}

std::optional<bool> PreferencesStore::getBool(const PreferenceKeys::BoolKey &key) const
{
    const Entry *entry = readable(key);
    return entry ? std::optional<bool>(entry->value.toBool()) : std::nullopt;
}

std::optional<int> PreferencesStore::getInt(const PreferenceKeys::IntKey &key) const
{
    const Entry *entry = readable(key);
    return entry ? std::optional<int>(int(entry->value.toInteger())) : std::nullopt;
}

std::optional<double> PreferencesStore::getDouble(const PreferenceKeys::DoubleKey &key) const
{
    const Entry *entry = readable(key);
    return entry ? std::optional<double>(entry->value.toDouble()) : std::nullopt;
}

bool PreferencesStore::contains(const PreferenceKeys::Key &key) const
{
    return readable(key) != nullptr;
}

void PreferencesStore::setString(const PreferenceKeys::TextKey &key, const QString &value)
{
    put(key, value);
}

void PreferencesStore::setBool(const PreferenceKeys::BoolKey &key, bool value)
{
    put(key, value);
}

void PreferencesStore::setInt(const PreferenceKeys::IntKey &key, int value)
{
    put(key, qint64(value));
}

void PreferencesStore::setDouble(const PreferenceKeys::DoubleKey &key, double value)
{
    put(key, value);
}

bool PreferencesStore::remove(const PreferenceKeys::Key &key)
{
    if (_entries.remove(key.text()) == 0)
        return true;
    const bool saved = save();
    emit valueChanged(key.text());
    return saved;
}
