// What the microphone pages show of the shared state (rows, model groups, refresh pill) and the
// placement rules of the pairing and registration pages' bottom notes.

#include "support/TestEnvironment.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/MicEventStore.h"
#include "views/welcome/WelcomeController.h"
#include "widgets/mic_widgets/BluetoothWidget.h"
#include "widgets/mic_widgets/MicrophoneDisplay.h"
#include "widgets/mic_widgets/RegisterMicrophoneWidget.h"

#include <QSignalSpy>
#include <QTest>

// Checks static and shared display logic directly, without loading a page. Each test puts values
// into the shared stores through their setters, then reads back what MicrophoneDisplay derives
// from them. The two inset tests instead pass window size and demo flag as arguments. Tests with a
// _data partner run once per table row, and init() runs before each such run, so no row relies on
// what an earlier one left behind.
class TestMicrophoneDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }
    void init()
    {
        TestEnvironment::resetState();
        MicEventStore::resetForTesting();
        MicrophoneDisplay::resetForTesting();
        // The flag is static and outlives a test, so a demo row would otherwise leave it on for
        // whatever runs next.
        WelcomeController::setIsDemoMode(false);
    }

    void rowsOfTheMicrophoneList();
    void rowsFollowTheListAndTheRoom();
    void modelGroups_data();
    void modelGroups();
    void refreshPill_data();
    void refreshPill();
    void bluetoothNoteInset_data();
    void bluetoothNoteInset();
    void registerNoteInset_data();
    void registerNoteInset();
};

void TestMicrophoneDisplay::rowsOfTheMicrophoneList()
{
    Micinfo withFirmware;
    withFirmware.id = 11;
    withFirmware.state = QStringLiteral("active");
    withFirmware.fwversion = QStringLiteral("2.04");
    Micinfo bare;
    // The capital A is deliberate, and id and fwversion stay unset so that this row shows the
    // fallbacks.
    bare.state = QStringLiteral("Active");

    const QVariantList rows
        = MicrophoneDisplay::rows({withFirmware, bare}, QStringLiteral("Room <b>12</b>"), QStringLiteral("Teacher"));
    QCOMPARE(rows.size(), 2);
    const QVariantMap first = rows.at(0).toMap();
    QCOMPARE(first.value("id").toLongLong(), 11);
    // Room and role are joined by one space, and markup in the room name comes through unchanged.
    QCOMPARE(first.value("title").toString(), QStringLiteral("Room <b>12</b> Teacher"));
    QCOMPARE(first.value("subtitle").toString(), QStringLiteral("US V2.04 | Mute when leaving room: Off"));
    QVERIFY(first.value("active").toBool());
    const QVariantMap second = rows.at(1).toMap();
    // An unset id has to arrive as a null value, not as a number that could pass for a real
    // microphone.
    QVERIFY(second.value("id").isNull());
    // Without a firmware version the subtitle falls back to 1.25.
    QCOMPARE(second.value("subtitle").toString(), QStringLiteral("US V1.25 | Mute when leaving room: Off"));
    // Only "active" exactly counts.
    QVERIFY(!second.value("active").toBool());

    // With an empty room name the joining space is dropped too.
    QCOMPARE(MicrophoneDisplay::rowTitle(QString(), QStringLiteral("Student")), QStringLiteral("Student"));
}

void TestMicrophoneDisplay::rowsFollowTheListAndTheRoom()
{
    MicrophoneDisplay *display = MicrophoneDisplay::instance();
    // The spies must exist before the first change, since they count only signals emitted after
    // they connect.
    QSignalSpy teacherRows(display, &MicrophoneDisplay::teacherRowsChanged);
    QSignalSpy studentRows(display, &MicrophoneDisplay::studentRowsChanged);
    Micinfo student;
    student.id = 3;
    MicEventStore::instance()->setStudentMicList({student});
    QCOMPARE(studentRows.size(), 1);
    QCOMPARE(teacherRows.size(), 0);
    // The room name is part of both titles, so the teacher rows signal as well, although no
    // teacher microphone was set.
    GetIpAddressFromTextfeild::setRoomName(QStringLiteral("Lab"));
    QCOMPARE(display->studentRows().first().toMap().value("title").toString(), QStringLiteral("Lab Student"));
    QCOMPARE(teacherRows.size(), 1);
}

void TestMicrophoneDisplay::modelGroups_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("pictureOnly");
    QTest::addColumn<bool>("queried");

    QTest::newRow("RQ-410") << "RQ-410" << false << true;
    // Matching ignores case.
    QTest::newRow("rq-2k") << "rq-2k" << false << true;
    QTest::newRow("Q-2K") << "Q-2K" << false << true;
    QTest::newRow("RQ-ZORLA") << "RQ-ZORLA" << true << false;
    QTest::newRow("wv-olp") << "wv-olp" << true << false;
    QTest::newRow("unknown") << "RQ-500" << false << false;
    // The name is not trimmed: one leading space puts a known model in neither group.
    QTest::newRow("padded") << " RQ-410" << false << false;
}

void TestMicrophoneDisplay::modelGroups()
{
    QFETCH(QString, model);
    QFETCH(bool, pictureOnly);
    QFETCH(bool, queried);
    GetIpAddressFromTextfeild::setAudioDevice(model);
    QCOMPARE(MicrophoneDisplay::isPictureOnlyModel(), pictureOnly);
    QCOMPARE(MicrophoneDisplay::isQueriedModel(), queried);
}

// The first row meets every condition for the pill; each later row breaks exactly one of them.
void TestMicrophoneDisplay::refreshPill_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("refreshing");
    QTest::addColumn<bool>("micInfoAvailable");
    QTest::addColumn<bool>("shown");

    QTest::newRow("refreshing a known list") << "RQ-2K" << false << true << true << true;
    QTest::newRow("not refreshing") << "RQ-2K" << false << false << true << false;
    QTest::newRow("no list answered yet") << "RQ-410" << false << true << false << false;
    QTest::newRow("demo") << "RQ-410" << true << true << true << false;
    QTest::newRow("other model") << "WV-OLP" << false << true << true << false;
}

void TestMicrophoneDisplay::refreshPill()
{
    QFETCH(QString, model);
    QFETCH(bool, demo);
    QFETCH(bool, refreshing);
    QFETCH(bool, micInfoAvailable);
    QFETCH(bool, shown);
    GetIpAddressFromTextfeild::setAudioDevice(model);
    WelcomeController::setIsDemoMode(demo);
    MicEventStore::instance()->setIsLoadingRefresh(refreshing);
    MicEventStore::instance()->setMicInfoAvailable(micInfoAvailable);
    QCOMPARE(MicrophoneDisplay::showsRefreshPill(), shown);
}

void TestMicrophoneDisplay::bluetoothNoteInset_data()
{
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<qreal>("inset");

    // The insets need their decimal point: a plain 28 would be an int, and QTest rejects data
    // whose type differs from the qreal column.
    QTest::newRow("landscape") << QSizeF(1280, 800) << false << 28.0;
    QTest::newRow("landscape demo") << QSizeF(1280, 800) << true << 65.0;
    QTest::newRow("portrait 800 x 1280") << QSizeF(800, 1280) << false << 60.0;
    QTest::newRow("portrait 800 x 1280 demo") << QSizeF(800, 1280) << true << 99.0;
    // One unit taller than 800 x 1280 already loses the 60 and gets the 28 of landscape.
    QTest::newRow("other portrait") << QSizeF(800, 1281) << false << 28.0;
    // Landscape in demo mode would give 65, so 99 shows that equal sides take the portrait branch.
    QTest::newRow("square counts as portrait") << QSizeF(900, 900) << true << 99.0;
}

void TestMicrophoneDisplay::bluetoothNoteInset()
{
    QFETCH(QSizeF, window);
    QFETCH(bool, demo);
    QFETCH(qreal, inset);
    QCOMPARE(BluetoothWidget::bottomNoteInset(window, demo), inset);
}

void TestMicrophoneDisplay::registerNoteInset_data()
{
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<qreal>("inset");

    // At exactly 1280 x 800 the inset is 50 even in demo mode; one unit wider, the demo flag
    // decides between 65 and 45.
    QTest::newRow("1280 x 800 demo") << QSizeF(1280, 800) << true << 50.0;
    QTest::newRow("800 x 1280") << QSizeF(800, 1280) << false << 50.0;
    QTest::newRow("1281 x 800 demo") << QSizeF(1281, 800) << true << 65.0;
    QTest::newRow("1281 x 800") << QSizeF(1281, 800) << false << 45.0;
}

void TestMicrophoneDisplay::registerNoteInset()
{
    QFETCH(QSizeF, window);
    QFETCH(bool, demo);
    QFETCH(qreal, inset);
    QCOMPARE(RegisterMicrophoneWidget::bottomNoteInset(window, demo), inset);
}

// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestMicrophoneDisplay)
#include "tst_microphone_display.moc"
