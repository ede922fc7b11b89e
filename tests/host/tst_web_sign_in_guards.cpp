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
    struct Step
    {
        Kind kind;
        bool isMainFrame;
        QUrl shownPage;
        QUrl target;
        QUrl initiator;
        // A load of the main frame of its own, which has a deadline of its own.
        bool startsChain;
    };
    // In order: each step follows the ones above it.
    const QList<Step> steps{
        // The window's own load, and a redirect of it, count as the start address's.
        {Kind::Started, true, QUrl(), start, start, true},
        {Kind::Redirect, true, QUrl(), account, start, false},
        // A form on the site's page, and the site's redirect of it to the hand-over.
        {Kind::Started, true, account, login, account, true},
        {Kind::Redirect, true, account, handOver, login, false},
        // A link on the site's page to a server elsewhere that redirects to the hand-over: from
        // there on the chain is the server elsewhere's.
        {Kind::Started, true, account, lure, account, true},
        {Kind::Redirect, true, account, handOver, lure, false},
        // A page elsewhere whose script moves the window on as it loads: the engine calls that a
        // redirect, but it is the page elsewhere that started it, a load of its own; the site's
        // redirect of that is the site's.
        {Kind::Redirect, true, lure, login, lure, true},
        {Kind::Redirect, true, lure, handOver, login, false},
        // A link on the page elsewhere.
        {Kind::Started, true, lure, handOver, lure, true},
        // Navigations inside sub-frames have no initiator that counts, and no deadline.
        {Kind::Started, false, account, handOver, QUrl(), false},
        {Kind::Redirect, false, account, handOver, QUrl(), false},
    };
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        const NavigationInitiator::Origin origin
            = initiator.originOf(step.kind, step.isMainFrame, step.shownPage, step.target);
        QVERIFY2(origin.initiator == step.initiator && origin.startsChain == step.startsChain,
            qPrintable(
                QStringLiteral("step %1: %2, %3").arg(i).arg(origin.initiator.toString()).arg(origin.startsChain)));
    }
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
