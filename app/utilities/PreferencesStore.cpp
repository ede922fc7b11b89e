#include "utilities/PreferencesStore.h"

#include "platform/Platform.h"
#include "platform/ProtectedData.h"
#include "utilities/AppLog.h"
#include "utilities/DamagedFile.h"
#include "utilities/PreferencesFile.h"
#include "utilities/SecretServiceProtectedData.h"
#include "utilities/StorageWarning.h"
#include "utilities/WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

QString storedTypeName(const QString &key, PreferencesStore::Type type)
{
    return PreferencesStore::isProtectedKey(key) ? protectedTypeName : typeName(type);
}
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

bool PreferencesStore::isProtectedKey(const QString &key)
{
    return key == QLatin1String("token") || key == QLatin1String("userId");
}

void PreferencesStore::reload()
{
    _entries.clear();
    load();
}

void PreferencesStore::load()
{
    const QFileInfo info(_filePath);
    if (!info.exists() && !info.isSymLink())
        return;
    // A pipe or a device would hold the start up, and a file larger than the store ever writes
    // is another program's: both are kept aside like a damaged file.
    const bool special = !info.isFile() && !info.isDir();
    if (special || info.size() > PreferencesFile::maximumBytes) {
        const QString aside = DamagedFile::keepAside(_filePath);
        AppLog::print(QStringLiteral("Preferences file is %1; moved aside to %2")
                          .arg(special ? QStringLiteral("not a plain file")
                                       : QStringLiteral("%1 bytes, more than the program writes").arg(info.size()),
                              aside));
        return;
    }
    QFile file(_filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        StorageWarning::report(
            QStringLiteral("Preferences file %1 cannot be read (%2); starting without the stored settings")
                .arg(_filePath, file.errorString()));
        return;
    }
    std::optional<QJsonObject> root;
    QHash<QString, QByteArray> entryTexts;
    {
        // The raw bytes go as soon as they are parsed: a large file is not held twice for long.
        // Read to the size seen; a file that grew meanwhile is not taken.
        const QByteArray contents = file.read(info.size());
        const bool whole = file.atEnd();
        file.close();
        if (whole)
            root = PreferencesFile::read(contents);
        if (root)
            entryTexts = PreferencesFile::entryTexts(contents);
    }
    if (!root) {
        // Another program's file, or a damaged one: kept for inspection, and the store starts empty.
        const QString aside = DamagedFile::keepAside(_filePath);
        AppLog::print(QStringLiteral("Preferences file did not parse; moved aside to %1").arg(aside));
        return;
    }
    loadEntries(*root, entryTexts);
}

void PreferencesStore::loadEntries(const QJsonObject &root, const QHash<QString, QByteArray> &entryTexts)
{
    bool reprotect = false;
    bool unopened = false;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QJsonObject item = it.value().toObject();
        const QString type = item.value(QLatin1String("type")).toString();
        const QJsonValue value = item.value(QLatin1String("value"));
        Entry entry;
        bool changed = false;
        if (type == protectedTypeName) {
            // Kept as it is while it cannot be opened, so that it is there once the keyring is.
            entry.sealed = value.toString();
            const QByteArray sealed = QByteArray::fromBase64(entry.sealed.toLatin1());
            ProtectedData *protection = protectedData();
            if (const std::optional<QByteArray> plain = protection ? protection->unprotect(sealed) : std::nullopt) {
                entry.value = QString::fromUtf8(*plain);
            } else {
                unopened = true;
                AppLog::diagnostic(
                    QStringLiteral("Preference \"%1\" cannot be unprotected; it reads as missing").arg(it.key()));
            }
        } else {
            entry.type = *typeFromName(type);
            entry.value = entry.type == Type::Int ? QJsonValue(value.toInteger()) : value;
            // A secret found in the clear (written before protection existed) is sealed at once.
            changed = isProtectedKey(it.key());
            if (changed && sealEntry(entry))
                reprotect = true;
        }
        // Written back as it stood, unless it changed on the way in.
        if (!changed)
            entry.fileText = entryTexts.value(it.key());
        _entries.insert(it.key(), entry);
    }
    if (unopened) {
        ProtectedData *protection = protectedData();
        if (protection && protection->status() != ProtectedData::Status::Available)
            warnUnprotected(QStringLiteral("The saved sign-in cannot be read: no protected storage is open"));
    }
    if (reprotect)
        save();
}

void PreferencesStore::warnUnprotected(const QString &line)
{
    if (_warnedUnprotected)
        return;
    _warnedUnprotected = true;
    ProtectedData *protection = protectedData();
    const bool locked = protection && protection->status() == ProtectedData::Status::Locked;
    StorageWarning::report(
        line, locked ? StorageWarning::Problem::KeyringLocked : StorageWarning::Problem::KeyringUnavailable);
}

bool PreferencesStore::sealEntry(Entry &entry)
{
    ProtectedData *protection = protectedData();
    if (protection && protection->isAvailable()) {
        if (const auto sealed = protection->protect(entry.value.toString().toUtf8())) {
            entry.sealed = QString::fromLatin1(sealed->toBase64());
            return true;
        }
    }
    entry.sealed.clear();
    warnUnprotected(QStringLiteral("No protected storage is available: the sign-in is kept for this session only"));
    return false;
}

bool PreferencesStore::save()
{
    QList<QByteArray> members;
    members.reserve(_entries.size());
    qint64 size = 0;
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        const bool isProtected = isProtectedKey(it.key());
        if (isProtected && it->sealed.isEmpty())
            continue; // memory only
        if (it->fileText.isEmpty()) {
            it->fileText = PreferencesFile::entryText(
                it.key(), storedTypeName(it.key(), it->type), isProtected ? QJsonValue(it->sealed) : it->value);
        }
        members.append(it->fileText);
        size += it->fileText.size();
    }

    QString failure;
    if (size > PreferencesFile::maximumBytes) {
        failure = QStringLiteral("%1 bytes would be more than the program writes").arg(size);
    } else {
        QDir().mkpath(QFileInfo(_filePath).absolutePath());
        failure = WholeFileWrite::replace(
            _filePath, PreferencesFile::fileText(members), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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

void PreferencesStore::put(const QString &key, Type type, const QJsonValue &value)
{
    Entry entry;
    entry.type = type;
    entry.value = value;
    if (isProtectedKey(key))
        sealEntry(entry);
    _entries.insert(key, entry);
    save();
    emit valueChanged(key);
}

const PreferencesStore::Entry *PreferencesStore::readable(const QString &key, Type type) const
{
    const auto it = _entries.constFind(key);
    if (it == _entries.cend() || it->type != type || !it->isReadable())
        return nullptr;
    return &*it;
}

std::optional<QString> PreferencesStore::getString(const QString &key) const
{
    const Entry *entry = readable(key, Type::String);
    return entry ? std::optional<QString>(entry->value.toString()) : std::nullopt;
}

std::optional<bool> PreferencesStore::getBool(const QString &key) const
{
    const Entry *entry = readable(key, Type::Bool);
    return entry ? std::optional<bool>(entry->value.toBool()) : std::nullopt;
}

std::optional<int> PreferencesStore::getInt(const QString &key) const
{
    const Entry *entry = readable(key, Type::Int);
    return entry ? std::optional<int>(int(entry->value.toInteger())) : std::nullopt;
}

std::optional<double> PreferencesStore::getDouble(const QString &key) const
{
    const Entry *entry = readable(key, Type::Double);
    return entry ? std::optional<double>(entry->value.toDouble()) : std::nullopt;
}

bool PreferencesStore::contains(const QString &key) const
{
    const auto it = _entries.constFind(key);
    return it != _entries.cend() && it->isReadable();
}

void PreferencesStore::setString(const QString &key, const QString &value)
{
    put(key, Type::String, value);
}

void PreferencesStore::setBool(const QString &key, bool value)
{
    put(key, Type::Bool, value);
}

void PreferencesStore::setInt(const QString &key, int value)
{
    put(key, Type::Int, qint64(value));
}

void PreferencesStore::setDouble(const QString &key, double value)
{
    put(key, Type::Double, value);
}

bool PreferencesStore::remove(const QString &key)
{
    if (_entries.remove(key) == 0)
        return true;
    const bool saved = save();
    emit valueChanged(key);
    return saved;
}
