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
    const QUrl login(QStringLiteral("https://site.example/login"));
    const QUrl handOver(QStringLiteral("https://site.example/signed-in"));
    const QUrl lure(QStringLiteral("http://lure.example/"));
    NavigationInitiator initiator;
    initiator.loadRequested(start);

    // The window's own load, and a redirect of it, count as the start address's.
    QCOMPARE(initiator.initiatorOf(Kind::Started, true, QUrl(), start), start);
    QCOMPARE(initiator.initiatorOf(Kind::Redirect, true, QUrl(), account), start);
    // A form on the site's page, and the site's redirect of it to the hand-over.
    QCOMPARE(initiator.initiatorOf(Kind::Started, true, account, login), account);
    QCOMPARE(initiator.initiatorOf(Kind::Redirect, true, account, handOver), login);
    // A link on the site's page to a server elsewhere that redirects to the hand-over: from there
    // on the chain is the server elsewhere's.
    QCOMPARE(initiator.initiatorOf(Kind::Started, true, account, lure), account);
    QCOMPARE(initiator.initiatorOf(Kind::Redirect, true, account, handOver), lure);
    // A page elsewhere whose script moves the window on as it loads: the engine calls that a
    // redirect, but it is the page elsewhere that started it; the site's redirect of that is the
    // site's.
    QCOMPARE(initiator.initiatorOf(Kind::Redirect, true, lure, login), lure);
    QCOMPARE(initiator.initiatorOf(Kind::Redirect, true, lure, handOver), login);
    // A link on the page elsewhere.
    QCOMPARE(initiator.initiatorOf(Kind::Started, true, lure, handOver), lure);
    // Navigations inside sub-frames have no initiator that counts.
    QCOMPARE(initiator.initiatorOf(Kind::Started, false, account, handOver), QUrl());
    QCOMPARE(initiator.initiatorOf(Kind::Redirect, false, account, handOver), QUrl());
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
#include "tst_web_sign_in_guards.moc"
