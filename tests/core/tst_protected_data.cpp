#include "platform/Platform.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/AppLog.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SecretServiceProtectedData.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {
const char *statusName(ProtectedData::Status status)
{
    switch (status) {
    case ProtectedData::Status::Available:
        return "available";
    case ProtectedData::Status::Locked:
        return "locked";
    case ProtectedData::Status::Unavailable:
        return "unavailable";
    }
    return "";
}

// A keyring daemon of the child's own, in the session bus the child runs in, unlocked; false
// when it does not come up.
bool startKeyring(QProcess &daemon, const QTemporaryDir &keyringHome)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), keyringHome.path());
    daemon.setProcessEnvironment(environment);
    daemon.start(QStringLiteral("gnome-keyring-daemon"),
        {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets"),
            QStringLiteral("--control-directory=") + keyringHome.filePath(QStringLiteral("control"))});
    if (!daemon.waitForStarted())
        return false;
    daemon.write("test\n");
    daemon.closeWriteChannel();
    QDBusConnection bus = QDBusConnection::sessionBus();
    return TestTimeouts::waitFor(
        [&] { return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value(); }, 10000);
}

// The child side of the locked-keyring test, inside a session bus of its own: a keyring daemon
// of its own holds the key, then its collection is locked. Prints the status seen before and
// after, and whether a value sealed before still opens.
int lockedKeyring()
{
    QTemporaryDir keyringHome;
    QProcess daemon;
    if (!startKeyring(daemon, keyringHome))
        return 3;
    QDBusConnection bus = QDBusConnection::sessionBus();

    SecretServiceProtectedData open;
    std::printf("before: %s\n", statusName(open.status()));
    const std::optional<QByteArray> sealed = open.protect("session-token");

    QDBusInterface service(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), bus);
    service.call(QStringLiteral("Lock"),
        QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath("/org/freedesktop/secrets/collection/login")}));

    // Nobody is there to answer a prompt: the status must come without one.
    QElapsedTimer took;
    took.start();
    SecretServiceProtectedData locked;
    std::printf("after: %s\n", statusName(locked.status()));
    std::printf("opens: %s\n", sealed && locked.unprotect(*sealed) ? "yes" : "no");
    std::printf("quick: %s\n", took.elapsed() < 5000 ? "yes" : "no");
    std::fflush(stdout);
    daemon.terminate();
    daemon.waitForFinished();
    return 0;
}

// Deletes the program's items from the keyring, as a reset of the desktop's keyring does.
bool deleteKeyItems()
{
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusInterface service(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), bus);
    const QDBusMessage found = service.call(QStringLiteral("SearchItems"),
        QVariant::fromValue(QMap<QString, QString>{{QStringLiteral("purpose"), QStringLiteral("preferences")}}));
    if (found.type() != QDBusMessage::ReplyMessage || found.arguments().isEmpty())
        return false;
    const auto items = qdbus_cast<QList<QDBusObjectPath>>(found.arguments().first());
    for (const QDBusObjectPath &item : items) {
        QDBusInterface entry(
            QStringLiteral("org.freedesktop.secrets"), item.path(), QStringLiteral("org.freedesktop.Secret.Item"), bus);
        if (entry.call(QStringLiteral("Delete")).type() != QDBusMessage::ReplyMessage)
            return false;
    }
    return !items.isEmpty();
}

// The child side of the deleted-key test, inside a session bus of its own: the sign-in is
// saved under the keyring's key, the key's item is deleted, and the next start finds the keyring
// open with a new key. Prints whether the value sealed before opens, whether the protection
// holds every key there is, and what the next start's store holds of the sign-in.
int deletedKey()
{
    QTemporaryDir keyringHome;
    QProcess daemon;
    if (!startKeyring(daemon, keyringHome))
        return 3;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shared_preferences.json"));

    SecretServiceProtectedData before;
    Platform::setProtectedData(&before);
    PreferencesStore::resetForTesting(path);
    PreferencesStore::instance()->setString(PreferenceKeys::token, QStringLiteral("session-token"));
    PreferencesStore::instance()->setString(PreferenceKeys::roomName, QStringLiteral("Room 204"));
    const std::optional<QByteArray> sealed = before.protect("session-token");
    std::printf("deleted: %s\n", deleteKeyItems() ? "yes" : "no");

    SecretServiceProtectedData after;
    Platform::setProtectedData(&after);
    AppLog::setPrintSink([](const QString &line) { std::printf("said: %s\n", qPrintable(line)); });
    std::printf("status: %s\n", statusName(after.status()));
    std::printf("opens: %s\n", sealed && after.unprotect(*sealed) ? "yes" : "no");
    std::printf("every key: %s\n", after.holdsEveryKey() ? "yes" : "no");
    PreferencesStore::resetForTesting(path);
    std::printf("token: %s\n", PreferencesStore::instance()->contains(PreferenceKeys::token) ? "kept" : "gone");
    QFile file(path);
    const QByteArray written = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    std::printf("in the file: %s\n",
        written.contains("\"token\"")      ? "token"
            : written.contains("Room 204") ? "the rest"
                                           : "nothing");
    // A value sealed now opens at the next start.
    PreferencesStore::instance()->setString(PreferenceKeys::token, QStringLiteral("new-token"));
    SecretServiceProtectedData later;
    Platform::setProtectedData(&later);
    PreferencesStore::resetForTesting(path);
    std::printf("new sign-in: %s\n",
        qPrintable(PreferencesStore::instance()->getString(PreferenceKeys::token).value_or(QStringLiteral("missing"))));
    Platform::setProtectedData(nullptr);
    std::fflush(stdout);
    daemon.terminate();
    daemon.waitForFinished();
    return 0;
}
} // namespace

// The real protection: a key in the session's Secret Service and libsodium's secretbox.
class TestProtectedData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnvironment::setUpApplication();
        if (!_protection.isAvailable())
            QFAIL("no Secret Service in this session: run the tests through tests/support/run-session");
        Platform::setProtectedData(&_protection);
    }

    void sealsAndOpensAndRejectsTampering()
    {
        const QByteArray plain = "bearer-token-ü-1234567890";
        const std::optional<QByteArray> sealed = _protection.protect(plain);
        QVERIFY(sealed);
        QVERIFY(!sealed->contains(plain));
        QCOMPARE(_protection.unprotect(*sealed), plain);
        QVERIFY(_protection.protect(plain) != sealed); // a fresh nonce every time

        QByteArray tampered = *sealed;
        tampered[tampered.size() - 1] = char(tampered.at(tampered.size() - 1) ^ 1);
        QVERIFY(!_protection.unprotect(tampered));
        QVERIFY(!_protection.unprotect(QByteArray("short")));
    }

    void keyIsStableAcrossInstances()
    {
        const std::optional<QByteArray> sealed = _protection.protect("value");
        SecretServiceProtectedData other;
        QCOMPARE(other.unprotect(*sealed), QByteArray("value"));
    }

    void storeKeepsTokenOnlySealed()
    {
        PreferencesStore::resetForTesting();
        PreferencesStore::instance()->setString(PreferenceKeys::token, QStringLiteral("real-keyring-token"));
        QFile file(PreferencesStore::defaultFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("real-keyring-token"));
        PreferencesStore::resetForTesting();
        QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::token), QStringLiteral("real-keyring-token"));
    }

    // A locked keyring is told apart from a missing one, without a prompt; it is tried in a
    // session bus of its own, so that the keyring every other test uses stays open.
    void lockedKeyringIsReportedWithoutAPrompt()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral("dbus-run-session"),
            {QStringLiteral("--"), QCoreApplication::applicationFilePath(), QStringLiteral("--locked-keyring")});
        QVERIFY(child.waitForFinished(TestTimeouts::scaled(30000)));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(
            child.readAllStandardOutput(), QByteArray("before: available\nafter: locked\nopens: no\nquick: yes\n"));
    }

    // The keyring's item is deleted between two starts (a keyring reset after a password change):
    // the next start makes a new key, finds that nothing it holds opens the saved sign-in, and
    // drops it from the file, the other settings kept.
    void deletedKeyDropsTheSavedSignIn()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral("dbus-run-session"),
            {QStringLiteral("--"), QCoreApplication::applicationFilePath(), QStringLiteral("--deleted-key")});
        QVERIFY(child.waitForFinished(TestTimeouts::scaled(30000)));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardOutput(),
            QByteArray("deleted: yes\nstatus: available\nopens: no\nevery key: yes\n"
                       "said: The saved sign-in was sealed with a key the keyring no longer holds; it is dropped\n"
                       "token: gone\nin the file: the rest\nnew sign-in: new-token\n"));
    }

    void noSessionBusIsUnavailable()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--status")});
        QVERIFY(child.waitForFinished(TestTimeouts::scaled(30000)));
        QCOMPARE(child.readAllStandardOutput(), QByteArray("unavailable\n"));
    }

private:
    SecretServiceProtectedData _protection;
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && QByteArray(argv[1]) == "--locked-keyring")
        return lockedKeyring();
    if (argc == 2 && QByteArray(argv[1]) == "--deleted-key") {
        QCoreApplication::setApplicationName(QStringLiteral("Veloran"));
        return deletedKey();
    }
    if (argc == 2 && QByteArray(argv[1]) == "--status") {
        SecretServiceProtectedData protection;
        std::printf("%s\n", statusName(protection.status()));
        return 0;
    }
    TestProtectedData test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_protected_data.moc"
