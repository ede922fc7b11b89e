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

bool SecretServiceProtectedData::isAvailable()
{
    if (!_resolved) {
        _resolved = true;
        if (!resolveKey())
            _key.clear();
    }
    return !_key.isEmpty();
}

bool SecretServiceProtectedData::resolveKey()
{
    if (sodium_init() < 0 || !secretServiceRunning())
        return false;

    GError *error = nullptr;
    gchar *stored = secret_password_lookup_sync(keySchema(), nullptr, &error, "purpose", keyPurpose, nullptr);
    if (error) {
        AppLog::diagnostic(QStringLiteral("Secret Service lookup failed: %1").arg(QString::fromUtf8(error->message)));
        g_error_free(error);
        return false;
    }
    if (stored) {
        _key = QByteArray::fromBase64(QByteArray(stored));
        secret_password_free(stored);
        if (_key.size() == crypto_secretbox_KEYBYTES)
            return true;
        AppLog::diagnostic(QStringLiteral("Secret Service holds a damaged preferences key; making a new one"));
    }

    _key.resize(crypto_secretbox_KEYBYTES);
    randombytes_buf(_key.data(), size_t(_key.size()));
    const QByteArray encoded = _key.toBase64();
    const gboolean saved = secret_password_store_sync(keySchema(), SECRET_COLLECTION_DEFAULT, "Veloran preferences key",
        encoded.constData(), nullptr, &error, "purpose", keyPurpose, nullptr);
    if (!saved || error) {
        if (error) {
            AppLog::diagnostic(
                QStringLiteral("Secret Service store failed: %1").arg(QString::fromUtf8(error->message)));
            g_error_free(error);
        }
        return false;
    }
    return true;
}

std::optional<QByteArray> SecretServiceProtectedData::protect(const QByteArray &plain)
{
    if (!isAvailable())
        return std::nullopt;
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
        reinterpret_cast<const unsigned char *>(plain.constData()), size_t(plain.size()), nonce,
        reinterpret_cast<const unsigned char *>(_key.constData()));
    return sealed;
}

std::optional<QByteArray> SecretServiceProtectedData::unprotect(const QByteArray &sealed)
{
    if (!isAvailable())
        return std::nullopt;
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (sealed.size() < overhead)
        return std::nullopt;
    QByteArray plain(sealed.size() - overhead, Qt::Uninitialized);
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
            size_t(sealed.size() - crypto_secretbox_NONCEBYTES), nonce,
            reinterpret_cast<const unsigned char *>(_key.constData()))
        != 0)
        return std::nullopt;
    return plain;
}
