// The pages drawn on the X server (where the graphical effects draw too), saved as pictures for
// a look by eye; every picture a page names must load.

#include "PeriphTestSupport.h"
#include "model_Class/GlimraModel.h"
#include "model_Class/JsonNodeParser.h"
#include "routes/ControllerRegistry.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SelectedBackground.h"
#include "view_models/BaseStationStore.h"
#include "view_models/MicEventStore.h"
#include "views/welcome/WelcomeController.h"

#include <QDir>
#include <QtTest>

namespace {
// Pictures that failed, and whether every picture of the page has finished loading.
bool picturesLoaded(QQuickItem *item, QStringList &failed)
{
    // The numbers have to match the order of Image.status (Null 0, Ready 1, Loading 2, Error 3),
    // because the property is read as a plain int below.
    enum Status { Null, Ready, Loading, Error }; // Image.status
    bool done = true;
    if (item->inherits("QQuickImageBase")) {
        const int status = item->property("status").toInt();
        // A picture that failed counts as finished, so the caller's wait ends at once and the
        // source is reported in place of a bare timeout. A picture with no source (Null) counts as
        // finished too.
        if (status == Error)
            failed.append(item->property("source").toString());
        done = status != Loading;
    }
    // The recursive call stands left of the &&, so each child is visited even after another one
    // turned out to be still loading. The other way round, the short circuit would skip the rest
    // of the tree and lose its failed pictures.
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        done = picturesLoaded(child, failed) && done;
    return done;
}
} // namespace

// Each data row is one picture: init() sets the common state, pages() adds what the row asks for,
// loads the page, waits until it is complete and saves it.
class TestPeriphLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnvironment::setUpApplication();
        // QImage::save() does not create folders, so the target must exist before the first row is
        // saved.
        QDir().mkpath(QStringLiteral(PERIPH_SHOTS_DIR));
    }

    // Runs before each data row. The reset comes first and the common values go on top of it, so a
    // row that changes the device, goes offline or enters demo mode is followed by a new start. A
    // failed QVERIFY here keeps the row from running.
    void init()
    {
        PeriphTestSupport::freshState();
        QVERIFY(PeriphTestSupport::seedBackgrounds());
        GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-2K"));
        GetIpAddressFromTextfeild::setEmail(QStringLiteral("j.mbeki@lakeside-elementary.example.org"));
        PreferencesStore::instance()->setString(PreferenceKeys::roomName, QStringLiteral("Room 14 – Science"));
        BaseStationStore::instance()->setIsBaseStationAvailable(true);
        SelectedBackground::setSelectedBackgroundImagePath(
            QStringLiteral("assets/images/background/appbackground_DrkBlueSwirl.png"));
    }

    // Ten shots in two window shapes give twenty rows, named like "clock-portrait".
    void pages_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<QString>("setUp");
        struct Shot
        {
            const char *name;
            const char *page;
            QVariantMap properties;
            const char *setUp;
        };
        // The last field is a key that pages() compares with its own literals. A key it does not
        // know is ignored without a message, so a new one needs a branch there.
        const QList<Shot> shots{
            {"glimra", "views/glimra/Glimra.qml", {}, "feedback"},
            {"glimra-defaults", "views/glimra/Glimra.qml", {}, ""},
            {"glimra-rq410", "views/glimra/Glimra.qml", {}, "rq410"},
            {"clock", "views/clock/ClockScreen.qml", {}, ""},
            {"screensaver-demo", "views/clock/ClockScreen.qml", {{"isScreenSaver", true}}, "demo"},
            {"clocksettings", "views/clock_settings/ClockSetting.qml", {}, ""},
            {"clocksettings-open", "views/clock_settings/ClockSetting.qml", {}, "open"},
            {"background", "views/background_image/BackgroundImageScreen.qml", {}, ""},
            {"settings", "views/settings/SettingScreen.qml", {}, ""},
            {"settings-offline", "views/settings/SettingScreen.qml", {}, "offline"},
        };
        for (const Shot &shot : shots) {
            for (const QSize &window : {QSize(1100, 750), QSize(750, 1100)}) {
                const char *orientation = window.width() > window.height() ? "landscape" : "portrait";
                // The row name is also the file name of the picture, so two shots with the same
                // name would write over each other.
                QTest::addRow("%s-%s", shot.name, orientation)
                    << window << QString::fromLatin1(shot.page) << shot.properties << QString::fromLatin1(shot.setUp);
            }
        }
    }

    void pages()
    {
        QFETCH(QSize, window);
        QFETCH(QString, page);
        QFETCH(QVariantMap, properties);
        QFETCH(QString, setUp);
        // These set-ups run before the page is loaded, so it finds them in place when it is built.
        // The "open" key is handled further down, because it needs a page to click on.
        if (setUp == QLatin1String("feedback")) {
            // The raw strings are joined into one document. Its entries differ on purpose in what
            // they leave out: "priority-2" is disabled and has no colours, and only "alert-ack"
            // and "paging" name a strobe.
            MicEventStore::instance()->setGlimraModel(GlimraModel::fromJson(*JsonNodeParser::parse(
                QStringLiteral(R"({"feedback":[{"type":"sys-on","color1":"white","color2":"white"},)"
                               R"({"type":"solo","color1":"yellow","color2":"yellow"},)"
                               R"({"type":"alert-ack","color1":"orange","color2":"orange","strobe":"off"},)"
                               R"({"type":"priority-1","color1":"red","color2":"blue"},)"
                               R"({"type":"priority-2","enabled":false},)"
                               R"({"type":"paging","color1":"black","color2":"black","strobe":"on"}]})"))));
        } else if (setUp == QLatin1String("rq410")) {
            GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-410"));
            GetIpAddressFromTextfeild::setdravikServerValue(QStringLiteral("10.20.0.5"));
        } else if (setUp == QLatin1String("demo")) {
            WelcomeController::setIsDemoMode(true);
        } else if (setUp == QLatin1String("offline")) {
            PeriphTestSupport::setOnline(false);
        }

        QmlHarness harness(window);
        QVERIFY2(harness.load(page, properties), qPrintable(harness.errors().join('\n')));
        // The clock's content is not visible as soon as the page is loaded, and a picture taken
        // before that would lack it.
        if (page.contains(QLatin1String("ClockScreen")))
            TRY_VERIFY_WITHIN(harness.find(QStringLiteral("clockContent"))->isVisible(), 2500);
        // Cells are numbered from 0, so cell 8 is the ninth; once it exists, the list has been
        // filled that far.
        if (page.contains(QLatin1String("BackgroundImage")))
            TRY_VERIFY(harness.find(QStringLiteral("backgroundCell_8")));
        if (setUp == QLatin1String("open")) {
            // The popup is looked up with findObject() since a Qt Quick popup is not itself an
            // item. Waiting for "opened" keeps a half-finished opening out of the picture.
            harness.click(harness.find(QStringLiteral("dateFormatBox")));
            TRY_VERIFY(harness.findObject(QStringLiteral("dateFormatBoxPopup"))->property("opened").toBool());
        }

        QStringList failed;
        // The condition may be evaluated many times, so one failed source can be in the list more
        // than once. That does no harm: the list is only tested for being empty and printed.
        TRY_VERIFY(picturesLoaded(harness.window()->contentItem(), failed));
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char(' '))));
        harness.settle();
        const QImage shot = harness.grab();
        QVERIFY(!shot.isNull());
        // The folder macro is a string literal joined to the pattern, and %1 takes the row name.
        // save() picks the format from the suffix and returns false when it cannot write.
        QVERIFY(
            shot.save(QStringLiteral(PERIPH_SHOTS_DIR "/%1.png").arg(QString::fromLatin1(QTest::currentDataTag()))));
        // Checked a second time, for errors that came up after loading, while pictures arrived or
        // the popup opened.
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors().join('\n')));
    }
};

QTEST_MAIN(TestPeriphLooks)
#include "tst_periph_looks.moc"
