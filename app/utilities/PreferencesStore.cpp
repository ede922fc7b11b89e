#include "utilities/PreferencesStore.h"

#include "platform/Platform.h"
#include "platform/ProtectedData.h"
#include "utilities/AppLog.h"
#include "utilities/DamagedFile.h"
#include "utilities/SecretServiceProtectedData.h"
#include "utilities/StorageWarning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>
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

// Whether the entry is one the store writes: {"type": <a type of the store>, "value": <a value of
// that type>}.
bool isOwnEntry(const QJsonValue &item)
{
    const QJsonValue value = item.toObject().value(QLatin1String("value"));
    const QString type = item.toObject().value(QLatin1String("type")).toString();
    if (type == protectedTypeName)
        return value.isString();
    const std::optional<PreferencesStore::Type> known = typeFromName(type);
    if (!known)
        return false;
    switch (*known) {
    case PreferencesStore::Type::String:
        return value.isString();
    case PreferencesStore::Type::Bool:
        return value.isBool();
    case PreferencesStore::Type::Int:
        return value.isDouble() && std::trunc(value.toDouble()) == value.toDouble();
    case PreferencesStore::Type::Double:
        return value.isDouble();
    }
    return false;
}

// The file's entries when all of it is in the store's own form.
std::optional<QJsonObject> inOwnForm(const QByteArray &contents)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(contents, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    for (const QJsonValue &item : root) {
        if (!isOwnEntry(item))
            return std::nullopt;
    }
    return root;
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
    QFile file(_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        StorageWarning::report(
            QStringLiteral("Preferences file %1 cannot be read (%2); starting without the stored settings")
                .arg(_filePath, file.errorString()));
        return;
    }
    const std::optional<QJsonObject> root = inOwnForm(file.readAll());
    file.close();
    if (!root) {
        // Another program's file, or a damaged one: kept for inspection, and the store starts empty.
        const QString aside = DamagedFile::keepAside(_filePath);
        AppLog::print(QStringLiteral("Preferences file did not parse; moved aside to %1").arg(aside));
        return;
    }

    bool reprotect = false;
    for (auto it = root->begin(); it != root->end(); ++it) {
        const QJsonObject item = it.value().toObject();
        const QString type = item.value(QLatin1String("type")).toString();
        const QJsonValue value = item.value(QLatin1String("value"));
        Entry entry;
        if (type == protectedTypeName) {
            const QByteArray sealed = QByteArray::fromBase64(value.toString().toLatin1());
            ProtectedData *protection = protectedData();
            const std::optional<QByteArray> plain = protection ? protection->unprotect(sealed) : std::nullopt;
            if (!plain) {
                AppLog::diagnostic(
                    QStringLiteral("Preference \"%1\" cannot be unprotected; it reads as missing").arg(it.key()));
                continue;
            }
            entry.type = Type::String;
            entry.value = QString::fromUtf8(*plain);
            entry.sealed = value.toString();
        } else {
            entry.type = *typeFromName(type);
            entry.value = entry.type == Type::Int ? QVariant(value.toInteger()) : value.toVariant();
            // A secret found in the clear (written before protection existed) is sealed at once.
            if (isProtectedKey(it.key()) && sealEntry(it.key(), entry))
                reprotect = true;
        }
        _entries.insert(it.key(), entry);
    }
    if (reprotect)
        save();
}

bool PreferencesStore::sealEntry(const QString &key, Entry &entry)
{
    ProtectedData *protection = protectedData();
    if (protection && protection->isAvailable()) {
        if (const auto sealed = protection->protect(entry.value.toString().toUtf8())) {
            entry.sealed = QString::fromLatin1(sealed->toBase64());
            return true;
        }
    }
    entry.sealed.clear();
    if (!_warnedUnprotected) {
        _warnedUnprotected = true;
        AppLog::print(QStringLiteral("No protected storage is available: the sign-in is kept for this session only"));
    }
    Q_UNUSED(key);
    return false;
}

bool PreferencesStore::save()
{
    QJsonObject root;
    for (auto it = _entries.cbegin(); it != _entries.cend(); ++it) {
        QJsonObject item;
        if (isProtectedKey(it.key())) {
            if (it->sealed.isEmpty())
                continue; // memory only
            item.insert(QLatin1String("type"), protectedTypeName);
            item.insert(QLatin1String("value"), it->sealed);
        } else {
            item.insert(QLatin1String("type"), typeName(it->type));
            item.insert(QLatin1String("value"), QJsonValue::fromVariant(it->value));
        }
        root.insert(it.key(), item);
    }

    QDir().mkpath(QFileInfo(_filePath).absolutePath());
    // QSaveFile writes a new file beside the old one, syncs it to the disk (fdatasync on Linux)
    // and only then renames it over the old one.
    QSaveFile file(_filePath);
    if (file.open(QIODevice::WriteOnly)) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
        if (file.commit())
            return true;
    }
    if (!_writeFailureReported) {
        _writeFailureReported = true;
        StorageWarning::report(
            QStringLiteral("Preferences file %1 cannot be written (%2); changes are kept until the program closes")
                .arg(_filePath, file.errorString()));
    }
    return false;
}

void PreferencesStore::put(const QString &key, Type type, const QVariant &value)
{
    Entry entry;
    entry.type = type;
    entry.value = value;
    if (isProtectedKey(key))
        sealEntry(key, entry);
    _entries.insert(key, entry);
    save();
    emit valueChanged(key);
}

std::optional<QString> PreferencesStore::getString(const QString &key) const
{
    const auto it = _entries.constFind(key);
    if (it == _entries.cend() || it->type != Type::String)
        return std::nullopt;
    return it->value.toString();
}

std::optional<bool> PreferencesStore::getBool(const QString &key) const
{
    const auto it = _entries.constFind(key);
    if (it == _entries.cend() || it->type != Type::Bool)
        return std::nullopt;
    return it->value.toBool();
}

std::optional<int> PreferencesStore::getInt(const QString &key) const
{
    const auto it = _entries.constFind(key);
    if (it == _entries.cend() || it->type != Type::Int)
        return std::nullopt;
    return it->value.toInt();
}

std::optional<double> PreferencesStore::getDouble(const QString &key) const
{
    const auto it = _entries.constFind(key);
    if (it == _entries.cend() || it->type != Type::Double)
        return std::nullopt;
    return it->value.toDouble();
}

bool PreferencesStore::contains(const QString &key) const
{
    return _entries.contains(key);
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
    put(key, Type::Int, qlonglong(value));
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
