/*
 * Follows the status-light legend from the indicators a base station reports to the page that
 * displays them. The first tests call the GlimraLegend functions directly: the picture for one
 * indicator, the lines of a section, and the single picture that can stand in for all sections.
 * The controller tests then fetch a list from a fake HTTP server, and the page tests load the QML.
 * Device settings, the demo flag and the fetched list live outside the controller, so they outlast
 * it, and init() sets up a starting state before each test.
 */
#include "PeriphTestSupport.h"
#include "model_Class/FeedbackModel.h"
#include "model_Class/GlimraModel.h"
#include "routes/ControllerRegistry.h"
#include "support/FakeBaseStationHttp.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/SelectedBackground.h"
#include "view_models/MicEventStore.h"
#include "view_models/base_station/BaseStationTimings.h"
#include "views/glimra/GlimraController.h"
#include "views/glimra/GlimraLegend.h"
#include "views/welcome/WelcomeController.h"

#include <QtTest>

using Section = GlimraLegend::Section;

namespace {
const QString stationAddress = QStringLiteral("127.0.0.220");

// The values fill FeedbackModel by position, and three of them have the same type, so swapping the
// colours and the strobe would still compile. std::nullopt stands for a field the station left
// out, which the colour rule treats differently from a field that is present.
FeedbackModel entry(std::optional<QString> type, std::optional<bool> enabled, std::optional<QString> color1,
    std::optional<QString> color2, std::optional<QString> strobe)
{
    return {std::move(type), enabled, std::move(color1), std::move(color2), std::move(strobe)};
}

// The same colour twice and no strobe give a solid picture: "blue" leads to blue_solid.
FeedbackModel ofType(const QString &type, const QString &color = QStringLiteral("red"))
{
    return entry(type, true, color, color, std::nullopt);
}

GlimraModel modelOf(const QList<FeedbackModel> &feedback)
{
    return GlimraModel{feedback};
}

QStringList labelsOf(const QList<GlimraLegend::Line> &lines)
{
    QStringList labels;
    for (const GlimraLegend::Line &line : lines)
        labels.append(line.label);
    return labels;
}

// Reads the labels from the map form that the controller hands to QML. A missing section or a
// missing "lines" entry gives an empty list, so a comparison fails on the labels instead of
// crashing.
QStringList labelsOf(const QVariantMap &section)
{
    QStringList labels;
    for (const QVariant &line : section.value(QStringLiteral("lines")).toList())
        labels.append(line.toMap().value(QStringLiteral("label")).toString());
    return labels;
}

// The defaults are flat lists with the labels at the odd positions. From four strings the loop
// takes those at 1 and 3.
QStringList pairLabels(const QStringList &pairs)
{
    QStringList labels;
    for (qsizetype i = 1; i < pairs.size(); i += 2)
        labels.append(pairs.at(i));
    return labels;
}

} // namespace

using PeriphTestSupport::setOnline;

// Needed to use the struct as a column type and with QFETCH. The macro has to stand at global
// scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(FeedbackModel)

class TestGlimra : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnvironment::setUpApplication();
        BaseStationTimings timing;
        timing.quickDocumentTimeoutMs = 800;
        BaseStationTimings::setForTesting(timing);
    }

    void init()
    {
        PeriphTestSupport::freshState();
        // The fake station in the controller test listens on this same address. RQ-2K is a model
        // without a single picture, so pages show their sections unless a test sets another
        // device.
        GetIpAddressFromTextfeild::setHostAddess(stationAddress);
        GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-2K"));
    }

    void colourRule_data()
    {
        QTest::addColumn<FeedbackModel>("indicator");
        QTest::addColumn<QString>("picture");
        const auto none = std::nullopt;
        // Being disabled outranks everything else: neither the red pair nor the strobe has any
        // effect.
        QTest::newRow("disabled") << entry("priority-2", false, "red", "red", "on") << "grey_solid";
        QTest::newRow("enabled absent counts as on") << entry("sys-on", none, "white", "white", none) << "white_solid";
        // The colour is compared and used in lower case, and a strobe of "off" leaves an ordinary
        // matching pair solid.
        QTest::newRow("capitals, strobe off") << entry("sys-on", true, "ORANGE", "orange", "off") << "orange_solid";
        // Two different colours flash, and the first one names the picture.
        QTest::newRow("two colours") << entry("paging", true, "red", "blue", none) << "red_flashing";
        QTest::newRow("strobe on") << entry("mic-reg", true, "blue", "blue", "on") << "blue_strobe";
        // Strobe is tested before the two colours are compared: green and red alone would flash,
        // but any strobe text other than "off" makes this green_strobe.
        QTest::newRow("strobe of any text") << entry("mic-reg", true, "green", "red", "fast") << "green_strobe";
        // A black pair follows its own rule: a strobe field that is present gives the strobing
        // picture, even when it says "off". The next row, without the field, stays solid.
        QTest::newRow("dark, strobe off") << entry("solo", true, "black", "black", "off") << "grey_strobe";
        QTest::newRow("dark, no strobe") << entry("solo", true, "black", "BLACK", none) << "grey_solid";
        // Black has no picture of its own and turns grey, but it still counts as different from
        // red, so the light flashes.
        QTest::newRow("black with a colour") << entry("solo", true, "black", "red", none) << "grey_flashing";
        QTest::newRow("no colours") << entry("solo", true, none, none, none) << "grey_solid";
        QTest::newRow("no colour, strobing") << entry("solo", true, none, none, "on") << "grey_strobe";
        // A colour name only becomes part of a path as 1 to 16 lower-case letters.
        QTest::newRow("path in the colour") << entry("solo", true, "../../x", "../../x", none) << "grey_solid";
        QTest::newRow("digits") << entry("solo", true, "red2", "red2", none) << "grey_solid";
        // One letter over the limit makes the first colour grey. The comparison with "red" still
        // finds two colours, hence flashing rather than solid.
        QTest::newRow("seventeen letters") << entry("solo", true, "abcdefghijklmnopq", "red", none) << "grey_flashing";
        QTest::newRow("non-ASCII letter")
            << entry("solo", true, QString::fromUtf8("gr\u00fcn"), none, "on") << "grey_strobe";
        // Six lower-case letters pass the name check, so grey comes from a second condition: a
        // picture must exist for the colour.
        QTest::newRow("a colour without picture") << entry("solo", true, "purple", "purple", none) << "grey_solid";
    }

    void colourRule()
    {
        QFETCH(FeedbackModel, indicator);
        QFETCH(QString, picture);
        const QString path = GlimraLegend::getImageForFeedbackType(indicator);
        QCOMPARE(path, QStringLiteral("assets/images/%1.png").arg(picture));
        // The path is also looked up in the compiled-in resources, so a well-formed name without a
        // picture behind it fails too.
        QVERIFY2(QFile::exists(QStringLiteral(":/") + path), qPrintable(path));
    }

    void sectionsTakeTheHeldIndicatorsOfTheirTypes()
    {
        // Five entries, of which three have a known type: "mystery" matches no section and the
        // last entry has no type at all. The two "paging" entries are kept apart on purpose, to
        // show that order survives the grouping.
        const GlimraModel model = modelOf({ofType("paging", "magenta"), ofType("mystery"), ofType("sys-on", "white"),
            ofType("paging", "blue"), entry(std::nullopt, true, "red", "red", {})});
        const auto lines = [&](Section section) { return GlimraLegend::linesFor(section, model, false); };

        QCOMPARE(lines(Section::SystemFunctions),
            (QList<GlimraLegend::Line>{{"assets/images/white_solid.png", "System On & Mics Active", 0}}));
        // A type twice gives two lines, in the fetched order, the section's gap apart.
        QCOMPARE(lines(Section::ReceivingAlerts),
            (QList<GlimraLegend::Line>{{"assets/images/magenta_solid.png", "Announcements & Bells", 0},
                {"assets/images/blue_solid.png", "Announcements & Bells", 12}}));
        // Sections without a match show their defaults; unknown and untyped entries show nowhere.
        QCOMPARE(labelsOf(lines(Section::SendingAlerts)), pairLabels(GlimraLegend::sendingDefaults()));
        QCOMPARE(labelsOf(lines(Section::Alerts)), pairLabels(GlimraLegend::alertDefaults()));
        // The gap belongs to the section: 14 here, 12 for the receiving alerts above. The first
        // line of a section has 0.
        QCOMPARE(lines(Section::SendingAlerts).at(1).gapBefore, 14);
        // The key explains the three styles and stays the same whatever the model holds.
        QCOMPARE(labelsOf(lines(Section::Key)), (QStringList{"Solid", "Flashing", "Strobe"}));

        // In demo mode the held list is not shown.
        QCOMPARE(labelsOf(GlimraLegend::linesFor(Section::SystemFunctions, model, true)),
            pairLabels(GlimraLegend::systemDefaults()));
        // An empty list, and no list, give the defaults.
        for (const std::optional<GlimraModel> &held : {std::optional(modelOf({})), std::optional(GlimraModel{})})
            QCOMPARE(labelsOf(GlimraLegend::linesFor(Section::ReceivingAlerts, held, false)),
                (QStringList{"Intercom", "Announcements & Bells"}));
    }

    // An empty picture column means that the sections are shown instead of a single picture.
    void singlePicture_data()
    {
        QTest::addColumn<bool>("hasModel");
        QTest::addColumn<QString>("modelCode");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("campus");
        QTest::addColumn<QString>("picture");
        QTest::newRow("RQ-410 with campus") << false << "RQ-410" << false << "10.0.0.9"
                                            << "assets/images/glimra.png";
        // The lower-case code shows that the model is matched without regard to case.
        QTest::newRow("RQ-410 alone") << false << "rq-410" << false << ""
                                      << "assets/images/glimra_top.png";
        // Demo mode gives the same picture as a configured campus.
        QTest::newRow("RQ-410 demo") << false << "RQ-410" << true << ""
                                     << "assets/images/glimra.png";
        QTest::newRow("RQ-410 with a list") << true << "RQ-410" << false << ""
                                            << "";
        QTest::newRow("RQ-2K") << false << "RQ-2K" << false << "10.0.0.9"
                               << "";
    }

    void singlePicture()
    {
        QFETCH(bool, hasModel);
        QFETCH(QString, modelCode);
        QFETCH(bool, demo);
        QFETCH(QString, campus);
        QFETCH(QString, picture);
        // modelOf({}) holds a list with no entries, which is not the same as a model without a
        // list. Here the empty list counts as fetched and rules out the single picture, whereas
        // linesFor() answers both cases with the defaults.
        const std::optional<GlimraModel> model = hasModel ? std::optional(modelOf({})) : std::nullopt;
        QCOMPARE(GlimraLegend::singlePicture(model, modelCode, demo, campus).value_or(QString()), picture);
        // A record whose list is absent counts as nothing fetched.
        if (!hasModel)
            QCOMPARE(GlimraLegend::singlePicture(GlimraModel{}, modelCode, demo, campus).value_or(QString()), picture);
    }

    void controllerShowsTheFetchedListAndKeepsItWhenAFetchFails()
    {
        FakeBaseStationHttp station(stationAddress);
        QVERIFY(station.isListening());
        // The answer has to be in place before the controller is built, because building it starts
        // the fetch.
        station.answer(QStringLiteral("/beacons/feedback"),
            FakeBaseStationHttp::json(R"({"feedback":[{"type":"solo","color1":"yellow","color2":"yellow"}]})"));

        auto *controller = ControllerRegistry::instance()->put<GlimraController>();
        // No event loop has run since put(), so the reply cannot have been handled yet and the
        // defaults show.
        QCOMPARE(labelsOf(controller->sections().value("system").toMap()), pairLabels(GlimraLegend::systemDefaults()));
        QSignalSpy rebuilt(controller, &GlimraController::legendChanged);
        // One fetched entry of the section replaces all of its default lines.
        TRY_COMPARE(labelsOf(controller->sections().value("system").toMap()), QStringList{"Solo (Teacher Mics Only)"});

        // The next visit starts from the held list; its fetch fails, and a rebuild (the demo flag
        // going on and off) still shows the list.
        ControllerRegistry::instance()->clearForTesting();
        station.answer(QStringLiteral("/beacons/feedback"), FakeBaseStationHttp::status(500));
        controller = ControllerRegistry::instance()->put<GlimraController>();
        // Both waits are needed: the count shows that the second request arrived, and the loading
        // flag that its failure has been dealt with. Without them the checks below could run
        // before the failure had any chance to drop the list.
        TRY_COMPARE(station.count(QStringLiteral("/beacons/feedback")), 2);
        TRY_VERIFY(!MicEventStore::instance()->isLoading());
        // Switching the flag makes the controller work out its sections again, so the last
        // comparison reads the list that is still held and not lines left over from before.
        WelcomeController::setIsDemoMode(true);
        QCOMPARE(labelsOf(controller->sections().value("system").toMap()), pairLabels(GlimraLegend::systemDefaults()));
        WelcomeController::setIsDemoMode(false);
        QCOMPARE(labelsOf(controller->sections().value("system").toMap()), QStringList{"Solo (Teacher Mics Only)"});
    }

    void controllerTakesTheChosenBackground()
    {
        SelectedBackground::setSelectedBackgroundImagePath(
            QStringLiteral("assets/images/background/appbackground_Purple.png"));
        auto *controller = ControllerRegistry::instance()->put<GlimraController>();
        // Straight after construction the controller still has the blue picture. The chosen one
        // arrives once the event loop runs, which is why the next check waits.
        QCOMPARE(
            controller->backgroundImage(), QStringLiteral("assets/images/background/appbackground_BlueCircles.png"));
        TRY_COMPARE(controller->backgroundImage(), QStringLiteral("assets/images/background/appbackground_Purple.png"));
    }

    // The ids are listed from top to bottom. Landscape splits them into two columns; portrait puts
    // all five in one and moves "receiving" to the end.
    void pageArrangesTheSections_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QStringList>("leftColumn");
        QTest::addColumn<QStringList>("rightColumn");
        QTest::newRow("landscape") << QSize(1100, 750) << QStringList{"key", "system", "receiving"}
                                   << QStringList{"sending", "alerts"};
        QTest::newRow("portrait") << QSize(750, 1100) << QStringList{"key", "system", "sending", "alerts", "receiving"}
                                  << QStringList{};
    }

    void pageArrangesTheSections()
    {
        QFETCH(QSize, window);
        QFETCH(QStringList, leftColumn);
        QFETCH(QStringList, rightColumn);
        // Set before loading, so that the missing offline strip is checked while the device really
        // is offline.
        setOnline(false);
        QmlHarness harness(window);
        QVERIFY2(harness.load(QStringLiteral("views/glimra/Glimra.qml")), qPrintable(harness.errors().join('\n')));

        // A failed check returns from the lambda only; the failure is recorded and the next column
        // is still examined.
        const auto checkColumn = [&](const QStringList &ids, bool left) {
            qreal lastY = -1;
            for (const QString &id : ids) {
                QQuickItem *box = harness.find(QStringLiteral("glimraSection_") + id);
                QVERIFY2(box && box->isVisible(), qPrintable(id));
                const QPointF at = box->mapToScene(QPointF(0, 0));
                // A box counts as left when it starts in the first quarter of the window, below
                // 275 for a width of 1100. Boxes of the right column must start at or beyond that.
                QVERIFY2(left == (at.x() < window.width() / 4.0), qPrintable(id));
                // Starting from -1 lets the first box sit at 0; each later one must begin strictly
                // lower.
                QVERIFY2(at.y() > lastY, qPrintable(id));
                lastY = at.y();
            }
        };
        checkColumn(leftColumn, true);
        checkColumn(rightColumn, false);
        // The picture stays in the page and is merely hidden, while the offline strip must not be
        // found at all.
        QVERIFY(!harness.find(QStringLiteral("glimraSinglePicture"))->isVisible());
        // The page shows no offline strip.
        QVERIFY(!harness.find(QStringLiteral("noInternetConnectionStrip")));
        QVERIFY(harness.errors().isEmpty());
    }

    void pageShowsTheSinglePictureAndTheDemoStrip()
    {
        // This device without a campus server is the case of the "RQ-410 alone" row, so the page
        // opens with glimra_top.
        GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-410"));
        GetIpAddressFromTextfeild::setdravikServerValue(QString());
        QmlHarness harness(QSize(1100, 750));
        QVERIFY(harness.load(QStringLiteral("views/glimra/Glimra.qml")));
        QQuickItem *picture = harness.find(QStringLiteral("glimraSinglePicture"));
        QVERIFY(picture->isVisible());
        QCOMPARE(picture->property("source").toUrl(), QUrl("qrc:/assets/images/glimra_top.png"));
        // The source would match even if the file were missing; the status shows that the image
        // was loaded.
        QCOMPARE(picture->property("status").toInt(), 1); // Image.Ready
        QVERIFY(!harness.find(QStringLiteral("exitDemoModeStrip")));

        // The page is not reloaded: it has to follow the flag while open, changing the picture and
        // adding the strip.
        WelcomeController::setIsDemoMode(true);
        harness.settle();
        QCOMPARE(picture->property("source").toUrl(), QUrl("qrc:/assets/images/glimra.png"));
        QVERIFY(harness.find(QStringLiteral("exitDemoModeStrip")));

        // A fetched list replaces the picture with the sections.
        WelcomeController::setIsDemoMode(false);
        // Written straight into the store that the page watches, so no station is needed.
        MicEventStore::instance()->setGlimraModel(modelOf({ofType("priority-2")}));
        harness.settle();
        QVERIFY(!picture->isVisible());
        QVERIFY(harness.find(QStringLiteral("glimraSection_alerts"))->isVisible());
    }
};

QTEST_MAIN(TestGlimra)
#include "tst_glimra.moc"
