#include "main/SessionLibraries.h"
#include "platform/Platform.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/AppLog.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SecretServiceProtectedData.h"
#include "utilities/SnackBarMessage.h"
#include "utilities/StorageWarning.h"
#include "utilities/UtilitiesTimings.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <thread>

#include <signal.h>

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

// What a child test of the store runs in: a keyring daemon of its own and a preferences file in a
// folder of its own. At its end the child's output is flushed and the daemon stopped.
class KeyringChild
{
public:
    bool start() { return startKeyring(daemon, _keyringHome); }
    QString preferencesFile() const { return _folder.filePath(QStringLiteral("shared_preferences.json")); }
    // A start of the program: the store reads this child's preferences file anew, sealing with
    // `protection`.
    PreferencesStore *startProgram(ProtectedData &protection) const
    {
        Platform::setProtectedData(&protection);
        PreferencesStore::resetForTesting(preferencesFile());
        return PreferencesStore::instance();
    }
    ~KeyringChild()
    {
        Platform::setProtectedData(nullptr);
        std::fflush(stdout);
        daemon.terminate();
        daemon.waitForFinished();
    }

    QProcess daemon;

private:
    QTemporaryDir _keyringHome;
    QTemporaryDir _folder;
};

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

// The program's items in the keyring, locked or not; none when the service does not answer.
std::optional<QList<QDBusObjectPath>> keyItems()
{
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusInterface service(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QDBusConnection::sessionBus());
    const QDBusMessage found = service.call(QStringLiteral("SearchItems"),
        QVariant::fromValue(QMap<QString, QString>{{QStringLiteral("purpose"), QStringLiteral("preferences")}}));
    if (found.type() != QDBusMessage::ReplyMessage || found.arguments().size() != 2)
        return std::nullopt;
    return qdbus_cast<QList<QDBusObjectPath>>(found.arguments().at(0))
        + qdbus_cast<QList<QDBusObjectPath>>(found.arguments().at(1));
}

// Deletes the program's items from the keyring, as a reset of the desktop's keyring does.
bool deleteKeyItems()
{
    const std::optional<QList<QDBusObjectPath>> items = keyItems();
    if (!items)
        return false;
    for (const QDBusObjectPath &item : *items) {
        QDBusInterface entry(QStringLiteral("org.freedesktop.secrets"), item.path(),
            QStringLiteral("org.freedesktop.Secret.Item"), QDBusConnection::sessionBus());
        if (entry.call(QStringLiteral("Delete")).type() != QDBusMessage::ReplyMessage)
            return false;
    }
    return !items->isEmpty();
}

// The child side of the deleted-key test, inside a session bus of its own: the sign-in is
// saved under the keyring's key, the key's item is deleted, and the next start finds the keyring
// open with a new key. Prints whether the value sealed before opens, whether the protection
// holds every key there is, and what the next start's store holds of the sign-in.
int deletedKey()
{
    KeyringChild child;
    if (!child.start())
        return 3;
    const QString path = child.preferencesFile();

    SecretServiceProtectedData before;
    PreferencesStore *first = child.startProgram(before);
    first->setString(PreferenceKeys::token, QStringLiteral("session-token"));
    first->setString(PreferenceKeys::roomName, QStringLiteral("Room 204"));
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
    std::printf("new sign-in: %s\n",
        qPrintable(child.startProgram(later)->getString(PreferenceKeys::token).value_or(QStringLiteral("missing"))));
    return 0;
}

// Calls a method on an object of the session's Secret Service; false unless it answers.
bool callSecretService(
    const QString &path, const QString &interface, const QString &method, const QVariantList &arguments = {})
{
    QDBusInterface object(QStringLiteral("org.freedesktop.secrets"), path, interface, QDBusConnection::sessionBus());
    return object.callWithArgumentList(QDBus::Block, method, arguments).type() == QDBusMessage::ReplyMessage;
}

// -1 when no Secret Service runs (a call would start one).
int keyItemCount()
{
    if (!QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")))
        return -1;
    const std::optional<QList<QDBusObjectPath>> items = keyItems();
    return items ? int(items->size()) : -1;
}

// The child side of the tests of a keyring that changes while the program runs, inside a
// session bus of its own: the sign-in is saved, the keyring changes, the teacher signs out and
// in again (or the token is renewed alone), and the program is started anew. Prints what the
// store holds in memory, the keys in the keyring, the bar shown, and what the next start reads.
int changeWhileRunning(const QByteArray &change)
{
    KeyringChild child;
    if (!child.start())
        return 3;
    SecretServiceProtectedData protection;
    PreferencesStore *store = child.startProgram(protection);
    store->setString(PreferenceKeys::userId, QStringLiteral("4711"));
    store->setString(PreferenceKeys::token, QStringLiteral("first-token"));
    StorageWarning::windowShown();
    const int barsBefore = SnackBarMessage::instance()->serial();
    AppLog::setPrintSink([](const QString &line) { std::printf("said: %s\n", qPrintable(line)); });

    const QString login = QStringLiteral("/org/freedesktop/secrets/collection/login");
    bool changed = false;
    if (change == "item deleted" || change == "item deleted, token renewed") {
        changed = deleteKeyItems();
    } else if (change == "collection deleted") {
        changed
            = callSecretService(login, QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("Delete"));
    } else if (change == "keyring locked") {
        changed = callSecretService(QStringLiteral("/org/freedesktop/secrets"),
            QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"),
            {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(login)})});
    } else if (change == "service silent") {
        UtilitiesTimings timings;
        timings.keyringAnswerMs = TestTimeouts::scaled(1000);
        timings.keyringSilenceMs = TestTimeouts::scaled(3000);
        UtilitiesTimings::setForTesting(timings);
        changed = ::kill(pid_t(child.daemon.processId()), SIGSTOP) == 0;
    } else if (change == "service gone" || change == "service gone and back") {
        child.daemon.terminate();
        changed = child.daemon.waitForFinished() && TestTimeouts::waitFor([] {
            return !QDBusConnection::sessionBus()
                        .interface()
                        ->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"))
                        .value();
        });
    }
    std::printf("changed: %s\n", changed ? "yes" : "no");

    QElapsedTimer signingIn;
    signingIn.start();
    if (change == "item deleted, token renewed") {
        store->setString(PreferenceKeys::token, QStringLiteral("second-token"));
    } else if (change == "service gone and back") {
        store->setString(PreferenceKeys::token, QStringLiteral("lost-token"));
        std::printf("back: %s\n", child.start() ? "yes" : "no");
        store->setString(PreferenceKeys::token, QStringLiteral("second-token"));
    } else {
        store->remove(PreferenceKeys::userId);
        store->remove(PreferenceKeys::token);
        store->setString(PreferenceKeys::userId, QStringLiteral("4712"));
        store->setString(PreferenceKeys::token, QStringLiteral("second-token"));
    }
    if (change == "service silent") {
        // Asked once: it costs the time to answer in, not that time at every write.
        const qint64 answerMs = UtilitiesTimings::current().keyringAnswerMs;
        std::printf(
            "waited once: %s\n", signingIn.elapsed() >= answerMs && signingIn.elapsed() < 2 * answerMs ? "yes" : "no");
        ::kill(pid_t(child.daemon.processId()), SIGCONT);
        // Answering again, it is left alone a while yet, then asked again.
        std::printf("left alone: %s\n", statusName(protection.status()));
        std::printf("asked again: %s\n",
            TestTimeouts::waitFor([&] { return protection.status() == ProtectedData::Status::Available; }, 10000)
                ? "available"
                : "no");
    }
    std::printf(
        "in memory: %s\n", qPrintable(store->getString(PreferenceKeys::token).value_or(QStringLiteral("missing"))));
    std::printf("keys in the keyring: %d\n", keyItemCount());
    const bool barShown = SnackBarMessage::instance()->serial() != barsBefore;
    std::printf("bar: %s\n", barShown ? qPrintable(SnackBarMessage::instance()->message()) : "none");

    SecretServiceProtectedData next;
    const PreferencesStore *nextStart = child.startProgram(next);
    std::printf("next start: %s, %s\n",
        qPrintable(nextStart->getString(PreferenceKeys::userId).value_or(QStringLiteral("missing"))),
        qPrintable(nextStart->getString(PreferenceKeys::token).value_or(QStringLiteral("missing"))));
    return 0;
}
// The child side of the keys looked up ahead on another thread (there the process's first
// connection where nothing was sealed before). The first opening takes that answer: a value opens
// although its key was deleted since, and so do all the sealed values of the preferences file as
// a start reads it; the next step asks the keyring. A key made after the lookup (the keyring
// changed meanwhile) is not missed.
int lookedUpAhead(const QByteArray &when)
{
    if (when == "file read after key deleted") {
        KeyringChild child;
        if (!child.start())
            return 3;
        SecretServiceProtectedData protection;
        PreferencesStore *first = child.startProgram(protection);
        first->setString(PreferenceKeys::userId, QStringLiteral("4711"));
        first->setString(PreferenceKeys::token, QStringLiteral("ahead-token"));
        std::thread(&SecretServiceProtectedData::lookUpAhead).join();
        std::printf("deleted: %s\n", deleteKeyItems() ? "yes" : "no");
        const auto read = [&] {
            SecretServiceProtectedData start;
            const PreferencesStore *store = child.startProgram(start);
            return QStringLiteral("%1, %2").arg(
                store->getString(PreferenceKeys::userId).value_or(QStringLiteral("missing")),
                store->getString(PreferenceKeys::token).value_or(QStringLiteral("missing")));
        };
        std::printf("read: %s\n", qPrintable(read()));
        std::printf("again: %s\n", qPrintable(read()));
        Platform::setProtectedData(nullptr);
        return 0;
    }
    if (when == "no session bus") {
        std::thread(&SecretServiceProtectedData::lookUpAhead).join();
        SecretServiceProtectedData protection;
        std::printf("%s\n", statusName(protection.status()));
        return 0;
    }
    KeyringChild child;
    if (!child.start())
        return 3;
    SecretServiceProtectedData protection;
    std::optional<QByteArray> sealed;
    if (when == "key deleted after" || when == "service silent")
        sealed = protection.protect("ahead");
    if (when == "service silent") {
        // The first opening waits for the lookup no longer than a call may take, and the keyring
        // is then left alone.
        UtilitiesTimings timings;
        timings.keyringAnswerMs = TestTimeouts::scaled(1000);
        timings.keyringSilenceMs = TestTimeouts::scaled(3000);
        UtilitiesTimings::setForTesting(timings);
        ::kill(pid_t(child.daemon.processId()), SIGSTOP);
        std::thread lookup(&SecretServiceProtectedData::lookUpAhead);
        QElapsedTimer opening;
        opening.start();
        const bool opened = protection.unprotect(*sealed).has_value();
        std::printf("opened: %s\n", opened ? "yes" : "no");
        std::printf("waited at most the time to answer in: %s\n",
            opening.elapsed() < timings.keyringAnswerMs + TestTimeouts::scaled(500) ? "yes" : "no");
        std::printf("left alone: %s\n", statusName(protection.status()));
        ::kill(pid_t(child.daemon.processId()), SIGCONT);
        lookup.join();
        return 0;
    }
    std::thread(&SecretServiceProtectedData::lookUpAhead).join();
    if (when == "key deleted after")
        std::printf("deleted: %s\n", deleteKeyItems() ? "yes" : "no");
    else
        sealed = protection.protect("ahead");
    const auto opened = [&] { return sealed && protection.unprotect(*sealed) == "ahead" ? "yes" : "no"; };
    std::printf("opened: %s\n", opened());
    std::printf("again: %s\n", opened());
    return 0;
}

// The child side of the start's wait for the keys looked up ahead: what waits runs on this
// thread from its event loop once they are there, at once where none are looked up, within the
// time to answer in where the keyring is silent, and not at all once its context is gone.
int waitForKeys(const QByteArray &when)
{
    KeyringChild child;
    if (!child.start())
        return 3;
    UtilitiesTimings timings;
    timings.keyringAnswerMs = TestTimeouts::scaled(1000);
    UtilitiesTimings::setForTesting(timings);
    // Nothing is asked of the keyring before the lookup ahead, as at a start: its first connection
    // is the lookup's.
    SecretServiceProtectedData protection;
    if (when == "keyring silent")
        ::kill(pid_t(child.daemon.processId()), SIGSTOP);
    if (when != "nothing looked up")
        SessionLibraries::loadAhead();
    auto context = std::make_unique<QObject>();
    bool ran = false;
    bool onThisThread = false;
    QElapsedTimer waiting;
    waiting.start();
    SessionLibraries::whenKeysLookedUp(context.get(), [&] {
        ran = true;
        onThisThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    std::printf("at once: %s\n", ran ? "yes" : "no");
    if (when == "context gone")
        context.reset();
    // By the cap and a little more, what waits has run if it ever will.
    const qint64 capMs = timings.keyringAnswerMs + TestTimeouts::scaled(300);
    [[maybe_unused]] const bool settled
        = TestTimeouts::waitFor([&] { return ran || waiting.elapsed() > capMs; }, 3 * timings.keyringAnswerMs);
    std::printf("ran: %s\n", ran ? "yes" : "no");
    if (ran && when != "nothing looked up")
        std::printf("on the main thread: %s\n", onThisThread ? "yes" : "no");
    if (when == "keyring silent") {
        // The lookup itself gives up after that time; the cap stands behind it.
        const qint64 waited = waiting.elapsed();
        std::printf("waited up to the time to answer in: %s\n",
            waited >= timings.keyringAnswerMs / 2 && waited < timings.keyringAnswerMs + TestTimeouts::scaled(500)
                ? "yes"
                : "no");
        // The time to answer in counts from the lookup's question: the first opening after the
        // wait does not wait for it again.
        QElapsedTimer opening;
        opening.start();
        const bool opened = protection.unprotect(QByteArray(64, 's')).has_value();
        std::printf("opened: %s, waited again: %s\n", opened ? "yes" : "no",
            opening.elapsed() >= timings.keyringAnswerMs / 2 ? "yes" : "no");
        ::kill(pid_t(child.daemon.processId()), SIGCONT);
    }
    // The worker ends before the keyring does.
    QThreadPool::globalInstance()->waitForDone();
    return 0;
}

// What one run of this test program as a child printed, and how it ended.
struct ChildRun
{
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
};

// Runs this test program with `arguments` (its child mode), in a session bus of its own unless
// there is to be none at all.
ChildRun runChild(const QStringList &arguments, bool sessionBus = true)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!sessionBus)
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (sessionBus)
        child.start(QStringLiteral("dbus-run-session"),
            QStringList{QStringLiteral("--"), QCoreApplication::applicationFilePath()} + arguments);
    else
        child.start(QCoreApplication::applicationFilePath(), arguments);
    ChildRun run;
    run.finished = child.waitForFinished(TestTimeouts::scaled(30000));
    run.exitCode = child.exitCode();
    run.output = child.readAllStandardOutput();
    return run;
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
        const ChildRun child = runChild({QStringLiteral("--locked-keyring")});
        QVERIFY(child.finished);
        QCOMPARE(child.exitCode, 0);
        QCOMPARE(child.output, QByteArray("before: available\nafter: locked\nopens: no\nquick: yes\n"));
    }

    // The keyring's item is deleted between two starts (a keyring reset after a password change):
    // the next start makes a new key, finds that nothing it holds opens the saved sign-in, and
    // drops it from the file, the other settings kept.
    void deletedKeyDropsTheSavedSignIn()
    {
        const ChildRun child = runChild({QStringLiteral("--deleted-key")});
        QVERIFY(child.finished);
        QCOMPARE(child.exitCode, 0);
        QCOMPARE(child.output,
            QByteArray("deleted: yes\nstatus: available\nopens: no\nevery key: yes\n"
                       "said: The saved sign-in was sealed with a key the keyring no longer holds; it is dropped\n"
                       "token: gone\nin the file: the rest\nnew sign-in: new-token\n"));
    }

    // The keyring changes while the program runs. A sign-in is sealed only with a key the keyring
    // holds then: where its item was deleted, a new key is stored first and the next start opens
    // the sign-in; where none can be stored (the collection deleted, the keyring locked, the
    // service gone), the sign-in is kept for the run and the bar says so.
    void keyringThatChangesWhileRunning_data()
    {
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray notSealed = StorageWarning::newSignInNotSealedMessage;
        const QByteArray said = "said: The sign-in cannot be sealed with a key the keyring holds; it is kept until the "
                                "program closes\n";
        QTest::newRow("item deleted") << QByteArray("item deleted")
                                      << QByteArray("changed: yes\nin memory: second-token\nkeys in the keyring: 1\n"
                                                    "bar: none\nnext start: 4712, second-token\n");
        QTest::newRow("item deleted, token renewed")
            << QByteArray("item deleted, token renewed")
            << QByteArray("changed: yes\nin memory: second-token\nkeys in the keyring: 1\n"
                          "bar: none\nnext start: 4711, second-token\n");
        QTest::newRow("collection deleted")
            << QByteArray("collection deleted")
            << "changed: yes\n" + said + "in memory: second-token\nkeys in the keyring: 0\nbar: " + notSealed
                + "\nnext start: missing, missing\n";
        QTest::newRow("keyring locked") << QByteArray("keyring locked")
                                        << "changed: yes\n" + said
                + "in memory: second-token\nkeys in the keyring: 1\nbar: "
                + QByteArray(StorageWarning::newSignInKeyringLockedMessage) + "\nnext start: missing, missing\n";
        // Started again, it takes the next sign-in.
        QTest::newRow("service gone and back")
            << QByteArray("service gone and back")
            << "changed: yes\n" + said + "back: yes\nin memory: second-token\nkeys in the keyring: 1\nbar: " + notSealed
                + "\nnext start: 4711, second-token\n";
        // It does not answer (hung, or stopped): the sign-in waits for it once.
        QTest::newRow("service silent") << QByteArray("service silent")
                                        << "changed: yes\n" + said
                + "waited once: yes\nleft alone: unavailable\nasked again: available\nin memory: second-token\nkeys in "
                  "the keyring: 1\nbar: "
                + notSealed + "\nnext start: missing, missing\n";
        QTest::newRow("service gone") << QByteArray("service gone")
                                      << "changed: yes\n" + said
                + "in memory: second-token\nkeys in the keyring: -1\nbar: " + notSealed
                + "\nnext start: missing, missing\n";
    }

    void keyringThatChangesWhileRunning()
    {
        QFETCH(QByteArray, change);
        QFETCH(QByteArray, expected);
        const ChildRun child = runChild({QStringLiteral("--change-while-running"), QString::fromLatin1(change)});
        QVERIFY(child.finished);
        QCOMPARE(child.exitCode, 0);
        QCOMPARE(child.output, expected);
    }

    void noSessionBusIsUnavailable()
    {
        const ChildRun child = runChild({QStringLiteral("--status")}, false);
        QVERIFY(child.finished);
        QCOMPARE(child.output, QByteArray("unavailable\n"));
    }

    // The keys looked up ahead on another thread open the first value; without a session bus the
    // lookup finds nothing and waits for nothing.
    void keysLookedUpAhead_data()
    {
        QTest::addColumn<QByteArray>("when");
        QTest::addColumn<bool>("sessionBus");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("its key deleted after the lookup")
            << QByteArray("key deleted after") << true << QByteArray("deleted: yes\nopened: yes\nagain: no\n");
        QTest::newRow("the file's values, their key deleted after the lookup")
            << QByteArray("file read after key deleted") << true
            << QByteArray("deleted: yes\nread: 4711, ahead-token\n"
                          "The saved sign-in was sealed with a key the keyring no longer holds; it is dropped\n"
                          "again: missing, missing\n");
        QTest::newRow("a key made after the lookup")
            << QByteArray("key made after") << true << QByteArray("opened: yes\nagain: yes\n");
        QTest::newRow("service silent") << QByteArray("service silent") << true
                                        << QByteArray("opened: no\nwaited at most the time to answer in: yes\n"
                                                      "left alone: unavailable\n");
        QTest::newRow("no session bus") << QByteArray("no session bus") << false << QByteArray("unavailable\n");
    }

    void keysLookedUpAhead()
    {
        QFETCH(QByteArray, when);
        QFETCH(bool, sessionBus);
        QFETCH(QByteArray, expected);
        const ChildRun child = runChild({QStringLiteral("--looked-up-ahead"), QString::fromLatin1(when)}, sessionBus);
        QVERIFY(child.finished);
        QCOMPARE(child.exitCode, 0);
        QCOMPARE(child.output, expected);
    }

    // A start that looks the keys up ahead makes its root once they are there, from its event
    // loop, instead of blocking the GUI thread for them.
    void startWaitsForTheKeys_data()
    {
        QTest::addColumn<QByteArray>("when");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("nothing looked up") << QByteArray("nothing looked up") << QByteArray("at once: yes\nran: yes\n");
        QTest::newRow("looked up") << QByteArray("looked up")
                                   << QByteArray("at once: no\nran: yes\non the main thread: yes\n");
        QTest::newRow("keyring silent") << QByteArray("keyring silent")
                                        << QByteArray("at once: no\nran: yes\non the main thread: yes\n"
                                                      "waited up to the time to answer in: yes\n"
                                                      "opened: no, waited again: no\n");
        QTest::newRow("context gone") << QByteArray("context gone") << QByteArray("at once: no\nran: no\n");
    }

    void startWaitsForTheKeys()
    {
        QFETCH(QByteArray, when);
        QFETCH(QByteArray, expected);
        const ChildRun child = runChild({QStringLiteral("--wait-for-keys"), QString::fromLatin1(when)});
        QVERIFY(child.finished);
        QCOMPARE(child.exitCode, 0);
        QCOMPARE(child.output, expected);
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
    if (argc == 3 && QByteArray(argv[1]) == "--change-while-running") {
        QCoreApplication::setApplicationName(QStringLiteral("Veloran"));
        return changeWhileRunning(argv[2]);
    }
    if (argc == 3 && QByteArray(argv[1]) == "--looked-up-ahead")
        return lookedUpAhead(argv[2]);
    if (argc == 3 && QByteArray(argv[1]) == "--wait-for-keys")
        return waitForKeys(argv[2]);
    if (argc == 2 && QByteArray(argv[1]) == "--status") {
        SecretServiceProtectedData protection;
        std::printf("%s\n", statusName(protection.status()));
        return 0;
    }
    TestProtectedData test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_protected_data.moc"
