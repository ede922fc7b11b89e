// The host's sign-in window in this process, against pages on loopback: a page the window cannot
// show as the site's (no answer, a refused certificate, an HTTP error without a body) closes the
// window and reports the failure, and the web engine's own error pages never show on the screen,
// not even in a part of a page; a page the site answers with an error status and a body of its
// own stays; a site that takes the request and never answers ends the sign-in at the deadline.
// The deadline is for the page's own document: a page shown in time stays however long its
// pictures and scripts take, and one not shown by then (its answer late, held half-way, or kept
// from the screen by a stylesheet that never comes) closes the window.
// Under a window manager the window and the frame it draws lie on the screen.

#include "network_call/NetworkCallTimings.h"
#include "plugins/webview_window/WebViewWindowPlugin.h"
#include "support/CloudTestPki.h"
#include "support/FakeAccountSite.h"
#include "support/HostileHttpPeer.h"
#include "support/ScriptedHttpPeer.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/SnackBarMessage.h"
#include "views/splash_screen/WebSignIn.h"

#include "X11Desktop.h"
#include "common/HostTimings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {
const QHostAddress sitePages(QStringLiteral("127.0.0.121"));
const QHostAddress foreignCertificate(QStringLiteral("127.0.0.122"));
// Nobody listens here.
const QHostAddress silentSite(QStringLiteral("127.0.0.123"));
// A name the site's certificate may be made out to instead of the site's.
const QString otherName = QStringLiteral("127.0.0.124");
// A server of trackers and fonts that the site's pages use, which takes each request and never
// answers it, as a school's filter drops them. Apart from the site, so that the requests it
// holds do not take the connections the web engine opens to the site.
const QHostAddress trackers(QStringLiteral("127.0.0.125"));

// The dark pixels on the light ground of a page: its text. A window not drawn yet is black all
// over, and an empty page has no text.
int textPixels(const QImage &picture)
{
    int dark = 0;
    int light = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) {
            const int grey = qGray(picture.pixel(x, y));
            dark += grey < 128 ? 1 : 0;
            light += grey > 200 ? 1 : 0;
        }
    return light > dark ? dark : 0;
}

QWidget *signInWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->inherits("QWebEngineView"))
            return widget;
    }
    return nullptr;
}

// The window's rectangle on the X server with the frame the window manager states around it;
// none until it states one.
std::optional<QRect> framedOnScreen(const QWidget *window)
{
    xcb_connection_t *connection = X11Desktop::connection();
    const auto id = xcb_window_t(window->winId());
    const QList<quint32> sides
        = X11Desktop::cardinals(connection, id, X11Desktop::atom(connection, "_NET_FRAME_EXTENTS"));
    auto size = X11Desktop::own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    auto origin = X11Desktop::own(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, X11Desktop::root(connection), 0, 0), nullptr));
    if (sides.size() != 4 || !size || !origin)
        return std::nullopt;
    return QRect(origin->dst_x, origin->dst_y, size->width, size->height)
        .marginsAdded(QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3])));
}

ScriptedHttpPeer::Response answer(int status, const QByteArray &body, int delayMs = 0)
{
    ScriptedHttpPeer::Response response;
    response.status = status;
    response.body = body;
    response.contentType = "text/html";
    response.delayMs = delayMs;
    return response;
}

// A request the server takes and does not answer while a test runs.
constexpr int neverMs = 10 * 60 * 1000;

QByteArray trackerUrl(const char *file)
{
    return "http://" + trackers.toString().toLatin1() + "/" + file;
}

// The trackers' server, which answers nothing.
std::unique_ptr<ScriptedHttpPeer> silentTrackers()
{
    auto peer = std::make_unique<ScriptedHttpPeer>(trackers);
    for (const char *file : {"/tracker.png", "/tracker.js", "/tracker.css"})
        peer->route(QString::fromLatin1(file), ScriptedHttpPeer::Response{200, {}, "text/plain", {}, neverMs, false});
    return peer;
}

// The window's deadline in the tests of it: a small page shows well within it on a busy machine
// (a web engine that starts a page's process under load takes seconds to send the request and
// as long again to paint the answer).
int deadlineMs()
{
    return TestTimeouts::scaled(4000);
}

// The rest of a page whose picture never comes and which sends the window on to the path.
QByteArray leadsOn(const char *path)
{
    return "<img src='" + trackerUrl("tracker.png") + "'><script>setTimeout(function () { location.href = '" + path
        + "'; }, 300);</script></body></html>";
}

bool requested(const ScriptedHttpPeer &peer, const QString &path)
{
    return std::any_of(peer.requests().cbegin(), peer.requests().cend(),
        [&](const ScriptedHttpPeer::Request &request) { return request.path == path; });
}
} // namespace

class TestWebSignInWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pageThatCannotBeShownClosesTheWindow_data();
    void pageThatCannotBeShownClosesTheWindow();
    void siteErrorPageWithABodyStays();
    void frameThatFailsShowsNoErrorPage();
    void siteThatNeverAnswersEndsTheSignInAtTheDeadline();
    void pageShownInTimeStaysWhateverItsPartsTake_data();
    void pageShownInTimeStaysWhateverItsPartsTake();
    void hiddenWindowKeepsAPageThatCameWhole();
    void pageNotShownInTimeClosesTheWindow_data();
    void pageNotShownInTimeClosesTheWindow();
    void windowWithItsFrameIsOnTheScreen_data();
    void windowWithItsFrameIsOnTheScreen();

private:
    struct Run
    {
        bool closed = false;
        std::optional<QString> failure;
        // The most text seen in the window while it was open.
        int mostText = 0;
    };
    // Opens the window on the URL (trusting one more authority when a PEM file is given) and
    // watches it until it closes, `enough` holds of what was seen, or `watchMs` pass.
    std::shared_ptr<const Run> watch(const QUrl &url, int watchMs, const QString &authorityFile = QString(),
        const std::function<bool(const Run &)> &enough = {});

    QTemporaryDir _home;
    // The program's one window service, which the web sign-in finds too.
    WebViewWindow *_window = nullptr;
    // The deadline watch() opens the window with; none unless a test sets one.
    int _loadTimeoutMs = 0;
};

void TestWebSignInWindow::initTestCase()
{
    TestEnvironment::setUpApplication();
    auto window = std::make_unique<WebViewWindowPlugin>(QStringLiteral(VELORAN_WEBVIEW_MODULE));
    _window = window.get();
    TestEnvironment::registry().publish<WebViewWindow>(std::move(window));
}

void TestWebSignInWindow::cleanup()
{
    _loadTimeoutMs = 0;
    _window->close();
    TRY_VERIFY(!signInWindow());
}

std::shared_ptr<const TestWebSignInWindow::Run> TestWebSignInWindow::watch(
    const QUrl &url, int watchMs, const QString &authorityFile, const std::function<bool(const Run &)> &enough)
{
    auto run = std::make_shared<Run>();
    WebViewWindow::Handlers handlers;
    handlers.closed = [run] { run->closed = true; };
    handlers.failed = [run](const WebViewWindow::Failure &failure) { run->failure = failure.reason; };
    WebViewWindow::Options options;
    options.size = QSize(640, 400);
    options.profileFolder = _home.filePath(QStringLiteral("profile"));
    options.trustedAuthorityFile = authorityFile;
    options.loadTimeoutMs = _loadTimeoutMs;
    _window->open(url, options, std::move(handlers));

    // The screen as the teacher sees it, every few milliseconds while the window is up.
    (void)TestTimeouts::waitFor(
        [&] {
            if (QWidget *view = signInWindow()) {
                const QImage picture = view->screen()->grabWindow(view->winId()).toImage();
                run->mostText = std::max(run->mostText, textPixels(picture));
            }
            return run->closed || (enough && enough(*run));
        },
        watchMs);
    return run;
}

void TestWebSignInWindow::pageThatCannotBeShownClosesTheWindow_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<int>("status");
    QTest::newRow("500 without a body") << "http" << 500;
    QTest::newRow("502 without a body") << "http" << 502;
    QTest::newRow("503 without a body") << "http" << 503;
    // The window trusts one more authority; the site's certificate is of another one, or is that
    // authority's for a name other than the site's.
    QTest::newRow("certificate of another authority") << "tls" << 0;
    QTest::newRow("certificate for another name") << "tls-name" << 0;
    QTest::newRow("nothing listens") << "none" << 0;
}

void TestWebSignInWindow::pageThatCannotBeShownClosesTheWindow()
{
    QFETCH(QString, peer);
    QFETCH(int, status);
    ScriptedHttpPeer pages(sitePages);
    QTemporaryDir otherAuthority;
    QTemporaryDir trustedAuthority;
    QString authorityFile;
    FakeAccountSite site;
    QUrl url = QUrl(QStringLiteral("http://%1/veloran?loginPlatform=Windows").arg(silentSite.toString()));
    if (peer == QLatin1String("http")) {
        QVERIFY(pages.isListening());
        pages.route(QStringLiteral("/veloran"), answer(status, {}));
        url.setHost(sitePages.toString());
    } else if (peer.startsWith(QLatin1String("tls"))) {
        const std::optional<CloudTestPki> trusted = CloudTestPki::create(trustedAuthority.path(), otherName);
        QVERIFY(trusted);
        authorityFile = QDir(trustedAuthority.path()).filePath(QStringLiteral("ca.pem"));
        const std::optional<CloudTestPki> served = peer == QLatin1String("tls")
            ? CloudTestPki::create(otherAuthority.path(), foreignCertificate.toString())
            : trusted;
        QVERIFY(served);
        site.serveTls(served->serverCertificate, served->serverKey);
        QVERIFY(site.listen(foreignCertificate));
        url = site.signInPageUrl();
    }

    const std::shared_ptr<const Run> run = watch(url, 20000, authorityFile);
    QVERIFY2(run->closed, "the window stays open");
    QVERIFY(run->failure);
    QVERIFY(!run->failure->isEmpty());
    QVERIFY(!signInWindow());
    // Not a word of the engine's error page reached the screen.
    QCOMPARE(run->mostText, 0);
}

void TestWebSignInWindow::siteErrorPageWithABodyStays()
{
    ScriptedHttpPeer pages(sitePages);
    QVERIFY(pages.isListening());
    pages.route(QStringLiteral("/veloran"),
        answer(503, "<html><body style='font-size:40px'>Down for maintenance until noon</body></html>"));
    // Until the page shows (a web engine starting cold on a busy machine takes its time), and then
    // a moment of the product's own time in which the window must stay.
    const std::shared_ptr<const Run> run = watch(QUrl(QStringLiteral("http://%1/veloran").arg(sitePages.toString())),
        20000, QString(), [](const Run &seen) { return seen.mostText > 50; });
    QVERIFY(TestTimeouts::expectQuiet(1000, [&] { return !run->closed; }));
    QVERIFY(!run->closed);
    QVERIFY(!run->failure);
    QVERIFY2(run->mostText > 50, "the site's own page is shown");
}

#if defined(__SANITIZE_ADDRESS__)
// The web engine's own code, built without the sanitizer, frees some objects with a size that
// the sanitizer's check of sized deletes disputes when a page is discarded.
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

// A part of the site's page that cannot be loaded stays empty; the window stays open.
void TestWebSignInWindow::frameThatFailsShowsNoErrorPage()
{
    ScriptedHttpPeer pages(sitePages);
    QVERIFY(pages.isListening());
    pages.route(QStringLiteral("/veloran"),
        answer(200,
            QStringLiteral("<html><body style='margin:0'><iframe src='http://%1/' "
                           "style='border:0;width:100%;height:100%'></iframe></body></html>")
                .arg(silentSite.toString())
                .toUtf8()));
    const std::shared_ptr<const Run> run
        = watch(QUrl(QStringLiteral("http://%1/veloran").arg(sitePages.toString())), 3000);
    QVERIFY2(!run->closed, qPrintable(run->failure.value_or(QStringLiteral("(no failure)"))));
    QVERIFY(!run->failure);
    QCOMPARE(run->mostText, 0);
}

// The account site completes TLS, reads the request and never answers. At the cloud API's
// deadline (shortened here) the window closes and the message bar says so; "WELCOME" then opens
// the window again, and it ends the same way.
void TestWebSignInWindow::siteThatNeverAnswersEndsTheSignInAtTheDeadline()
{
    const std::optional<CloudTestPki> pki = CloudTestPki::ofBuild();
    QVERIFY(pki);
    const QUrl site = WebSignIn::accountSite();
    HostileHttpPeer silent(QHostAddress(site.host()), quint16(site.port()), HostileHttpPeer::Body::Silent,
        HostileHttpPeer::Tls{pki->serverCertificate, pki->serverKey});
    QVERIFY(silent.isListening());
    const NetworkCallTimings product = NetworkCallTimings::current();
    NetworkCallTimings timings;
    // A deadline the product keeps, but long enough for a web engine that starts cold on a busy
    // machine to send its request before it: the test checks the request was read.
    timings.cloudRequestTimeoutMs = TestTimeouts::scaled(1500);
    NetworkCallTimings::setForTesting(timings);
    auto restore = qScopeGuard([product] { NetworkCallTimings::setForTesting(product); });

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SnackBarMessage::clearSnackbarMessage();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(WebSignIn::start([](const WebSignIn::Credentials &) { QFAIL("signed in by a silent site"); }));
        // The request was read over TLS: the page load is under way, not refused.
        TRY_COMPARE(silent.targets().size(), attempt);
        QVERIFY(silent.targets().last().startsWith(QLatin1String("/veloran")));
        TRY_VERIFY_WITHIN(SnackBarMessage::instance()->shown(), timings.cloudRequestTimeoutMs + 5000);
        QVERIFY2(clock.elapsed() >= timings.cloudRequestTimeoutMs, "the window closed before its deadline");
        QCOMPARE(SnackBarMessage::instance()->message(), QString::fromLatin1(WebSignIn::pageFailedMessage));
        TRY_VERIFY(!signInWindow());
        QVERIFY(!_window->isOpen());
    }
}

void TestWebSignInWindow::pageShownInTimeStaysWhateverItsPartsTake_data()
{
    QTest::addColumn<QByteArray>("page");
    // When the page itself answers.
    QTest::addColumn<int>("answerMs");
    // The request whose navigation's deadline is watched.
    QTest::addColumn<QString>("watched");
    const QByteArray text = "<html><body style='font-size:40px'>Sign in to your account";
    QTest::newRow("a picture never comes")
        << text + "<img src='" + trackerUrl("tracker.png") + "'></body></html>" << 0 << "/veloran";
    QTest::newRow("a script at its end never comes")
        << text + "<script src='" + trackerUrl("tracker.js") + "'></script></body></html>" << 0 << "/veloran";
    // Shown a moment before the deadline; its picture never comes.
    QTest::newRow("its answer just before the deadline")
        << text + "<img src='" + trackerUrl("tracker.png") + "'></body></html>"
        << deadlineMs() - TestTimeouts::scaled(1500) << "/veloran";
    // A later page of the site (a form's answer, a link) has a deadline of its own, and keeps to
    // it as the first page did.
    QTest::newRow("the next page, the first still loading") << text + leadsOn("/next") << 0 << "/next";
}

void TestWebSignInWindow::pageShownInTimeStaysWhateverItsPartsTake()
{
    QFETCH(QByteArray, page);
    QFETCH(int, answerMs);
    QFETCH(QString, watched);
    ScriptedHttpPeer pages(sitePages);
    QVERIFY(pages.isListening());
    pages.route(QStringLiteral("/veloran"), answer(200, page, answerMs));
    pages.route(QStringLiteral("/next"), answer(200, "<html><body style='font-size:40px'>Your password</body></html>"));
    const std::unique_ptr<ScriptedHttpPeer> silent = silentTrackers();
    QVERIFY(silent->isListening());
    _loadTimeoutMs = deadlineMs();

    // Until the page shows, with the clock started when its request came: the deadline counts
    // from the navigation, which comes once the engine has started.
    QElapsedTimer sinceRequest;
    const std::shared_ptr<const Run> run = watch(
        QUrl(QStringLiteral("http://%1/veloran").arg(sitePages.toString())), 20000, QString(), [&](const Run &seen) {
            if (requested(pages, watched) && !sinceRequest.isValid())
                sinceRequest.start();
            return sinceRequest.isValid() && seen.mostText > 50;
        });
    QVERIFY2(!run->closed, qPrintable(run->failure.value_or(QStringLiteral("closed by the user"))));
    QVERIFY2(run->mostText > 50, "the page is shown");
    // A second past its deadline, the window is still there.
    QUIET_VERIFY2(!run->closed, qPrintable(run->failure.value_or(QString())),
        int(std::max<qint64>(0, _loadTimeoutMs + 1000 - sinceRequest.elapsed())));
    QVERIFY(!run->failure);
    QVERIFY(signInWindow());
}

// A window taken off the screen before its page comes (minimised at once) paints nothing; the
// page counts as shown once it has come whole, and the window stays for when it is back.
void TestWebSignInWindow::hiddenWindowKeepsAPageThatCameWhole()
{
    ScriptedHttpPeer pages(sitePages);
    QVERIFY(pages.isListening());
    const std::unique_ptr<ScriptedHttpPeer> silent = silentTrackers();
    QVERIFY(silent->isListening());
    pages.route(QStringLiteral("/veloran"),
        answer(200, "<html><body>Sign in<img src='" + trackerUrl("tracker.png") + "'></body></html>",
            TestTimeouts::scaled(500)));
    _loadTimeoutMs = deadlineMs();
    bool failed = false;
    WebViewWindow::Handlers handlers;
    handlers.failed = [&failed](const WebViewWindow::Failure &) { failed = true; };
    WebViewWindow::Options options;
    options.size = QSize(640, 400);
    options.profileFolder = _home.filePath(QStringLiteral("profile"));
    options.loadTimeoutMs = _loadTimeoutMs;
    _window->open(QUrl(QStringLiteral("http://%1/veloran").arg(sitePages.toString())), options, std::move(handlers));
    QWidget *view = nullptr;
    TRY_VERIFY((view = signInWindow()));
    view->hide();
    QVERIFY(!pages.requests().isEmpty() || pages.waitForRequests(1, TestTimeouts::scaled(5000)));
    // Past the deadline of its navigation, which began before the request came.
    QUIET_VERIFY(_window->isOpen() && !failed, _loadTimeoutMs + 1000);
}

void TestWebSignInWindow::pageNotShownInTimeClosesTheWindow_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<int>("answerMs");
    QTest::addColumn<bool>("stall");
    QTest::addColumn<QString>("watched");
    const QByteArray text = "<html><body style='font-size:40px'>Sign in to your account";
    const QByteArray end = "</body></html>";
    QTest::newRow("its answer just after the deadline") << text + end << deadlineMs() + 500 << false << "/veloran";
    // The first half of the answer is blank, and the rest never comes.
    QTest::newRow("its head and half of it, then nothing")
        << QByteArray(4096, ' ') + text + end << 0 << true << "/veloran";
    const QByteArray stylesheet = "<html><head><link rel='stylesheet' href='" + trackerUrl("tracker.css") + "'></head>";
    QTest::newRow("a stylesheet in its head never comes") << stylesheet + text.mid(6) + end << 0 << false << "/veloran";
    // The page shown still loads its picture when the next one is asked for, which never comes.
    QTest::newRow("the next page never comes, the first still loading")
        << text + leadsOn("/never") << 0 << false << "/never";
}

void TestWebSignInWindow::pageNotShownInTimeClosesTheWindow()
{
    QFETCH(QByteArray, page);
    QFETCH(int, answerMs);
    QFETCH(bool, stall);
    QFETCH(QString, watched);
    ScriptedHttpPeer pages(sitePages);
    QVERIFY(pages.isListening());
    ScriptedHttpPeer::Response response = answer(200, page, answerMs);
    response.stallAfterHeaders = stall;
    pages.route(QStringLiteral("/veloran"), response);
    pages.route(QStringLiteral("/never"), answer(200, {}, neverMs));
    const std::unique_ptr<ScriptedHttpPeer> silent = silentTrackers();
    QVERIFY(silent->isListening());
    _loadTimeoutMs = deadlineMs();

    QElapsedTimer sinceOpen;
    sinceOpen.start();
    const std::shared_ptr<const Run> run
        = watch(QUrl(QStringLiteral("http://%1/veloran").arg(sitePages.toString())), 20000);
    QVERIFY2(run->closed, "the window stays open");
    QVERIFY(requested(pages, watched));
    QVERIFY2(sinceOpen.elapsed() >= _loadTimeoutMs, "the window closed before its deadline");
    // Closed before anything of the page showed.
    if (watched == QLatin1String("/veloran"))
        QCOMPARE(run->mostText, 0);
    QVERIFY(run->failure);
    QVERIFY(!signInWindow());
}

void TestWebSignInWindow::windowWithItsFrameIsOnTheScreen_data()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::addColumn<QSize>("size");
    // The main window with its frame; none: no main window.
    QTest::addColumn<QRect>("centreOn");
    // As on a screen no larger than the window asked for.
    // The manager answers about the frame only after the program has stopped waiting and placed
    // the window without it, as a manager busy on a loaded machine does.
    QTest::addColumn<bool>("managerBusy");
    const QRect corner(screen.bottomRight() - QPoint(400, 150), QSize(400, 150));
    QTest::newRow("the whole screen asked") << screen.size() << screen << false;
    QTest::newRow("over a window at the screen's corner") << QSize(1280, 720) << corner << false;
    QTest::newRow("no main window") << screen.size() + QSize(200, 100) << QRect() << false;
    QTest::newRow("the whole screen asked of a busy manager") << screen.size() << screen << true;
    QTest::newRow("at the screen's corner, a busy manager") << QSize(1280, 720) << corner << true;
}

// The test's display gets a window manager (openbox) for this test.
void TestWebSignInWindow::windowWithItsFrameIsOnTheScreen()
{
    QFETCH(QSize, size);
    QFETCH(QRect, centreOn);
    QFETCH(bool, managerBusy);
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        QFAIL("the window manager openbox is needed (scripts/install-deps)");
    QProcess manager;
    manager.start(QStringLiteral("openbox"), {});
    auto stopManager = qScopeGuard([&manager] {
        manager.terminate();
        if (!manager.waitForFinished(5000))
            manager.kill();
    });
    xcb_connection_t *connection = X11Desktop::connection();
    QVERIFY(connection);
    TRY_VERIFY(X11Desktop::managerSupports(connection, X11Desktop::atom(connection, "_NET_REQUEST_FRAME_EXTENTS")));
    ScriptedHttpPeer pages(sitePages);
    QVERIFY(pages.isListening());
    pages.route(QStringLiteral("/veloran"), answer(200, "<html><body>Sign in</body></html>"));

    WebViewWindow::Options options;
    options.size = size;
    options.centreOn = centreOn;
    options.profileFolder = _home.filePath(QStringLiteral("profile"));
    const HostTimings product = HostTimings::current();
    auto restore = qScopeGuard([product] { HostTimings::setForTesting(product); });
    if (managerBusy) {
        HostTimings timings = product;
        timings.frameExtentsWaitMs = 0;
        HostTimings::setForTesting(timings);
    }
    _window->open(QUrl(QStringLiteral("http://%1/veloran").arg(sitePages.toString())), options, {});
    QVERIFY(_window->isOpen());
    QWidget *view = nullptr;
    TRY_VERIFY((view = signInWindow()));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // What the manager makes of the window settles once it is mapped.
    QRect framed;
    const auto onScreen = [&] {
        framed = framedOnScreen(view).value_or(QRect());
        return screen.contains(framed);
    };
    TRY_VERIFY2(onScreen(),
        qPrintable(QStringLiteral("frame at %1, %2, %3 x %4")
                       .arg(framed.x())
                       .arg(framed.y())
                       .arg(framed.width())
                       .arg(framed.height())));
    // Only what the screen cannot hold with the frame is cut.
    QCOMPARE(view->size(), size.boundedTo(screen.size() - (framed.size() - view->size())));
}

int main(int argc, char **argv)
{
    // As the host's start does: the web engine draws with the application's shared context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    TestWebSignInWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_web_sign_in_window.moc"
