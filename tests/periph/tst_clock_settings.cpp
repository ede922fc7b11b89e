/*
 * Exercises the clock settings from three sides: the fixed list of intervals, the controller that
 * turns stored positions into selections, and the QML page with its two drop-downs. Tests store
 * preferences first and build the controller or page afterwards, because the selection is read
 * from the store. Choices are then checked both in what is displayed and in the preferences they
 * leave behind. The init() slot runs before each test and gives it a fresh state to fill.
 */
#include "PeriphTestSupport.h"
#include "routes/ControllerRegistry.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/DateFormatList.h"
#include "utilities/PreferencesStore.h"
#include "views/clock_settings/ClockSettingsController.h"
#include "views/clock_settings/DisplayTimeAfter.h"

#include <QtTest>

namespace {
PreferencesStore *prefs()
{
    return PreferencesStore::instance();
}

// Clearing the registry before put() gives a controller built from the preferences as they stand
// now, so values must be stored before the call. A second call plays the part of reopening the
// page, and the caller takes the new pointer in place of the old one.
ClockSettingsController *freshController()
{
    ControllerRegistry::instance()->clearForTesting();
    return ControllerRegistry::instance()->put<ClockSettingsController>();
}
} // namespace

class TestClockSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }
    void init() { PeriphTestSupport::freshState(); }

    void intervalOptions()
    {
        const QList<DisplayTimeAfter> options = DisplayTimeAfter::getDisplayTimeAfter();
        // "Never" at position 0 plus twelve steps of five minutes. The minutes are the position
        // times five: position 1 gives 5 and position 12 gives 60.
        QCOMPARE(options.size(), 13);
        QCOMPARE(options.first(), (DisplayTimeAfter{0, "Never", 0}));
        QCOMPARE(options.at(1), (DisplayTimeAfter{1, "5 minutes", 5}));
        QCOMPARE(options.last(), (DisplayTimeAfter{12, "60 minutes", 60}));
    }

    void nothingStoredShowsTheFirstChoices()
    {
        ClockSettingsController *controller = freshController();
        QCOMPARE(controller->selectedFormatIndex(), 0);
        QCOMPARE(controller->selectedTime().label, QStringLiteral("Never"));
        QCOMPARE(controller->dateFormatTexts().size(), 8);
        QCOMPARE(controller->timeTexts().first(), QStringLiteral("Never"));
        // Showing a default must not store it: the key stays absent until the user makes a choice.
        QVERIFY(!prefs()->contains(PreferenceKeys::selectedDateFormat));
    }

    // Each choice writes two keys, the position in the list and the value behind it. For an
    // interval the value is a number of minutes, for a date format it is the pattern text.
    void aChoiceIsStoredAtOnceAndShownOnReopening_data()
    {
        QTest::addColumn<bool>("dateBox");
        QTest::addColumn<int>("position");
        QTest::addColumn<QVariantMap>("stored");
        QTest::newRow("60 minutes") << false << 12
                                    << QVariantMap{{"timeFormatListIndex", 12}, {"selectedTimeInterval", 60}};
        QTest::newRow("Never") << false << 0 << QVariantMap{{"timeFormatListIndex", 0}, {"selectedTimeInterval", 0}};
        QTest::newRow("second date format")
            << true << 1 << QVariantMap{{"dateFormatListIndex", 1}, {"selectedDateFormat", "EEEE,d MMMM"}};
        QTest::newRow("last date format")
            << true << 7 << QVariantMap{{"dateFormatListIndex", 7}, {"selectedDateFormat", "yyyy-dd-MM"}};
    }

    void aChoiceIsStoredAtOnceAndShownOnReopening()
    {
        QFETCH(bool, dateBox);
        QFETCH(int, position);
        QFETCH(QVariantMap, stored);
        // Something else stored first, so that "Never" is a change too.
        prefs()->setInt(PreferenceKeys::timeFormatListIndex, 3);
        // Position 3 and 15 minutes belong to the same entry, so the starting state is consistent.
        prefs()->setInt(PreferenceKeys::selectedTimeInterval, 15);

        ClockSettingsController *controller = freshController();
        // The spy is attached after construction, so it counts only what the choice causes: one
        // rebuild, although two keys are written.
        QSignalSpy rebuilt(controller, &ClockSettingsController::rebuild);
        if (dateBox)
            controller->chooseDateFormat(position);
        else
            controller->chooseTimeAfter(position);
        QCOMPARE(rebuilt.count(), 1);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            const PreferenceKeys::Key *key = PreferenceKeys::find(it.key());
            // An unknown key name gives null, and the casts below dereference the pointer, so the
            // test has to stop here.
            QVERIFY(key);
            // The type of the expected value selects the cast, and static_cast does not check it.
            // A data row must therefore give an int for an integer key and text for a text key.
            if (it.value().typeId() == QMetaType::Int)
                QCOMPARE(prefs()->getInt(static_cast<const PreferenceKeys::IntKey &>(*key)),
                    std::optional<int>(it.value().toInt()));
            else
                QCOMPARE(prefs()->getString(static_cast<const PreferenceKeys::TextKey &>(*key)),
                    std::optional<QString>(it.value().toString()));
        }

        // The new controller can know the position only from the store.
        controller = freshController();
        QCOMPARE(dateBox ? controller->selectedFormatIndex() : controller->selectedTimeIndex(), position);
    }

    void storedPositionsOutsideTheListsShowTheFirstEntries()
    {
        // The eight formats have positions 0 to 7, so 8 is the first one outside the list.
        prefs()->setInt(PreferenceKeys::dateFormatListIndex, 8);
        prefs()->setInt(PreferenceKeys::timeFormatListIndex, 99);
        ClockSettingsController *controller = freshController();
        QCOMPARE(controller->selectedFormatIndex(), 0);
        QCOMPARE(controller->selectedTimeIndex(), 0);
        // A position the lists do not hold chooses nothing.
        controller->chooseTimeAfter(13);
        // The stored 99 survives both the fallback to entry 0 and the refused choice of 13, one
        // past the last position 12. Falling back changes what is shown, not what is stored.
        QCOMPARE(prefs()->getInt(PreferenceKeys::timeFormatListIndex), std::optional<int>(99));
    }

    void previewsShowTheMomentTheControllerWasBuilt()
    {
        ClockSettingsController *controller = freshController();
        QStringList previews;
        for (const DateFormatList &format : controller->dateFormats())
            previews.append(format.preview);
        QCOMPARE(controller->dateFormatTexts(), previews);
        // The stored pattern for position 1, "EEEE,d MMMM", has no space after the comma, but its
        // preview has one.
        QVERIFY(previews.at(1).contains(QStringLiteral(", ")));
    }

    void pageChoosesFromTheDropDowns_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("landscape") << QSize(1100, 750);
        QTest::newRow("portrait") << QSize(750, 1100);
    }

    void pageChoosesFromTheDropDowns()
    {
        QFETCH(QSize, window);
        // Only the position is stored, without minutes, and the box still has to show "10
        // minutes".
        prefs()->setInt(PreferenceKeys::timeFormatListIndex, 2);
        QmlHarness harness(window);
        QVERIFY2(harness.load(QStringLiteral("views/clock_settings/ClockSetting.qml")),
            qPrintable(harness.errors().join('\n')));
        QQuickItem *interval = harness.find(QStringLiteral("displayAfterBox"));
        QCOMPARE(interval->property("displayText").toString(), QStringLiteral("10 minutes"));

        harness.click(interval);
        QObject *popup = harness.findObject(QStringLiteral("displayAfterBoxPopup"));
        // The entries can be clicked only once the popup is open, so the test waits for that.
        TRY_VERIFY(popup && popup->property("opened").toBool());
        QQuickItem *entry = harness.find(QStringLiteral("displayAfterBoxEntry_5"));
        QVERIFY(entry);
        harness.click(entry);
        QCOMPARE(prefs()->getInt(PreferenceKeys::timeFormatListIndex), std::optional<int>(5));
        // Entry 5 stands for 5 times 5 minutes.
        QCOMPARE(prefs()->getInt(PreferenceKeys::selectedTimeInterval), std::optional<int>(25));
        QCOMPARE(interval->property("displayText").toString(), QStringLiteral("25 minutes"));

        QQuickItem *date = harness.find(QStringLiteral("dateFormatBox"));
        QCOMPARE(date->property("displayText").toString(), DateFormatList::getDateFormatList().first().preview);
        // Item coordinates are relative to the parent, so both boxes are mapped to the scene
        // before they are compared. In either orientation the date box lies above the interval box
        // and ends inside the window.
        QVERIFY(date->mapToScene(QPointF(0, 0)).y() < interval->mapToScene(QPointF(0, 0)).y());
        QVERIFY(date->mapToScene(QPointF(date->width(), 0)).x() <= window.width());
        QVERIFY(harness.errors().isEmpty());
    }
};

QTEST_MAIN(TestClockSettings)
#include "tst_clock_settings.moc"
