#include "platform/Platform.h"
#include "support/TestEnvironment.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SecretServiceProtectedData.h"

#include <QFile>
#include <QtTest>

// The real protection: a key in the session's Secret Service and libsodium's secretbox.
class ProtectedDataTest : public QObject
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
        PreferencesStore::instance()->setString(QStringLiteral("token"), QStringLiteral("real-keyring-token"));
        QFile file(PreferencesStore::defaultFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("real-keyring-token"));
        PreferencesStore::resetForTesting();
        QCOMPARE(
            PreferencesStore::instance()->getString(QStringLiteral("token")), QStringLiteral("real-keyring-token"));
    }

private:
    SecretServiceProtectedData _protection;
};

QTEST_GUILESS_MAIN(ProtectedDataTest)
#include "tst_protected_data.moc"
