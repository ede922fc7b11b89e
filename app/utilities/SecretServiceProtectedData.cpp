// GLib's headers use "signals" as a name, which Qt defines as a keyword: they come first.
#include "utilities/SecretLibrary.h"
#include <sodium.h>

#include "utilities/SecretServiceProtectedData.h"

#include "utilities/AppLog.h"
#include "utilities/UtilitiesTimings.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>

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

struct KeyLookup
{
    ProtectedData::Status status = ProtectedData::Status::Unavailable;
    // Every usable key the keyring holds (more than one where two starts each made one).
    QList<QByteArray> keys;
    bool someLocked = false;
    bool someDamaged = false;
};

// A connection to the running Secret Service for one step; none where no service runs,
// libsecret cannot be loaded, or the keyring is left alone after a call it did not answer. Each
// call to the service has keyringAnswerMs to answer in.
class Connection
{
public:
    explicit Connection(QDeadlineTimer &silence) : _silence(silence)
    {
        if (!silence.hasExpired() || sodium_init() < 0 || !secretServiceRunning())
            return;
        _secret = SecretLibrary::get();
        if (!_secret)
            return;
        _asked.start();
        GError *error = nullptr;
        _service = _secret->serviceGetSync(SECRET_SERVICE_NONE, nullptr, &error);
        if (!_service) {
            failed("connection", error);
            return;
        }
        // The service is one object for the whole program: the time holds for every later call.
        _secret->proxySetDefaultTimeout(
            reinterpret_cast<GDBusProxy *>(_service), UtilitiesTimings::current().keyringAnswerMs);
    }
    ~Connection()
    {
        if (_service)
            _secret->objectUnref(_service);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    explicit operator bool() const { return _service != nullptr; }
    const SecretLibrary &secret() const { return *_secret; }
    SecretService *service() const { return _service; }

    // A call that failed. Where this step has taken the whole time to answer in, the keyring is
    // taken for silent and left alone for a while.
    void failed(const char *what, GError *error) const
    {
        AppLog::diagnostic(QStringLiteral("Secret Service %1 failed: %2")
                               .arg(QLatin1String(what), QString::fromUtf8(error ? error->message : "no answer")));
        if (error)
            _secret->errorFree(error);
        const UtilitiesTimings &timings = UtilitiesTimings::current();
        if (_asked.elapsed() >= timings.keyringAnswerMs) {
            _silence.setRemainingTime(timings.keyringSilenceMs);
            AppLog::diagnostic(QStringLiteral("Secret Service did not answer in time; it is left alone for %1 s")
                                   .arg(timings.keyringSilenceMs / 1000));
        }
    }

private:
    QDeadlineTimer &_silence;
    QElapsedTimer _asked;
    const SecretLibrary *_secret = nullptr;
    SecretService *_service = nullptr;
};

// Finds the keys without unlocking anything: a locked item is reported, not opened.
KeyLookup lookUpKeys(const Connection &connection)
{
    const SecretLibrary &secret = connection.secret();
    GError *error = nullptr;
    GHashTable *attributes = secret.attributesBuild(keySchema(), "purpose", keyPurpose, nullptr);
    GList *items = secret.serviceSearchSync(connection.service(), keySchema(), attributes,
        SecretSearchFlags(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS), nullptr, &error);
    secret.hashTableUnref(attributes);
    if (error) {
        connection.failed("search", error);
        return {};
    }
    KeyLookup found;
    found.status = ProtectedData::Status::Available;
    for (GList *entry = items; entry; entry = entry->next) {
        auto *item = static_cast<SecretItem *>(entry->data);
        if (secret.itemGetLocked(item)) {
            found.someLocked = true;
            continue;
        }
        if (SecretValue *value = secret.itemGetSecret(item)) {
            gsize length = 0;
            const gchar *bytes = secret.valueGet(value, &length);
            const QByteArray key = QByteArray::fromBase64(QByteArray(bytes, qsizetype(length)));
            secret.valueUnref(value);
            if (key.size() == crypto_secretbox_KEYBYTES)
                found.keys.append(key);
            else
                found.someDamaged = true;
        }
    }
    secret.listFreeFull(items, secret.objectUnref);
    if (found.keys.isEmpty() && found.someLocked)
        found.status = ProtectedData::Status::Locked;
    return found;
}

// Where a new key would go: only an unlocked default collection takes one without a prompt.
ProtectedData::Status defaultCollectionStatus(const Connection &connection)
{
    const SecretLibrary &secret = connection.secret();
    GError *error = nullptr;
    SecretCollection *collection = secret.collectionForAliasSync(
        connection.service(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    if (!collection) {
        // No default collection: making one would ask the user for a password.
        connection.failed("default collection", error);
        return ProtectedData::Status::Unavailable;
    }
    const bool locked = secret.collectionGetLocked(collection);
    secret.objectUnref(collection);
    return locked ? ProtectedData::Status::Locked : ProtectedData::Status::Available;
}

// What the keyring holds now. Available: a key is at hand, or none is there and the default
// collection would take a new one.
KeyLookup lookUp(const Connection &connection)
{
    if (!connection)
        return {};
    KeyLookup found = lookUpKeys(connection);
    if (found.status == ProtectedData::Status::Available && found.keys.isEmpty())
        found.status = defaultCollectionStatus(connection);
    return found;
}

// The keys looked up ahead on a worker, for the first opening.
struct AheadLookup
{
    enum class State { None, Running, Answered, Taken };
    std::mutex mutex;
    std::condition_variable answered;
    State state = State::None;
    KeyLookup found;
    QDeadlineTimer silence;
    // The keyring's time to answer in, from the moment the lookup asked it: an opening waits for
    // the answer until then, however late it comes to take it.
    QDeadlineTimer answerBy;
    // An answer is taken only while it is this fresh: the keyring may change.
    QDeadlineTimer fresh;
};

AheadLookup &aheadLookup()
{
    static AheadLookup ahead;
    return ahead;
}

// The keys looked up ahead, for the first opening: waited for until the time to answer in has
// passed since the lookup asked; none where no lookup ahead was started, it was taken or
// discarded, or its answer is stale.
std::optional<KeyLookup> takeAheadLookup(QDeadlineTimer &silence)
{
    AheadLookup &ahead = aheadLookup();
    std::unique_lock lock(ahead.mutex);
    const bool stale = ahead.state == AheadLookup::State::Answered && ahead.fresh.hasExpired();
    if (stale || (ahead.state != AheadLookup::State::Running && ahead.state != AheadLookup::State::Answered)) {
        ahead.state = AheadLookup::State::Taken;
        ahead.found = {};
        return std::nullopt;
    }
    const bool answered
        = ahead.answered.wait_for(lock, std::chrono::milliseconds(qMax<qint64>(0, ahead.answerBy.remainingTime())),
            [&ahead] { return ahead.state == AheadLookup::State::Answered; });
    ahead.state = AheadLookup::State::Taken;
    if (!answered) {
        // As a call that did not answer in time: the keyring is left alone for a while.
        silence.setRemainingTime(UtilitiesTimings::current().keyringSilenceMs);
        AppLog::diagnostic(QStringLiteral("Secret Service did not answer in time; it is left alone for %1 s")
                               .arg(UtilitiesTimings::current().keyringSilenceMs / 1000));
        return KeyLookup{};
    }
    if (!ahead.silence.hasExpired())
        silence = ahead.silence;
    return std::move(ahead.found);
}

// Any of the keys may have sealed it.
std::optional<QByteArray> openWithAnyKey(const QByteArray &sealed, const QList<QByteArray> &keys)
{
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (sealed.size() < overhead)
        return std::nullopt;
    QByteArray plain(sealed.size() - overhead, Qt::Uninitialized);
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    for (const QByteArray &key : keys) {
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()),
                nonce + crypto_secretbox_NONCEBYTES, size_t(sealed.size() - crypto_secretbox_NONCEBYTES), nonce,
                reinterpret_cast<const unsigned char *>(key.constData()))
            == 0)
            return plain;
    }
    return std::nullopt;
}

// A key stored or chosen from now on is not in an answer looked up ahead.
void discardAheadLookup()
{
    AheadLookup &ahead = aheadLookup();
    const std::lock_guard lock(ahead.mutex);
    if (ahead.state != AheadLookup::State::None)
        ahead.state = AheadLookup::State::Taken;
    ahead.found = {};
}

// A new random key, stored in the default collection first; none when it cannot be stored.
std::optional<QByteArray> storeNewKey(const Connection &connection)
{
    const SecretLibrary &secret = connection.secret();
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    const QByteArray encoded = key.toBase64();
    GError *error = nullptr;
    const gboolean saved = secret.passwordStoreSync(keySchema(), SECRET_COLLECTION_DEFAULT, "Veloran preferences key",
        encoded.constData(), nullptr, &error, "purpose", keyPurpose, nullptr);
    if (!saved || error) {
        connection.failed("store", error);
        return std::nullopt;
    }
    return key;
}
} // namespace

ProtectedData::Status SecretServiceProtectedData::status()
{
    return lookUp(Connection(_silence)).status;
}

void SecretServiceProtectedData::lookUpAhead()
{
    AheadLookup &ahead = aheadLookup();
    {
        const std::lock_guard lock(ahead.mutex);
        if (ahead.state != AheadLookup::State::None)
            return;
        ahead.state = AheadLookup::State::Running;
        ahead.answerBy.setRemainingTime(UtilitiesTimings::current().keyringAnswerMs);
    }
    QDeadlineTimer silence;
    KeyLookup found = lookUp(Connection(silence));
    {
        const std::lock_guard lock(ahead.mutex);
        if (ahead.state == AheadLookup::State::Running) {
            ahead.found = std::move(found);
            ahead.silence = silence;
            ahead.fresh.setRemainingTime(UtilitiesTimings::current().keyringAnswerMs);
            ahead.state = AheadLookup::State::Answered;
        }
    }
    ahead.answered.notify_all();
}

bool SecretServiceProtectedData::holdsEveryKey()
{
    const KeyLookup found = lookUp(Connection(_silence));
    return found.status == Status::Available && !found.someLocked;
}

std::optional<QByteArray> SecretServiceProtectedData::protect(const QByteArray &plain)
{
    discardAheadLookup();
    const Connection connection(_silence);
    const KeyLookup found = lookUp(connection);
    if (found.status != Status::Available)
        return std::nullopt;
    QByteArray key;
    if (found.keys.contains(_sealingKey)) {
        key = _sealingKey;
    } else if (!found.keys.isEmpty()) {
        key = found.keys.first();
    } else {
        // The keyring holds no key (none made yet, or its item was deleted): one is made, and the
        // value is sealed with it only once the keyring has taken it.
        if (found.someDamaged)
            AppLog::diagnostic(QStringLiteral("Secret Service holds a damaged preferences key; making a new one"));
        const std::optional<QByteArray> made = storeNewKey(connection);
        if (!made)
            return std::nullopt;
        key = *made;
    }
    _sealingKey = key;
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
    return unprotectEach({sealed}).constFirst();
}

QList<std::optional<QByteArray>> SecretServiceProtectedData::unprotectEach(const QList<QByteArray> &sealed)
{
    QList<std::optional<QByteArray>> plain(sealed.size());
    if (sealed.isEmpty())
        return plain;
    // Opens what the keys open of the values still closed; how many stay closed.
    const auto openWith = [&](const QList<QByteArray> &keys) {
        qsizetype closed = 0;
        for (qsizetype i = 0; i < sealed.size(); ++i) {
            if (!plain.at(i))
                plain[i] = openWithAnyKey(sealed.at(i), keys);
            closed += plain.at(i) ? 0 : 1;
        }
        return closed;
    };
    // Values the answer looked up ahead does not open are tried with the keyring's keys of now.
    if (std::optional<KeyLookup> ahead = takeAheadLookup(_silence)) {
        if (ahead->status != Status::Available || openWith(ahead->keys) == 0)
            return plain;
    }
    const KeyLookup found = lookUp(Connection(_silence));
    if (found.status == Status::Available)
        openWith(found.keys);
    return plain;
}
