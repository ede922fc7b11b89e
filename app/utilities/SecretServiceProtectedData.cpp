// GLib's headers use "signals" as a name, which Qt defines as a keyword: they come first.
#include <libsecret/secret.h>
#include <sodium.h>

#include "utilities/SecretServiceProtectedData.h"

#include "utilities/AppLog.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace {
const SecretSchema *keySchema()
{
    static const SecretSchema schema = {"org.veloran.PreferencesKey", SECRET_SCHEMA_NONE,
        {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}}, 0, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

constexpr const char *keyPurpose = "preferences";

// Asking for a service that is not running would start it through bus activation and may wait
// for a prompt nobody answers; only a running Secret Service counts.
bool secretServiceRunning()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}
} // namespace

ProtectedData::Status SecretServiceProtectedData::status()
{
    if (!_status) {
        _status = resolveKeys();
        if (*_status != Status::Available)
            _keys.clear();
    }
    return *_status;
}

bool SecretServiceProtectedData::holdsEveryKey()
{
    return status() == Status::Available && !_someKeyLocked;
}

namespace {
struct KeyLookup
{
    ProtectedData::Status status = ProtectedData::Status::Unavailable;
    // Every usable key the keyring holds (more than one where two starts each made one).
    QList<QByteArray> keys;
    bool someLocked = false;
    bool someDamaged = false;
};

void logFailure(const char *what, GError *error)
{
    AppLog::diagnostic(QStringLiteral("Secret Service %1 failed: %2")
                           .arg(QLatin1String(what), QString::fromUtf8(error ? error->message : "no answer")));
    if (error)
        g_error_free(error);
}

// Finds the keys without unlocking anything: a locked item is reported, not opened.
KeyLookup lookUpKeys(SecretService *service)
{
    GError *error = nullptr;
    GHashTable *attributes = secret_attributes_build(keySchema(), "purpose", keyPurpose, nullptr);
    GList *items = secret_service_search_sync(service, keySchema(), attributes,
        SecretSearchFlags(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS), nullptr, &error);
    g_hash_table_unref(attributes);
    if (error) {
        logFailure("search", error);
        return {};
    }
    KeyLookup found;
    found.status = ProtectedData::Status::Available;
    for (GList *entry = items; entry; entry = entry->next) {
        auto *item = static_cast<SecretItem *>(entry->data);
        if (secret_item_get_locked(item)) {
            found.someLocked = true;
            continue;
        }
        if (SecretValue *value = secret_item_get_secret(item)) {
            gsize length = 0;
            const gchar *bytes = secret_value_get(value, &length);
            const QByteArray key = QByteArray::fromBase64(QByteArray(bytes, qsizetype(length)));
            secret_value_unref(value);
            if (key.size() == crypto_secretbox_KEYBYTES)
                found.keys.append(key);
            else
                found.someDamaged = true;
        }
    }
    g_list_free_full(items, g_object_unref);
    if (found.keys.isEmpty() && found.someLocked)
        found.status = ProtectedData::Status::Locked;
    return found;
}

// Where a new key would go: only an unlocked default collection takes one without a prompt.
ProtectedData::Status defaultCollectionStatus(SecretService *service)
{
    GError *error = nullptr;
    SecretCollection *collection
        = secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    if (!collection) {
        // No default collection: making one would ask the user for a password.
        logFailure("default collection", error);
        return ProtectedData::Status::Unavailable;
    }
    const bool locked = secret_collection_get_locked(collection);
    g_object_unref(collection);
    return locked ? ProtectedData::Status::Locked : ProtectedData::Status::Available;
}
} // namespace

ProtectedData::Status SecretServiceProtectedData::resolveKeys()
{
    if (sodium_init() < 0 || !secretServiceRunning())
        return Status::Unavailable;

    GError *error = nullptr;
    SecretService *service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!service) {
        logFailure("connection", error);
        return Status::Unavailable;
    }
    const KeyLookup found = lookUpKeys(service);
    _someKeyLocked = found.someLocked;
    if (!found.keys.isEmpty()) {
        _keys = found.keys;
        g_object_unref(service);
        return Status::Available;
    }
    if (found.status != Status::Available) {
        g_object_unref(service);
        return found.status;
    }
    if (found.someDamaged)
        AppLog::diagnostic(QStringLiteral("Secret Service holds a damaged preferences key; making a new one"));
    const Status target = defaultCollectionStatus(service);
    g_object_unref(service);
    if (target != Status::Available)
        return target;

    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    const QByteArray encoded = key.toBase64();
    const gboolean saved = secret_password_store_sync(keySchema(), SECRET_COLLECTION_DEFAULT, "Veloran preferences key",
        encoded.constData(), nullptr, &error, "purpose", keyPurpose, nullptr);
    if (!saved || error) {
        logFailure("store", error);
        return Status::Unavailable;
    }
    _keys = {key};
    return Status::Available;
}

std::optional<QByteArray> SecretServiceProtectedData::protect(const QByteArray &plain)
{
    if (status() != Status::Available)
        return std::nullopt;
    const QByteArray &key = _keys.first();
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
        reinterpret_cast<const unsigned char *>(plain.constData()), size_t(plain.size()), nonce,
        reinterpret_cast<const unsigned char *>(key.constData()));
    return sealed;
}

std::optional<QByteArray> SecretServiceProtectedData::unprotect(const QByteArray &sealed)
{
    if (status() != Status::Available)
        return std::nullopt;
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (sealed.size() < overhead)
        return std::nullopt;
    QByteArray plain(sealed.size() - overhead, Qt::Uninitialized);
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    // Any key the keyring holds may have sealed it.
    for (const QByteArray &key : std::as_const(_keys)) {
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()),
                nonce + crypto_secretbox_NONCEBYTES, size_t(sealed.size() - crypto_secretbox_NONCEBYTES), nonce,
                reinterpret_cast<const unsigned char *>(key.constData()))
            == 0)
            return plain;
    }
    return std::nullopt;
}
