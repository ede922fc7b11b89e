/*
 * Checks how the token's expiry is written, read back and judged. expiryTextFor() turns the moment
 * of receipt into text, isExpiredAt() judges such a text against a given moment, and
 * isTokenExpired() does so for the stored preference and the real clock. The first two are tested
 * with a fixed moment; the last goes through the preferences store, which is reset before each
 * test.
 */
#include "network_call/SharedPreferencesUtilities.h"
#include "network_call/UserDetailsCheck.h"
#include "support/TestEnvironment.h"
#include "utilities/PreferencesStore.h"

#include <QRegularExpression>
#include <QtTest>

namespace {
// Local time with a millisecond part, so that rows can lie exactly one millisecond to either side.
const QDateTime now(QDate(2026, 3, 14), QTime(9, 26, 53, 589));
} // namespace

class TestUserDetailsCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }
    void init() { TestEnvironment::resetState(); }

    void expiry_data();
    void expiry();
    void expiryTextIsLocalIsoWithMilliseconds();
    void storedPreferenceDecides();
};

// A token is valid only if its text reads as a date-time strictly later than now: .590 is valid,
// while .589 and .588 are expired. Text that does not read counts as expired, so a damaged value
// leads to a new sign-in rather than a lasting session.
void TestUserDetailsCheck::expiry_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("expired");

    QTest::newRow("absent or empty") << QString() << true;
    QTest::newRow("not a date-time") << QStringLiteral("soon") << true;
    QTest::newRow("invalid month") << QStringLiteral("2026-13-01T00:00:00.000") << true;
    QTest::newRow("equal to now") << QStringLiteral("2026-03-14T09:26:53.589") << true;
    QTest::newRow("a millisecond before") << QStringLiteral("2026-03-14T09:26:53.588") << true;
    QTest::newRow("a millisecond after") << QStringLiteral("2026-03-14T09:26:53.590") << false;
    QTest::newRow("without fraction, after") << QStringLiteral("2026-03-14T09:27:00") << false;
    QTest::newRow("with microseconds, after") << QStringLiteral("2026-03-15T00:00:00.000123") << false;
    QTest::newRow("a year ago") << QStringLiteral("2025-03-14T09:26:53.589") << true;
    QTest::newRow("as written for a token received now") << UserDetailsCheck::expiryTextFor(now) << false;
}

void TestUserDetailsCheck::expiry()
{
    QFETCH(QString, stored);
    QFETCH(bool, expired);
    QCOMPARE(UserDetailsCheck::isExpiredAt(stored, now), expired);
}

void TestUserDetailsCheck::expiryTextIsLocalIsoWithMilliseconds()
{
    const QString text = UserDetailsCheck::expiryTextFor(now);
    // 2'592'000 s are 30 days of 86'400 s, which gives 2026-04-13T09:26:53.589 where the clocks do
    // not change in between.
    QCOMPARE(text, now.addSecs(2'592'000).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")));
    // Pins the shape apart from the format string above: three fraction digits and no zone suffix.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"))
                .match(text)
                .hasMatch());
    // A moment given in another zone is written as the local time.
    QCOMPARE(UserDetailsCheck::expiryTextFor(now.toUTC()), text);
}

void TestUserDetailsCheck::storedPreferenceDecides()
{
    // Relies on the reset in init(): nothing is stored yet, and that counts as expired.
    QVERIFY(UserDetailsCheck::isTokenExpired());

    SharedPreferencesUtilities preferences;
    preferences.saveDataInPreference(UserDetailsCheck::expiryTextFor(QDateTime::currentDateTime()));
    QVERIFY(!UserDetailsCheck::isTokenExpired());

    preferences.saveDataInPreference(
        QDateTime::currentDateTime().addSecs(-1).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")));
    QVERIFY(UserDetailsCheck::isTokenExpired());

    // The value survives a fresh load of the store.
    preferences.saveDataInPreference(UserDetailsCheck::expiryTextFor(QDateTime::currentDateTime()));
    // If the reload lost the value, it would count as absent and therefore expired, and the next
    // check would fail.
    PreferencesStore::instance()->reload();
    QVERIFY(!UserDetailsCheck::isTokenExpired());
}

QTEST_GUILESS_MAIN(TestUserDetailsCheck)
#include "tst_user_details_check.moc"
