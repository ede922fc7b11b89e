// The web sign-in window's two guards: which page started each navigation, and which refused
// certificates it accepts.

#include "plugins/webview_window/CertificateTrust.h"
#include "plugins/webview_window/NavigationInitiator.h"
#include "support/CloudTestPki.h"

#include <QDir>
#include <QtTest>

class TestWebSignInGuards : public QObject
{
    Q_OBJECT

private slots:
    void initiators();
    void certificates();
};

void TestWebSignInGuards::initiators()
{
    using Kind = NavigationInitiator::Kind;
    const QUrl start(QStringLiteral("https://site.example/veloran"));
    const QUrl account(QStringLiteral("https://site.example/account"));
    const QUrl lure(QStringLiteral("http://lure.example/"));
    NavigationInitiator initiator;
    initiator.loadRequested(start);

    // The window's own load, and a redirect of it, count as the start address's.
    QCOMPARE(initiator.initiatorOf(Kind::Started, true, QUrl()), start);
    QCOMPARE(initiator.initiatorOf(Kind::Redirect, true, QUrl()), start);
    // A link on the site's page, then a page elsewhere that the site's page led to.
    QCOMPARE(initiator.initiatorOf(Kind::Started, true, account), account);
    QCOMPARE(initiator.initiatorOf(Kind::Started, true, lure), lure);
    // Redirects keep the page that began their chain, whatever they pass through.
    QCOMPARE(initiator.initiatorOf(Kind::Redirect, true, account), lure);
    // Navigations inside sub-frames have no initiator that counts.
    QCOMPARE(initiator.initiatorOf(Kind::Started, false, account), QUrl());
    QCOMPARE(initiator.initiatorOf(Kind::Redirect, false, account), QUrl());
}

void TestWebSignInGuards::certificates()
{
    const QString folder = QDir::home().filePath(QStringLiteral("guards-pki"));
    const std::optional<CloudTestPki> school = CloudTestPki::create(folder + "/school", "127.0.0.61");
    const std::optional<CloudTestPki> other = CloudTestPki::create(folder + "/other", "127.0.0.61");
    QVERIFY(school && other);
    const QList<QSslCertificate> chain{school->serverCertificate};

    QVERIFY(CertificateTrust::verifiesAgainst(chain, {school->authority}, "127.0.0.61"));
    QVERIFY(!CertificateTrust::verifiesAgainst(chain, {school->authority}, "127.0.0.62"));
    QVERIFY(!CertificateTrust::verifiesAgainst(chain, {other->authority}, "127.0.0.61"));
    QVERIFY(!CertificateTrust::verifiesAgainst(chain, {}, "127.0.0.61"));
    QVERIFY(!CertificateTrust::verifiesAgainst({}, {school->authority}, "127.0.0.61"));
    // The check leaves the process's trusted authorities as they were.
    QVERIFY(!QSslConfiguration::defaultConfiguration().caCertificates().contains(school->authority));
}

QTEST_GUILESS_MAIN(TestWebSignInGuards)
#include "tst_WebSignInGuards.moc"
