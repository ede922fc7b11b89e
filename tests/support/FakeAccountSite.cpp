/*
 * Plays a browser sign-in from start to end: the page's form posts, the post is answered by a
 * redirect carrying the completion query, and the redirect's target shows a closing page. Requests
 * are recorded and routed in handleRequest(). The URLs are built from the address, port and
 * scheme, so they are right only after serveTls(), if used, and listen().
 */
#include "FakeAccountSite.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QUrlQuery>

namespace {
const QByteArray signInPageHead = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Sign in</title></head>
<body>)";

// The typed e-mail and password are never looked at: every post of this form counts as a
// successful sign-in.
const QByteArray signInPageForm = R"(
<form id="signInForm" method="post" action="/veloran/login">
<label>E-mail <input id="email" name="email" type="email"></label>
<label>Password <input id="password" name="password" type="password"></label>
<button id="signInButton" type="submit">Sign in</button>
</form>
</body></html>
)";

const QByteArray signedInPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Signed in</title></head><body><p>You are signed in.</p></body></html>
)";

const QByteArray html = "text/html; charset=utf-8";
} // namespace

FakeAccountSite::FakeAccountSite(QObject *parent) : QAbstractHttpServer(parent)
{
    setCredentials(QStringLiteral("1001"), QStringLiteral("fake-account-token"));
}

void FakeAccountSite::serveTls(const QSslCertificate &certificate, const QSslKey &key)
{
    sslSetup(certificate, key);
    _tls = true;
}

bool FakeAccountSite::listen(const QHostAddress &address, quint16 port)
{
    _address = address;
    // Keeps the port really bound, which matters when 0 was asked for; a result of 0 means that
    // listening failed.
    _port = QAbstractHttpServer::listen(address, port);
    return _port != 0;
}

QString FakeAccountSite::baseUrl() const
{
    return QStringLiteral("%1://%2:%3")
        .arg(_tls ? QStringLiteral("https") : QStringLiteral("http"), _address.toString())
        .arg(_port);
}

QUrl FakeAccountSite::signInPageUrl() const
{
    return QUrl(baseUrl() + QStringLiteral("/veloran?loginPlatform=Windows"));
}

void FakeAccountSite::setCredentials(const QString &userId, const QString &token)
{
    _completion = {{QStringLiteral("userId"), userId}, {QStringLiteral("token"), token}};
}

QUrl FakeAccountSite::completionUrl() const
{
    QUrl url(baseUrl() + QStringLiteral("/veloran/signed-in"));
    QUrlQuery query;
    // QUrlQuery expects encoded items, so each part is encoded first: "a&b" becomes "a%26b" and
    // stays one value instead of starting a new item.
    for (const auto &[key, value] : _completion)
        query.addQueryItem(
            QString::fromUtf8(QUrl::toPercentEncoding(key)), QString::fromUtf8(QUrl::toPercentEncoding(value)));
    url.setQuery(query);
    return url;
}

bool FakeAccountSite::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const bool isPost = request.method() == QHttpServerRequest::Method::Post;
    // Recorded before routing, so requests answered with 404 are listed too. Any method but POST
    // is listed as GET.
    _requests.append({isPost ? QByteArray("POST") : QByteArray("GET"), request.url()});
    // The path leaves out the query, so "/veloran?loginPlatform=Windows" matches the sign-in page.
    const QString path = request.url().path();
    QHttpServerResponder responder = makeResponder(request, socket);
    if (!isPost && path == QLatin1String("/veloran")) {
        QByteArray page = signInPageHead;
        if (_leadsTo.isValid())
            page += "<script>window.addEventListener('load', () => { location.href = '" + _leadsTo.toEncoded()
                + "'; });</script>\n";
        responder.write(page + signInPageForm, html);
    } else if (isPost && path == QLatin1String("/veloran/login")) {
        // On a 302 a browser goes on with a GET, which is what the branch for the signed-in page
        // accepts.
        responder.write({{"Location", completionUrl().toEncoded()}}, QHttpServerResponder::StatusCode::Found);
    } else if (!isPost && path == QLatin1String("/veloran/signed-in")) {
        responder.write(signedInPage, html);
    } else {
        responder.write(QHttpServerResponder::StatusCode::NotFound);
    }
    return true;
}

// The base class requires it, but handleRequest() always returns true, so nothing is left to do
// here.
void FakeAccountSite::missingHandler(const QHttpServerRequest &, QTcpSocket *) { }
