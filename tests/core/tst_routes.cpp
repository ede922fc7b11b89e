/*
 * Checks the routing layer without a view: the router, the controller registry that follows its
 * routes, and the queue that runs page stack operations one at a time. Most router tests start
 * from a single "/" route and then push, pop or replace. Where a page matters, the test plays the
 * view's part: it reads the route's id from the emitted signal and attaches a plain QObject under
 * it. The router and registry are process-wide singletons, so state is reset before each test, and
 * a controller belongs to whichever route is on top when it is put.
 */
#include "main/AppRoutes.h"
#include "routes/ControllerRegistry.h"
#include "routes/PageStackQueue.h"
#include "routes/Router.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "views/splash_screen/SplashScreenController.h"

#include <QJSEngine>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

class ProbeController : public Controller
{
    Q_OBJECT

public:
    // Static, so the count can still be read after the instance that raised it has been deleted.
    static inline int closed = 0;
    void onClose() override { ++closed; }
};

// An interface below the pages and its one implementation, as a page's controller implements one.
class ProbeInterface : public Controller
{
    Q_OBJECT

public:
    using Controller::Controller;
    // Pure virtual, so the interface cannot be constructed itself and the registry has to go
    // through an implementation.
    virtual int answer() const = 0;
};

class ProbeImplementation : public ProbeInterface
{
    Q_OBJECT

public:
    int answer() const override { return 42; }
};

// Never given to addImplementation, which makes it the failing case for the lookups.
class UnimplementedInterface : public Controller
{
    Q_OBJECT
};

class TestRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }

    // Qt Test calls this before every test function, whereas initTestCase runs once for the whole
    // class.
    void init()
    {
        TestEnvironment::resetState();
        ProbeController::closed = 0;
    }

    void putReturnsTheRegisteredInstance()
    {
        ControllerRegistry *registry = ControllerRegistry::instance();
        auto *first = registry->put<ProbeController>();
        QCOMPARE(registry->put<ProbeController>(), first);
        // The QPointer turns null when its object is destroyed, which makes the deletion inside
        // put visible here.
        QPointer<ProbeController> fresh = new ProbeController;
        QCOMPARE(registry->put(fresh.data()), first);
        QVERIFY(!fresh); // the discarded one is deleted
        QCOMPARE(registry->find<ProbeController>(), first);
    }

    // A page that knows only the interface shares the instance registered under the
    // implementation's own type, whichever of the two puts it first.
    void interfaceSharesTheImplementationsInstance()
    {
        ControllerRegistry::addImplementation<ProbeInterface, ProbeImplementation>();
        ControllerRegistry *registry = ControllerRegistry::instance();
        QVERIFY(!registry->findImplementation<ProbeInterface>());
        ProbeInterface *throughInterface = registry->putImplementation<ProbeInterface>();
        QVERIFY(throughInterface);
        QCOMPARE(throughInterface->answer(), 42);
        QCOMPARE(static_cast<ProbeInterface *>(registry->put<ProbeImplementation>()), throughInterface);
        QCOMPARE(registry->findImplementation<ProbeInterface>(), throughInterface);
        // Only the implementation's name is listed, although the instance was also reached through
        // the interface: there is one entry, not two.
        QCOMPARE(registry->registeredTypes(), QStringList{"ProbeImplementation"});

        // This drops the instances but keeps the pairing made by addImplementation, since the
        // interface still resolves below without being added again.
        registry->clearForTesting();
        auto *direct = registry->put<ProbeImplementation>();
        QCOMPARE(registry->putImplementation<ProbeInterface>(), static_cast<ProbeInterface *>(direct));

        // Must come before the call that warns. The test also fails if the expected message never
        // arrives.
        QTest::ignoreMessage(QtWarningMsg, "ControllerRegistry: no implementation of UnimplementedInterface");
        QVERIFY(!registry->putImplementation<UnimplementedInterface>());
        QVERIFY(!registry->findImplementation<UnimplementedInterface>());
    }

    void namedRouteRunsItsBinding()
    {
        Router::instance()->offAllNamed(QStringLiteral("/"));
        QCOMPARE(Router::instance()->routeNames(), QStringList{"/"});
        QVERIFY(ControllerRegistry::instance()->find<SplashScreenController>());
        QVERIFY(AppRoutes::find(QStringLiteral("/")));
        QVERIFY(!AppRoutes::find(QStringLiteral("/Home"))); // names compare exactly
    }

    void poppedRouteTakesItsControllersWithIt()
    {
        Router *router = Router::instance();
        router->offAllNamed(QStringLiteral("/"));
        QSignalSpy pushes(router, &Router::pushRequested);
        // The path is made up; push creates a route without needing the file to exist. The signal
        // carries the route's id, the resolved URL and the page's properties, in that order.
        router->push(QStringLiteral("views/some/Page.qml"), {{QStringLiteral("isMuted"), true}});
        QCOMPARE(pushes.size(), 1);
        QCOMPARE(pushes.first().at(1).toUrl(), QUrl(QStringLiteral("qrc:/Veloran/views/some/Page.qml")));
        QCOMPARE(pushes.first().at(2).toMap().value(QStringLiteral("isMuted")), QVariant(true));

        // Put after the push, so it belongs to the pushed route and not to "/". No page is
        // attached to that route, so pop deletes the controller at once.
        QPointer<ProbeController> probe = ControllerRegistry::instance()->put<ProbeController>();
        router->pop();
        QVERIFY(!ControllerRegistry::instance()->find<ProbeController>());
        QCOMPARE(ProbeController::closed, 1);
        QVERIFY(!probe);
        // The route below keeps its controller.
        QVERIFY(ControllerRegistry::instance()->find<SplashScreenController>());
        router->pop();
        QCOMPARE(router->depth(), 1); // the first page stays
    }

    void replacingAllRoutesGivesFreshControllers()
    {
        Router *router = Router::instance();
        router->offAllNamed(QStringLiteral("/"));
        QPointer<SplashScreenController> before = ControllerRegistry::instance()->find<SplashScreenController>();
        router->push(QStringLiteral("views/a/A.qml"));
        // Put between the two pushes, so it belongs to the middle route. Its removal below shows
        // that replacing clears covered routes too, not just the top one.
        ControllerRegistry::instance()->put<ProbeController>();
        router->push(QStringLiteral("views/b/B.qml"));

        router->offAllNamed(QStringLiteral("/"));
        QCOMPARE(router->routeNames(), QStringList{"/"});
        QVERIFY(!ControllerRegistry::instance()->find<ProbeController>());
        SplashScreenController *after = ControllerRegistry::instance()->find<SplashScreenController>();
        QVERIFY(after);
        // A new controller may be allocated at the address of a deleted one, so comparing raw
        // pointers could fail wrongly. If the old one is gone, before is null and that is enough;
        // if it still lives, the addresses must differ.
        QVERIFY(!before || before.data() != after);
    }

    void controllerOutlivesItsRouteUntilThePageIsGone()
    {
        Router *router = Router::instance();
        router->offAllNamed(QStringLiteral("/"));
        QSignalSpy pushes(router, &Router::pushRequested);
        router->push(QStringLiteral("views/a/A.qml"));
        auto *page = new QObject;
        router->attachPage(pushes.first().at(0).toInt(), page);
        QPointer<ProbeController> probe = ControllerRegistry::instance()->put<ProbeController>();

        router->pop();
        QVERIFY(!ControllerRegistry::instance()->find<ProbeController>());
        QCOMPARE(ProbeController::closed, 1);
        QVERIFY(probe); // the page may still bind to it
        delete page;
        // Waits with the event loop running, because the controller need not be deleted within the
        // delete of its page.
        TRY_VERIFY(!probe);
    }

    void returnStepRunsOnlyWhenItsRouteIsPopped()
    {
        Router *router = Router::instance();
        router->offAllNamed(QStringLiteral("/"));
        QObject caller;
        QVariantList results;
        auto record = [&results](const QVariant &result) { results.append(result); };

        router->push(QStringLiteral("views/a/A.qml"), {}, &caller, record);
        router->push(QStringLiteral("views/b/B.qml"), {}, &caller, record);
        router->pop(QStringLiteral("from B"));
        QCOMPARE(results, QVariantList{QStringLiteral("from B")});
        router->pop();
        QCOMPARE(results.size(), 2);
        // pop without an argument still runs the step, handing it an invalid QVariant.
        QVERIFY(!results.last().isValid());

        // Replaced routes, and callers that are gone, get no return step.
        router->push(QStringLiteral("views/a/A.qml"), {}, &caller, record);
        router->offAllNamed(QStringLiteral("/"));
        auto *gone = new QObject;
        router->push(QStringLiteral("views/a/A.qml"), {}, gone, record);
        delete gone;
        router->pop();
        // Still 2: neither the replaced route nor the one whose caller was deleted added a result.
        QCOMPARE(results.size(), 2);
    }

    void currentPageAndPageFiles()
    {
        Router *router = Router::instance();
        QSignalSpy opened(router, &Router::replaceAllRequested);
        router->offAllNamed(QStringLiteral("/"));
        QObject splash;
        router->attachPage(opened.first().at(0).toInt(), &splash);
        QVERIFY(router->isCurrentPage(&splash));
        QVERIFY(!router->isCurrentPage(nullptr));
        router->push(QStringLiteral("views/a/A.qml"));
        // The new top route has no page attached yet, but the covered page already stops being
        // current.
        QVERIFY(!router->isCurrentPage(&splash));

        QVERIFY(Router::hasPage(QStringLiteral("views/splash_screen/SplashScreen.qml")));
        QVERIFY(!Router::hasPage(QStringLiteral("views/a/A.qml")));
    }

    // A request made while an operation runs waits for it, then runs in a later turn; requests
    // keep their order; the view's functions run through the same queue.
    void stackOperationsRunOneAtATime()
    {
        PageStackQueue queue;
        QSignalSpy settled(&queue, &PageStackQueue::settled);
        QStringList ran;
        // The queue is idle, so this operation runs inside the call. "second" and "third" are
        // queued while it runs; "fourth" is queued only when "second" runs, so it lands behind
        // "third".
        queue.run([&] {
            ran << QStringLiteral("first");
            queue.run([&] {
                ran << QStringLiteral("second");
                queue.run([&] { ran << QStringLiteral("fourth"); });
            });
            queue.run([&] { ran << QStringLiteral("third"); });
            // The running operation is not counted, only the two waiting ones.
            QCOMPARE(queue.pending(), 2);
        });
        QCOMPARE(ran, QStringList{"first"});
        // Not busy although two operations still wait, as they start only in a later turn of the
        // event loop.
        QVERIFY(!queue.isBusy());
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        TRY_COMPARE(ran, (QStringList{"first", "second", "third", "fourth"}));
        QCOMPARE(queue.pending(), 0);
        // Settled once, when the last of them has run, not while others waited.
        QCOMPARE(settled.count(), 1);

        QJSEngine engine;
        QJSValue calls = engine.newArray();
        engine.globalObject().setProperty(QStringLiteral("calls"), calls);
        // The outer parentheses make the script evaluate to the function itself, so it is the
        // queue that calls it.
        queue.run(engine.evaluate(QStringLiteral("(function () { calls.push('view') })")));
        queue.run(QJSValue(42)); // not a function: nothing
        QCOMPARE(calls.property(QStringLiteral("length")).toInt(), 1);
        // A script error ends its operation with a warning, and the queue goes on.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Page stack operation failed: .*boom")));
        queue.run(engine.evaluate(QStringLiteral("(function () { throw new Error('boom') })")));
        QVERIFY(!queue.isBusy());
        queue.run(engine.evaluate(QStringLiteral("(function () { calls.push('after') })")));
        QCOMPARE(calls.property(QStringLiteral("length")).toInt(), 2);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT classes are declared in a source file.
QTEST_GUILESS_MAIN(TestRoutes)
#include "tst_routes.moc"
