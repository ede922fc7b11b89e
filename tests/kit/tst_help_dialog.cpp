/*
 * Checks the help popup from its data up to its behaviour on screen: the table of titles, insets
 * and texts by key, the splitting of entries into pieces, the rich text made from them, and then
 * the QML dialog itself. The popup tests open the dialog through openHelp() and find a spot to tap
 * with linkPoint(). Links end in a recording launcher and errors in a recording crash reporter, so
 * no browser is started and the tests can read what was asked for. Both recorders are published
 * once in initTestCase() and shared by the tests, and init() clears them before each data row.
 */
#include "settings/AppSettings.h"
#include "support/QmlHarness.h"
#include "support/RecordingCrashReporter.h"
#include "support/RecordingUrlLauncher.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/CrashReporting.h"
#include "utilities/SizeConfig.h"
#include "widgets/HelpTextRenderer.h"
#include "widgets/HelpTexts.h"
#include "widgets/LinkLauncher.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {
// Keeps the order of the entries, along with empty and repeated headings, so a comparison also
// notices an entry that moved or vanished.
QStringList headings(const HelpText &text)
{
    QStringList result;
    for (const HelpEntry &entry : text)
        result.append(entry.heading);
    return result;
}

QString url(const char *address)
{
    return QString::fromUtf8(address);
}

// The help popup of a key, opened.
QObject *openHelp(QmlHarness &harness, const QString &key)
{
    // Loading creates the dialog closed, so it has to be opened by name through the meta-object.
    // The result is null both when loading fails and when the popup has not finished opening
    // within the wait; callers print the harness errors in either case.
    QObject *dialog = harness.load(QStringLiteral("widgets/HelpDialog.qml"), {{"screenName", key}});
    if (!dialog)
        return nullptr;
    QMetaObject::invokeMethod(dialog, "open");
    if (!TestTimeouts::waitFor([dialog] { return dialog->property("opened").toBool(); }))
        return nullptr;
    return dialog;
}

// The first point of a rich text item that lies on a link.
std::optional<QPointF> linkPoint(QQuickItem *text)
{
    // Probes a grid with a step of 4 pixels, row by row from (2, 2), then (6, 2) and so on, and
    // stops at the first hit. The point is in the item's own coordinates, which is how the tests
    // hand it to click().
    for (qreal y = 2; y < text->height(); y += 4) {
        for (qreal x = 2; x < text->width(); x += 4) {
            QString link;
            // The arguments must be qreal to match the signature of linkAt. If the call did not
            // match, it would fail and leave the link empty, which reads the same as no link at
            // this point.
            QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x), Q_ARG(qreal, y));
            if (!link.isEmpty())
                return QPointF(x, y);
        }
    }
    // Reached when no probe met a link, so callers verify the result before they dereference it.
    return std::nullopt;
}
} // namespace

class TestHelpDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnvironment::setUpApplication();
        auto browser = std::make_unique<RecordingUrlLauncher>();
        // The plain pointer is taken before the move, which leaves the unique_ptr empty. From then
        // on the registry owns the recorder and the test just looks into it.
        _browser = browser.get();
        TestEnvironment::registry().publish<UrlLauncher>(std::move(browser));
        auto reporter = std::make_unique<RecordingCrashReporter>();
        _reporter = reporter.get();
        TestEnvironment::registry().publish<CrashReporter>(std::move(reporter));
        // Comes after the reporter is published, so that crash reporting starts with the recording
        // one in place.
        QVERIFY(CrashReporting::initialise());
    }

    void init()
    {
        // One test turns launching off, so it is turned on again here; the lists are emptied so
        // that a test can compare them whole.
        _browser->launchable = true;
        _browser->asked.clear();
        _browser->launched.clear();
        _reporter->records.clear();
    }

    void keyTable_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<qreal>("landscapeInset");
        QTest::addColumn<qreal>("portraitInset");
        QTest::addColumn<int>("body"); // 0 none, 1 empty text, 2 text
        // The fields have the same types as the columns, because Qt Test checks the type of each
        // value streamed into a row. A const char pointer is the exception: it is turned into a
        // QString.
        const struct
        {
            const char *key, *title;
            qreal landscape, portrait;
            int body;
        } rows[] = {
            {"HomeScreen", "Home Screen", 8, 8, 2},
            {"StudentMic", "Student Mic", 8, 17, 2},
            {"TeacherMic", "Teacher Mic", 8, 8, 2},
            {"VolumeLevelScreen", "Volume Levels", 8, 8, 2},
            {"Settings", "Settings", 9, 16, 2},
            {"AboutTorvane", "About", 32, 35, 2},
            {"TorvaneDevice", "Devices", 26, 30, 2},
            {"RegistredMicrophone", "Add Microphone", 9, 16, 2},
            {"ClockSetting", "Clock Settings", 24, 28, 2},
            {"SignOut", "Sign Out", 23, 29, 2},
            {"BluetoothScreen", "Bluetooth", 12, 16, 2},
            {"BackgroundScreen", "Background", 32, 36, 2},
            {"Vistrel", "Vistrel", 8, 8, 2},
            {"Glimra", "Glimra", 10, 15, 2},
            {"ChangeRoom", "Select Room", 9, 15, 2},
            {"Myaccount", "My Account", 8, 8, 2},
            {"CorvelHorizontalDetailPage", "CORVEL", 8, 8, 2},
            {"CorvelCampusHorizontalDetailPage", "CORVEL Campus", 8, 8, 2},
            {"ConnectivityErrorScreen", "", 8, 8, 1},
            {"ConnectedDevicePage", "", 10, 15, 0},
            {"VistrelSetting", "", 8, 8, 0},
            // Keys compare exactly, with case.
            {"homescreen", "", 8, 8, 0},
            {"EventsScreen", "", 8, 8, 0},
        };
        // The key doubles as the row name, so a failure names the screen it belongs to.
        for (const auto &row : rows)
            QTest::newRow(row.key) << row.key << row.title << row.landscape << row.portrait << row.body;
    }

    void keyTable()
    {
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(qreal, landscapeInset);
        QFETCH(qreal, portraitInset);
        QFETCH(int, body);
        QCOMPARE(HelpTexts::helpScreenTitles(key), title);
        // Insets are looked up apart from the text: ConnectedDevicePage has no help text, yet
        // keeps insets of 10 and 15. A key that is not known gets 8 both ways and an empty title.
        QCOMPARE(HelpTexts::verticalInsetUnits(key, true), landscapeInset);
        QCOMPARE(HelpTexts::verticalInsetUnits(key, false), portraitInset);
        const std::optional<HelpText> text = HelpTexts::helpText(key);
        // No text and an empty text are different answers, and the popup treats them differently.
        // Code 0 expects no value, 1 a value without entries, 2 a value with entries.
        QCOMPARE(text.has_value(), body > 0);
        if (text)
            QCOMPARE(text->isEmpty(), body == 1);
    }

    void headingsAreTheOnesGiven_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("headings");
        // Shared by the two microphone pages. Blanks and line breaks at the end of a heading
        // belong to it and are compared too.
        const QStringList status = {"Signal Status:\n", "Green ", "Amber", "Amber (fading)", "Amber (short flash)",
            "Battery Status:\n", "Green (fading)", "Green", "Red"};
        const QStringList corvel
            = {"Volume knob: ", "Lock button: ", "Mic Registration button: ", "Bluetooth button: "};
        QTest::newRow("HomeScreen") << "HomeScreen"
                                    << QStringList{"1. Access User Settings: ", "2. Adjust Sound Level: ",
                                           "3. Teacher Mic: ", "4. Student Mic: ", "5. Clock: ", "6. Widget: ",
                                           "7. Alert Button (if visible): ", "8. Intercom (if visible): ",
                                           "9. Vistrel (if visible): ", "10. CORVEL (if visible): "};
        // The plus binds tighter than the stream operator, so the lists are joined before they go
        // into the row. StudentMic thus has 2 + 9 = 11 headings.
        QTest::newRow("StudentMic") << "StudentMic" << QStringList{"", "Mute Button: "} + status;
        QTest::newRow("TeacherMic") << "TeacherMic"
                                    << QStringList{"", "Alert buttons (IF your school is utilizing Alerts): ",
                                           "Mute Button: ", "Volume Up / Down: ", "Yellow Circle, Blue Diamond: "}
                + status + QStringList{"Troubleshooting: "};
        QTest::newRow("CorvelHorizontalDetailPage")
            << "CorvelHorizontalDetailPage" << corvel + QStringList{"Diamond button: ", "Circle button: "};
        QTest::newRow("CorvelCampusHorizontalDetailPage")
            << "CorvelCampusHorizontalDetailPage" << corvel + QStringList{"Intercom button: ", "Alert button: "};
        QTest::newRow("VolumeLevelScreen")
            << "VolumeLevelScreen"
            << QStringList{"", "Speakers: ", "All Mics: ", "Audio In 2: ", "Audio In 3: ", "Save My Setup: ",
                   "Revert to Saved Setup: ", "Teacher Voice Priority: "};
        QTest::newRow("Settings") << "Settings"
                                  << QStringList{"", "My Account: ", "About Veloran: ", "Torvane Device: ",
                                         "Add New Microphone: ", "Pair Bluetooth Device: ", "Clock Settings: ",
                                         "Background Image: ", "Sign Out: "};
        QTest::newRow("AboutTorvane") << "AboutTorvane" << QStringList{""};
        QTest::newRow("TorvaneDevice") << "TorvaneDevice" << QStringList{"", "Change Rooms"};
        QTest::newRow("RegistredMicrophone") << "RegistredMicrophone" << QStringList{""};
        QTest::newRow("ClockSetting") << "ClockSetting" << QStringList{"", "Date Format: ", "Display After: "};
        QTest::newRow("SignOut") << "SignOut" << QStringList{""};
        QTest::newRow("BluetoothScreen") << "BluetoothScreen" << QStringList{"", "Note: ", "RESET"};
        QTest::newRow("BackgroundScreen") << "BackgroundScreen" << QStringList{""};
        QTest::newRow("Vistrel") << "Vistrel"
                                 << QStringList{"", "Note: ", "Preset", "Save", "Delete/Clear.", " Save.\n"};
        QTest::newRow("Glimra") << "Glimra" << QStringList{""};
        QTest::newRow("ChangeRoom") << "ChangeRoom"
                                    << QStringList{"", "• No rooms allocated: ", "• No audio device assigned: ",
                                           "• No Network Connectivity: "};
        // The profile link is an entry of its own between two text entries, which supply the
        // opening and the closing bracket around it.
        QTest::newRow("Myaccount") << "Myaccount"
                                   << QStringList{"", "Email: ", "Role: ", "View Profole: ",
                                          "##hyper-link##" + url(AppSettings::helpProfileUrl), " "};
    }

    void headingsAreTheOnesGiven()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, headings);
        // Each row must name a key that has help text with at least one entry, since the optional
        // is dereferenced and last() is called without a check.
        const HelpText text = *HelpTexts::helpText(key);
        // The leading colons reach the helper function, which the local variable of the same name
        // hides.
        QCOMPARE(::headings(text), headings);
        // Entries end with a blank line or a line break; the last one with neither.
        QVERIFY(!text.last().text.endsWith(QLatin1Char('\n')));
    }

    void quotedTexts()
    {
        const HelpText settings = *HelpTexts::helpText(QStringLiteral("Settings"));
        QCOMPARE(settings.first().text, QStringLiteral("Scroll down to see all available settings.\n\n"));
        QCOMPARE(settings.last().text, QStringLiteral("Sign out of Veloran"));
        const HelpText student = *HelpTexts::helpText(QStringLiteral("StudentMic"));
        // Indexes count entries from zero. In StudentMic two entries come before the status block,
        // so 3 is its "Green " line and 8 is "Green (fading)".
        QCOMPARE(student.at(3).text, QStringLiteral("= Unmuted,\n"));
        QCOMPARE(student.at(8).text, QStringLiteral(" = Fully charged,  \n"));
        QCOMPARE(student.last().text, QStringLiteral(" = Low battery."));
        const HelpText teacher = *HelpTexts::helpText(QStringLiteral("TeacherMic"));
        // Here five entries come before the status block, so its "Green (fading)" and "Red" lines
        // are at 11 and 13. "Red" is not the last entry on this page, which is why its text ends
        // with a blank line, unlike the one in StudentMic.
        QCOMPARE(teacher.at(11).text, QStringLiteral(" = Fully charged,\n"));
        QCOMPARE(teacher.at(13).text, QStringLiteral(" = Low battery.\n\n"));
        const HelpText account = *HelpTexts::helpText(QStringLiteral("Myaccount"));
        QCOMPARE(account.at(3).text, QStringLiteral("Access your user profile (requires internet connection). ("));
        QCOMPARE(account.last().text, QStringLiteral(")."));
        QCOMPARE(HelpTexts::helpText(QStringLiteral("ClockSetting"))->last().text,
            QStringLiteral("Choose when the screensaver appears. "));
    }

    void rendererPieces_data()
    {
        using P = HelpTextRenderer::Piece;
        QTest::addColumn<HelpText>("text");
        QTest::addColumn<QList<P>>("pieces");
        // An entry is a heading and a text; a piece is a kind, its visible text and an address. An
        // empty heading yields no piece, so this entry gives one passage.
        QTest::newRow("passage") << HelpText{{"", "Charge it."}} << QList<P>{{P::Passage, "Charge it.", {}}};
        QTest::newRow("bold heading then text") << HelpText{
            {"Mute Button: ", "mutes."}} << QList<P>{{P::Heading, "Mute Button: ", {}}, {P::Passage, "mutes.", {}}};
        // An empty text adds no piece either, so the heading stands alone and keeps its line break
        // for the renderer.
        QTest::newRow("heading with a line break, empty text")
            << HelpText{{"Signal Status:\n", ""}} << QList<P>{{P::Heading, "Signal Status:\n", {}}};
        QTest::newRow("link keeps its leading blank")
            << HelpText{{"##hyper-link## Contact Support", "https://help.example/contact"}}
            << QList<P>{{P::Link, " Contact Support", "https://help.example/contact"}};
        // In a link entry the text field holds the address. With nothing left of the heading once
        // the tag is gone, the address doubles as the visible text.
        QTest::newRow("link without text shows the address")
            << HelpText{{"##hyper-link##", "https://help.example/profile"}}
            << QList<P>{{P::Link, "https://help.example/profile", "https://help.example/profile"}};
        QTest::newRow("every tag removed") << HelpText{{"##hyper-link##Guide##hyper-link##", "https://g.example"}}
                                           << QList<P>{{P::Link, "Guide", "https://g.example"}};
    }

    void rendererPieces()
    {
        QFETCH(HelpText, text);
        QFETCH(QList<HelpTextRenderer::Piece>, pieces);
        QCOMPARE(HelpTextRenderer::pieces(text), pieces);
    }

    void richTextStylesAndEscapes()
    {
        const HelpText text = {
            {"", "Use <b>this</b> & that\tbutton.\n"},
            {"Note: ", "read"},
            {"##hyper-link##Veloran App User Guide", "https://help.example/guide?a=1&b=2"},
        };
        // The HTML is parsed back by Qt instead of being compared as a string, so the test checks
        // what a reader sees and not how the markup is written. The sizes 21 and 18 differ so that
        // the body and the link can be told apart below.
        QTextDocument document;
        document.setHtml(HelpTextRenderer::mainDiscriptionTextWidget(text, 21, 18));
        // Markup inside a text stays text; the tab is a blank; the line break breaks the line.
        QCOMPARE(
            document.toPlainText(), QStringLiteral("Use <b>this</b> & that button.\nNote: readVeloran App User Guide"));

        QHash<QString, QTextCharFormat> formats;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            // A fragment is a run of text with one format, so each run is filed under its own
            // wording. Looking up a wording that is not there gives a default format, which fails
            // the bold, size and anchor checks.
            for (auto it = block.begin(); !it.atEnd(); ++it)
                formats.insert(it.fragment().text(), it.fragment().charFormat());
        }
        const QTextCharFormat heading = formats.value(QStringLiteral("Note: "));
        QCOMPARE(heading.fontWeight(), int(QFont::Bold));
        QCOMPARE(heading.property(QTextFormat::FontPixelSize).toInt(), 21);
        QCOMPARE(heading.foreground().color(), QColor(97, 97, 97));
        const QTextCharFormat link = formats.value(QStringLiteral("Veloran App User Guide"));
        QVERIFY(link.isAnchor());
        // The ampersand in the address must survive escaping into HTML and parsing back.
        QCOMPARE(link.anchorHref(), QStringLiteral("https://help.example/guide?a=1&b=2"));
        QVERIFY(link.fontUnderline());
        // The link keeps its own size inside a larger body.
        QCOMPARE(link.property(QTextFormat::FontPixelSize).toInt(), 18);
        QCOMPARE(formats.value(QStringLiteral("read")).fontWeight(), int(QFont::Normal));
    }

    void popupShowsWhatItsKeyHas_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("text");
        QTest::addColumn<bool>("footers");
        QTest::newRow("help text") << "ChangeRoom"
                                   << "Select Room" << true << true;
        // The footers depend on whether the key has a help text at all, not on whether that text
        // has entries. This is where the difference between an empty text and none shows on
        // screen.
        QTest::newRow("empty help text: footers only") << "ConnectivityErrorScreen"
                                                       << "" << false << true;
        QTest::newRow("no help text: icon only") << "VistrelSetting"
                                                 << "" << false << false;
        QTest::newRow("unknown key") << "homescreen"
                                     << "" << false << false;
    }

    void popupShowsWhatItsKeyHas()
    {
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(bool, text);
        QFETCH(bool, footers);
        QmlHarness harness;
        QObject *dialog = openHelp(harness, key);
        QVERIFY2(dialog, qPrintable(harness.errors().join('\n')));
        QVERIFY(harness.find(QStringLiteral("helpInfoIcon"))->isVisible());
        QCOMPARE(harness.find(QStringLiteral("helpTitle"))->property("text").toString(), title);
        // Just the presence of text is compared here; its wording is covered by the tests of the
        // table and the renderer.
        QCOMPARE(!harness.find(QStringLiteral("helpText"))->property("text").toString().isEmpty(), text);
        QCOMPARE(harness.find(QStringLiteral("helpDivider"))->isVisible(), footers);
        QCOMPARE(harness.find(QStringLiteral("helpUserGuide"))->isVisible(), footers);
        QCOMPARE(harness.find(QStringLiteral("helpSupport"))->isVisible(), footers);
    }

    void popupGeometry_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("key");
        QTest::addColumn<qreal>("inset");
        // The vertical inset is in hundredths of the window height: 9 units of 8 pixels make 72,
        // and in portrait 16 units of 12.8 make 204.8.
        QTest::newRow("landscape Settings") << QSize(1280, 800) << "Settings" << 9 * 8.0;
        QTest::newRow("portrait Settings") << QSize(800, 1280) << "Settings" << 16 * 12.8;
    }

    void popupGeometry()
    {
        QFETCH(QSize, window);
        QFETCH(QString, key);
        QFETCH(qreal, inset);
        QmlHarness harness(window);
        QObject *dialog = openHelp(harness, key);
        QVERIFY2(dialog, qPrintable(harness.errors().join('\n')));
        // Horizontal measures use hundredths of the width instead. At 1280 a unit is 12.8 pixels,
        // so the popup starts at 230.4, is 819.2 wide and has a body of 768.
        const qreal wu = window.width() / 100.0;
        QCOMPARE(dialog->property("x").toReal(), 18 * wu);
        QCOMPARE(dialog->property("width").toReal(), window.width() - 36 * wu);
        QCOMPARE(dialog->property("y").toReal(), inset);
        // The inset is taken off at the top and the bottom: 800 - 2 * 72 leaves 656 pixels in
        // landscape.
        QCOMPARE(dialog->property("height").toReal(), window.height() - 2 * inset);
        QCOMPARE(harness.find(QStringLiteral("helpBody"))->width(), 60 * wu);
    }

    void longBodyScrollsAndStartsAtTheTop()
    {
        QmlHarness harness(QSize(1280, 800));
        QObject *dialog = openHelp(harness, QStringLiteral("TeacherMic"));
        QVERIFY2(dialog, qPrintable(harness.errors().join('\n')));
        QQuickItem *body = harness.find(QStringLiteral("helpBody"));
        // The rest of the test needs a body that overflows; TeacherMic, with 15 entries, is used
        // for that.
        QVERIFY(body->property("contentHeight").toReal() > body->height());
        // The scroll bar shows before any scrolling.
        QQuickItem *bar = harness.find(QStringLiteral("helpScrollBar"));
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->property("policy").toInt(), 2); // ScrollBar.AlwaysOn

        // Moves away from the top first, as the check at the end would otherwise hold without any
        // reset.
        body->setProperty("contentY", 300);
        QMetaObject::invokeMethod(dialog, "close");
        // Waits until the popup is gone before opening it again, so that the second opening is a
        // full one. It is the same dialog object, so a position of 0 cannot come from a fresh
        // load.
        TRY_VERIFY(!dialog->property("visible").toBool());
        QMetaObject::invokeMethod(dialog, "open");
        TRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(body->property("contentY").toReal(), 0.0);
    }

    void tapOutsideCloses()
    {
        QmlHarness harness;
        QObject *dialog = openHelp(harness, QStringLiteral("Glimra"));
        QVERIFY2(dialog, qPrintable(harness.errors().join('\n')));
        // The popup starts at 18 percent of the window width, so a point 20 pixels from the left
        // edge lies outside it in any window wider than about 111 pixels.
        harness.click(harness.window()->contentItem(), QPointF(20, 20));
        TRY_VERIFY(!dialog->property("visible").toBool());
    }

    void linksOpenInTheBrowser()
    {
        QmlHarness harness;
        QObject *dialog = openHelp(harness, QStringLiteral("AboutTorvane"));
        QVERIFY2(dialog, qPrintable(harness.errors().join('\n')));
        QQuickItem *guide = harness.find(QStringLiteral("helpUserGuide"));
        // The link may cover just part of the text item, so a point on it is searched for instead
        // of tapping a fixed place.
        const std::optional<QPointF> point = linkPoint(guide);
        QVERIFY(point);
        harness.click(guide, *point);
        // Comparing the whole list also shows that one tap launches the address once.
        QCOMPARE(_browser->launched, QList<QUrl>{QUrl(url(AppSettings::helpUserGuideUrl))});
        QVERIFY(_reporter->records.isEmpty());
        // Following a link leaves the popup open.
        QVERIFY(dialog->property("visible").toBool());
    }

    void anAddressThatCannotOpenRaisesAnError()
    {
        // Set after init() has turned launching on and before the tap, so the launcher refuses
        // this address.
        _browser->launchable = false;
        QmlHarness harness;
        QObject *dialog = openHelp(harness, QStringLiteral("AboutTorvane"));
        QVERIFY2(dialog, qPrintable(harness.errors().join('\n')));
        QQuickItem *support = harness.find(QStringLiteral("helpSupport"));
        const std::optional<QPointF> point = linkPoint(support);
        QVERIFY(point);
        harness.click(support, *point);

        const QString address = url(AppSettings::helpContactSupportUrl);
        // The launcher was asked about the address but launched nothing, so the failure is noticed
        // before an attempt to open it.
        QCOMPARE(_browser->asked, QList<QUrl>{QUrl(address)});
        QVERIFY(_browser->launched.isEmpty());
        QCOMPARE(_reporter->records.size(), 1);
        QCOMPARE(_reporter->records.first().error, QStringLiteral("Could not launch ") + address);
        QVERIFY(_reporter->records.first().fatal);
        // Nothing changes on screen.
        QVERIFY(dialog->property("visible").toBool());

        // Emptied so that first() below reads the report of the direct call and not the one from
        // the tap.
        _reporter->records.clear();
        // Goes past the popup to the function itself. It reports failure by returning false, and
        // the message repeats the given text unchanged even though it is no proper address.
        QVERIFY(!LinkLauncher::launchURL(QStringLiteral("not a url ::")));
        QCOMPARE(_reporter->records.first().error, QStringLiteral("Could not launch not a url ::"));
    }

private:
    // Neither pointer owns its object. They are set in initTestCase() and stay usable as long as
    // the registry keeps the published recorders.
    RecordingUrlLauncher *_browser = nullptr;
    RecordingCrashReporter *_reporter = nullptr;
};

QTEST_MAIN(TestHelpDialog)
#include "tst_help_dialog.moc"
