/*
 * Table-driven checks of the rules that decide what the home screen shows: microphone buttons,
 * icons and badge, the Corvel entry and its page, the controls, and the error strip with its
 * dimmed volume controls. Each rule is a static call whose result depends on the arguments passed
 * in, so no window, network or device is set up. Qt Test runs each _data slot first, then calls
 * the slot of the same name once per row, handing over the inputs and expected results by column
 * name.
 */
#include "view_models/ReachabilityRules.h"
#include "views/home/HomescreenRules.h"

#include <QTest>

class TestHomescreenRules : public QObject
{
    Q_OBJECT

private slots:
    void microphoneButtons_data();
    void microphoneButtons();
    void corvelAndControls_data();
    void corvelAndControls();
    void errorStrip_data();
    void errorStrip();
};

void TestHomescreenRules::microphoneButtons_data()
{
    // The column types and order here must match both the values streamed into each row and the
    // QFETCH calls in microphoneButtons(), because Qt Test checks them at run time and not at
    // compile time.
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("activeMics");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("zorlaIcons");
    QTest::addColumn<bool>("badge");

    // A string literal streamed into a row is stored as a QString, which is why it fits the
    // QString model column.
    QTest::newRow("base station answered") << false << true << "RQ-410" << true << 2 << true << false << true;
    // The badge is expected even though the buttons are hidden: the badge rule is given only
    // model, activeMics and count, not availability.
    QTest::newRow("status page silent") << false << false << "RQ-410" << true << 2 << false << false << true;
    // Tower models keep their buttons without an answering status page, switch to the Zorla icons,
    // and get no badge even with two active microphones.
    QTest::newRow("tower system without status page")
        << false << false << "RQ-ZORLA" << true << 2 << true << true << false;
    QTest::newRow("other tower system, lower case")
        << false << false << "wv-olp" << false << 0 << true << true << false;
    // Demo mode shows the buttons although available is false. The badge stays off because
    // activeMics is false, even with a count of 1; the next row covers the reverse, active but
    // with a count of 0.
    QTest::newRow("demo mode") << true << false << "Q-2K" << false << 1 << true << false << false;
    QTest::newRow("no microphone counted") << false << true << "RQ-2K" << true << 0 << true << false << false;
    QTest::newRow("campus unit, lower case") << false << true << "rq-2k" << true << 3 << true << false << true;
}

void TestHomescreenRules::microphoneButtons()
{
    QFETCH(bool, demo);
    QFETCH(bool, available);
    QFETCH(QString, model);
    QFETCH(bool, activeMics);
    QFETCH(int, count);
    QFETCH(bool, shown);
    QFETCH(bool, zorlaIcons);
    QFETCH(bool, badge);

    QCOMPARE(HomescreenRules::micButtonsVisible(demo, available, model), shown);
    // One flag drives both icon checks, so a model must take its teacher and student icons from
    // the same set.
    QCOMPARE(HomescreenRules::teacherMicIcon(model),
        zorlaIcons ? QStringLiteral("assets/images/Zorla_Teacher_mic.svg")
                   : QStringLiteral("assets/images/teacherMic_Icon.svg"));
    QCOMPARE(HomescreenRules::studentMicIcon(model),
        zorlaIcons ? QStringLiteral("assets/images/Zorla_Student_Mic.svg")
                   : QStringLiteral("assets/images/studentMic_Icon.svg"));
    QCOMPARE(HomescreenRules::micBadgeVisible(model, activeMics, count), badge);
}

void TestHomescreenRules::corvelAndControls_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<int>("events");
    QTest::addColumn<bool>("corvel");
    QTest::addColumn<QString>("corvelPage");
    QTest::addColumn<bool>("controls");

    const QString campus = QStringLiteral("views/corvel_device/CorvelCampusHorizontalDetailPage.qml");
    const QString classroom = QStringLiteral("views/corvel_device/CorvelHorizontalDetailPage.qml");
    // Only this row expects the campus page. The rows below get the classroom page, including
    // those where the Corvel entry itself is hidden, so the page rule returns a usable path for
    // each model listed.
    QTest::newRow("campus unit with events") << "RQ-2K" << false << 3 << true << campus << true;
    QTest::newRow("classroom unit without events") << "q-2k" << false << 0 << true << classroom << false;
    // Compared with the row above, only demo mode differs in effect: with 0 events it turns the
    // controls from hidden to shown.
    QTest::newRow("classroom unit in demo mode") << "Q-2K" << true << 0 << true << classroom << true;
    QTest::newRow("older unit with events") << "RQ-410" << false << 1 << false << classroom << true;
    // Four events are not enough here, since the tower model overrides the event count; the older
    // unit above needs just one.
    QTest::newRow("tower system with events") << "RQ-ZORLA" << false << 4 << false << classroom << false;
}

void TestHomescreenRules::corvelAndControls()
{
    QFETCH(QString, model);
    QFETCH(bool, demo);
    QFETCH(int, events);
    QFETCH(bool, corvel);
    QFETCH(QString, corvelPage);
    QFETCH(bool, controls);

    QCOMPARE(HomescreenRules::corvelVisible(model), corvel);
    QCOMPARE(HomescreenRules::corvelPage(model), corvelPage);
    QCOMPARE(HomescreenRules::controlsVisible(demo, events, model), controls);
}

void TestHomescreenRules::errorStrip_data()
{
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("audioUnreachable");
    QTest::addColumn<bool>("campusUnreachable");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("campusServer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dimmed");

    // The strings are compared exactly, punctuation included: this combined message has no closing
    // full stop, while the two single ones do.
    const QString both
        = QStringLiteral("Cannot communicate with the Audio device and Dravik Server. Please contact your IT admin");
    const QString audio = QStringLiteral("Cannot communicate with the Audio device. Please contact your IT admin.");
    const QString campus = QStringLiteral("Cannot communicate with the Dravik Server. Please contact your IT admin.");
    QTest::newRow("all well") << false << false << false << true << "10.0.0.9" << QString() << false;
    // A silent base station yields the combined message as soon as a campus server is configured,
    // even though campusUnreachable is false. With no server configured, the next row expects the
    // audio message alone.
    QTest::newRow("base station silent, campus configured")
        << false << true << false << true << "10.0.0.9" << both << true;
    QTest::newRow("base station silent, no campus") << false << true << false << true << "" << audio << true;
    QTest::newRow("both silent") << false << true << true << true << "10.0.0.9" << both << true;
    // Losing only the campus server changes the text but leaves the volume controls undimmed,
    // because dimming follows the audio device.
    QTest::newRow("campus silent") << false << false << true << true << "10.0.0.9" << campus << false;
    // Being offline empties the text, yet dimming stays on: volumeControlsDimmed() is not told
    // about the online state.
    QTest::newRow("offline: the offline strip instead")
        << false << true << true << false << "10.0.0.9" << QString() << true;
    QTest::newRow("demo mode") << true << true << true << true << "10.0.0.9" << QString() << false;
}

void TestHomescreenRules::errorStrip()
{
    QFETCH(bool, demo);
    QFETCH(bool, audioUnreachable);
    QFETCH(bool, campusUnreachable);
    QFETCH(bool, online);
    QFETCH(QString, campusServer);
    QFETCH(QString, text);
    QFETCH(bool, dimmed);

    QCOMPARE(ReachabilityRules::homeErrorText(demo, audioUnreachable, campusUnreachable, online, campusServer), text);
    QCOMPARE(ReachabilityRules::volumeControlsDimmed(demo, audioUnreachable), dimmed);
    // The second argument is the opacity used when not dimmed, so it comes back as 0.5, while a
    // dimmed icon drops to 0.15.
    QCOMPARE(ReachabilityRules::volumeIconOpacity(dimmed, 0.5), dimmed ? 0.15 : 0.5);
    // Demo mode plays no part in this rule. In the demo row both devices are unreachable, so the
    // label is still "Unavailable" although the error text is empty.
    const bool available = ReachabilityRules::shouldShowButton(audioUnreachable, campusUnreachable);
    QCOMPARE(available, !audioUnreachable && !campusUnreachable);
    QCOMPARE(ReachabilityRules::campusButtonLabel(available, QStringLiteral("Confirm?")),
        audioUnreachable || campusUnreachable ? QStringLiteral("Unavailable") : QStringLiteral("Confirm?"));
}

// No application object is created, so the rules tested here must not need an event loop or a GUI.
QTEST_APPLESS_MAIN(TestHomescreenRules)
#include "tst_homescreen_rules.moc"
