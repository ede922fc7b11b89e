/*
 * Walks one whole sign-in against the fake site over local HTTP: fetch the page, post its form,
 * read the redirect, then open the redirect's target. The credentials are set before the post
 * because its answer has to carry them. Afterwards the site's own request log is checked, and the
 * completion query is replaced to play an answer without a token.
 */
#include "support/FakeAccountSite.h"
#include "support/TestTimeouts.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QtTest>

// The account site's fake hands the session over the way the web sign-in expects: the page's
// button posts the form and the answer redirects to a URL carrying `userId` and `token`.
class TestFakeAccountSite : public QObject
{
    Q_OBJECT

private slots:
    void signInRedirectCarriesTheSession();

private:
    // Blocks until the reply finishes or 10 s pass, then returns the same pointer for the caller
    // to own. A timeout only warns; the status comparison after it fails, since an unanswered
    // reply has no status and reads as 0.
    QNetworkReply *finished(QNetworkReply *reply)
    {
        if (!TestTimeouts::waitFor([reply] { return reply->isFinished(); }, 10'000))
            qWarning("no answer from the fake account site");
        return reply;
    }
};

void TestFakeAccountSite::signInRedirectCarriesTheSession()
{
    FakeAccountSite site;
    QVERIFY(site.listen(QHostAddress(QStringLiteral("127.0.0.104"))));
    // `&`, `=` and `+` are special in a query: with a bare `&` the token would come back cut to
    // `tok:en/+`.
    site.setCredentials(QStringLiteral("10:01"), QStringLiteral("tok:en/+&="));
    QNetworkAccessManager manager;
    // Keeps the 302 itself visible instead of the page it leads to.
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);

    std::unique_ptr<QNetworkReply> page(finished(manager.get(QNetworkRequest(site.signInPageUrl()))));
    QCOMPARE(page->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const QByteArray html = page->readAll();
    QVERIFY(html.contains(R"(id="signInButton")"));
    QVERIFY(html.contains(R"(action="/veloran/login")"));

    QNetworkRequest login(QUrl(site.baseUrl() + QStringLiteral("/veloran/login")));
    login.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    std::unique_ptr<QNetworkReply> redirect(finished(manager.post(login, QByteArrayLiteral("email=&password="))));
    QCOMPARE(redirect->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 302);
    // Resolving against the page's URL lets the Location be relative or absolute.
    const QUrl target = page->url().resolved(redirect->header(QNetworkRequest::LocationHeader).toUrl());
    const QUrlQuery query(target);
    QCOMPARE(query.queryItemValue(QStringLiteral("userId"), QUrl::FullyDecoded), QStringLiteral("10:01"));
    QCOMPARE(query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), QStringLiteral("tok:en/+&="));

    std::unique_ptr<QNetworkReply> done(finished(manager.get(QNetworkRequest(target))));
    QCOMPARE(done->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);

    QCOMPARE(site.requests().size(), 3);
    QCOMPARE(site.requests().first().url.query(), QStringLiteral("loginPlatform=Windows"));

    site.setCompletionQuery({{QStringLiteral("userId"), QStringLiteral("1")}});
    QVERIFY(!QUrlQuery(site.completionUrl()).hasQueryItem(QStringLiteral("token")));
}

QTEST_GUILESS_MAIN(TestFakeAccountSite)
#include "tst_fake_account_site.moc"
