// A teacher's way through the pages from the home screen, in the application's own root object:
// the settings, the clock settings, the clock, the background chooser and the status-light page,
// against a base station on loopback.

#include "PeriphTestSupport.h"
#include "routes/ControllerRegistry.h"
#include "routes/HomeRoute.h"
#include "routes/Router.h"
#include "support/BaseStationFixture.h"
#include "support/FakeBaseStationHttp.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SelectedBackground.h"
#include "view_models/base_station/BaseStationHttpApi.h"
#include "views/home/HomescreenTimings.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/welcome/WelcomeController.h"

#include <QQuickItem>
#include <QtTest>

#include <memory>

using PeriphTestSupport::findIn;

namespace {
const QString stationAddress = QStringLiteral("127.0.0.222");

// Walks the item tree depth first and gathers the legend labels in child order. isVisible() is
// also false when a parent is hidden, so labels in a hidden section are left out. The lambda calls
// itself, which is why it is held in a std::function and captured by reference.
QStringList shownLabels(QQuickItem *section)
{
    QStringList labels;
    std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (item->objectName() == QLatin1String("glimraLegendLabel") && item->isVisible())
            labels.append(item->property("text").toString());
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children)
            collect(child);
    };
    collect(section);
    return labels;
}
} // namespace

class TestPeriphJourneys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnvironment::setUpApplication();
        HomescreenTimings timings;
        // Shortens the home screen's start delay for the whole run, before the first test opens
        // it.
        timings.pageStartDelayMs = 50;
        HomescreenTimings::setForTesting(timings);
    }

    void init()
    {
        TestEnvironment::installFakeConnectivity();
        PeriphTestSupport::freshState();
        // When a check in init() fails, Qt Test skips the test function, so no journey runs
        // without the backgrounds it picks from.
        QVERIFY(PeriphTestSupport::seedBackgrounds());
        // The start route loads the session from the preferences.
        PreferencesStore::instance()->setString(PreferenceKeys::ipAddress, stationAddress);
        PreferencesStore::instance()->setString(PreferenceKeys::audioDevice, QStringLiteral("RQ-2K"));
        // The station listens on the address just stored, so the application finds it through its
        // own settings. It has to be up before openHome() loads the application.
        _station = std::make_unique<BaseStationFixture>(stationAddress);
        QVERIFY(_station->isListening());
    }

    // Tears down from the outside in: the QML pages that use the controllers, then the
    // controllers, then the station they talk to. It also runs after a failed test, so the demo
    // and login flags do not carry over into the next one.
    void cleanup()
    {
        _harness.reset();
        ControllerRegistry::instance()->clearForTesting();
        _station.reset();
        WelcomeController::setIsDemoMode(false);
        SplashScreenController::setIsLogin(false);
    }

    // Demo mode: the date format chosen in the clock settings shows on the clock, a background
    // chosen in the chooser shows on the home screen, the status light shows its built-in legend,
    // and the base station hears nothing of it all.
    void demoJourneyContactsNoDevice()
    {
        // Set before the home screen opens, so that no page starts outside demo mode and contacts
        // the station.
        WelcomeController::setIsDemoMode(true);
        openHome();

        tap(QStringLiteral("personIcon"));
        TRY_COMPARE(current()->objectName(), QStringLiteral("settingScreen"));
        tap(QStringLiteral("rowClockSettings"));
        TRY_COMPARE(current()->objectName(), QStringLiteral("clockSetting"));
        tap(QStringLiteral("dateFormatBox"));
        QObject *popup = _harness->findObject(QStringLiteral("dateFormatBoxPopup"));
        TRY_VERIFY(popup && popup->property("opened").toBool());
        // An open popup is drawn in the window's overlay and not inside the page. The entry is
        // therefore searched for in the whole harness, since tap() looks only in the current page.
        _harness->click(_harness->find(QStringLiteral("dateFormatBoxEntry_6")));
        tap(QStringLiteral("titleBackButton"));
        TRY_COMPARE(current()->objectName(), QStringLiteral("settingScreen"));

        // The lower rows, scrolled clear of the demo strip.
        QQuickItem *list = findIn(current(), QStringLiteral("settingsList"));
        // Content height minus visible height is the furthest scroll position: 900 of content in a
        // list of 600 gives 300.
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        tap(QStringLiteral("rowBackgroundImage"));
        TRY_COMPARE(current()->objectName(), QStringLiteral("backgroundImageScreen"));
        TRY_VERIFY(findIn(current(), QStringLiteral("backgroundCell_4")));
        tap(QStringLiteral("backgroundCell_4"));
        const QString chosen = SelectedBackground::selectedBackgroundImagePath();
        // With the default picture, the comparisons on the home screen and the clock would pass
        // even if the choice had been ignored.
        QVERIFY(chosen != QLatin1String(SelectedBackground::defaultPath));
        // The first tap leaves the chooser and the second the settings. Each tap() looks up the
        // page that is current at that moment, so the same name reaches a different button.
        tap(QStringLiteral("titleBackButton"));
        tap(QStringLiteral("titleBackButton"));
        TRY_COMPARE(current()->objectName(), QStringLiteral("homePage"));
        TRY_COMPARE(findIn(current(), QStringLiteral("homeBackground"))->property("picture").toUrl(),
            QUrl(SelectedBackground::assetUrl(chosen)));

        tap(QStringLiteral("clockIcon"));
        TRY_COMPARE(current()->objectName(), QStringLiteral("clockScreen"));
        // Shows the format picked as entry 6 in the clock settings, which proves that the choice
        // travelled through the store to another page.
        QQuickItem *date = findIn(current(), QStringLiteral("clockDate"));
        TRY_VERIFY_WITHIN(date->isVisible(), 3000);
        // "yyyy-MM-dd" reads the same in ICU and in Qt.
        QCOMPARE(date->property("text").toString(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(findIn(current(), QStringLiteral("clockBackground"))->property("picture").toUrl(),
            QUrl(SelectedBackground::assetUrl(chosen)));
        tap(QStringLiteral("clockTapArea"));
        TRY_COMPARE(current()->objectName(), QStringLiteral("homePage"));

        tap(QStringLiteral("glimraButton"));
        TRY_COMPARE(current()->objectName(), QStringLiteral("glimraPage"));
        // The legend is compared once, without retrying, so the page has to be settled first.
        _harness->settle();
        QCOMPARE(shownLabels(findIn(current(), QStringLiteral("glimraSection_system"))),
            (QStringList{"System On & Mics Active", "Solo (Teacher Mics Only)", "Ready to Register (Pair) a Mic"}));
        tap(QStringLiteral("titleBackButton"));
        TRY_COMPARE(current()->objectName(), QStringLiteral("homePage"));

        // Long enough for the home screen's polls and the pages' fetches to have gone out.
        QUIET_COMPARE(_station->udp().payloads(), QList<QByteArray>(), 1500);
        // Read after the quiet period above, so that period covers HTTP requests as well as UDP
        // packets.
        QCOMPARE(_station->http().requests().size(), 0);
    }

    // Signed in: the status-light page shows the legend of the base station's own document.
    void statusLightShowsTheStationsLegend()
    {
        SplashScreenController::setIsLogin(true);
        _station->http().answer(
            QStringLiteral("/scripts/sableth.cgi"), FakeBaseStationHttp::text("var beaconState = 1;"));
        // The legend must cope with a capitalised colour, a disabled indicator and one without an
        // "enabled" field. Two entries share a type, and none belongs to the sending section.
        _station->http().answer(QStringLiteral("/beacons/feedback"), FakeBaseStationHttp::json(R"({"feedback":[
                {"type":"paging","enabled":true,"color1":"Magenta","color2":"white"},
                {"type":"priority-2","enabled":false,"color1":"red","color2":"red"},
                {"type":"priority-2","color1":"blue","color2":"blue","strobe":"on"}]})"));
        openHome();
        QQuickItem *button = findIn(current(), QStringLiteral("glimraButton"));
        // The button may take longer to appear than the ordinary wait in tap() allows, so it gets
        // up to five seconds here.
        TRY_VERIFY_WITHIN(button->isVisible(), 5000);

        tap(QStringLiteral("glimraButton"));
        TRY_COMPARE(current()->objectName(), QStringLiteral("glimraPage"));
        // The disabled entry keeps its line, since being disabled changes the picture and not the
        // text. Two entries of one type therefore give the same label twice. The check retries
        // because the reply arrives after the page has opened.
        TRY_COMPARE(shownLabels(findIn(current(), QStringLiteral("glimraSection_alerts"))),
            (QStringList{"Priority Alert 2", "Priority Alert 2"}));
        QCOMPARE(shownLabels(findIn(current(), QStringLiteral("glimraSection_receiving"))),
            QStringList{"Announcements & Bells"});
        // Sections the document says nothing about keep their built-in legend.
        QCOMPARE(shownLabels(findIn(current(), QStringLiteral("glimraSection_sending"))).size(), 3);
        // One visit to the page makes one request, and the home screen makes none of its own for
        // this document.
        QCOMPARE(_station->http().count(QStringLiteral("/beacons/feedback")), 1);
        QVERIFY2(_harness->errors().isEmpty(), qPrintable(_harness->errors().join('\n')));
    }

private:
    // Loads the root object first, because HomeRoute::push() needs a router to put the page on.
    // Tests set the demo or login flag and the station's answers before calling this.
    void openHome()
    {
        _harness = std::make_unique<QmlHarness>(QSize(1280, 800));
        QVERIFY2(_harness->load(QStringLiteral("main/MyApp.qml")), qPrintable(_harness->errors().join('\n')));
        HomeRoute::push();
        _harness->settle();
        TRY_COMPARE(current()->objectName(), QStringLiteral("homePage"));
    }

    // Asked anew each time, since every navigation changes the page. It needs the harness that
    // openHome() creates.
    QQuickItem *current() const { return PeriphTestSupport::currentPage(*_harness); }

    void tap(const QString &objectName)
    {
        QQuickItem *item = nullptr;
        // The lookup is part of the condition and so is repeated on every try, which lets an item
        // turn up late or on a page still being opened. The assignment keeps the item found for
        // the click, and a null result ends the condition before isVisible() is called.
        TRY_VERIFY2((item = findIn(current(), objectName)) && item->isVisible(), qPrintable(objectName));
        _harness->click(item);
        _harness->settle();
    }

    // Declared before the harness, so it is destroyed after it, in the same order that cleanup()
    // follows.
    std::unique_ptr<BaseStationFixture> _station;
    std::unique_ptr<QmlHarness> _harness;
};

QTEST_MAIN(TestPeriphJourneys)
#include "tst_periph_journeys.moc"
