/*
 * Holds the application's help texts in one table keyed by screen name, with each screen's title
 * and its insets for both orientations. Builder functions make the longer texts and share the
 * passages that several screens have in common; the table calls them once, when it is first
 * needed, and is constant afterwards. The lookups at the end all go through find, so an unknown
 * key falls back to an empty title, no text and an inset of 8. The two footers stand outside the
 * table because they depend on no key.
 */
#include "widgets/HelpTexts.h"

#include "settings/AppSettings.h"

#include <QHash>

namespace {

// One row of the table. The rows are filled by position, so the order of these fields must match
// them: the two insets have the same type, and swapping them would compile without a word.
struct HelpScreen
{
    QString title;
    qreal landscapeInset = 8;
    qreal portraitInset = 8;
    // Has three states: no value means the screen has no help text, an empty list means it has one
    // with nothing in it, and otherwise the entries are drawn.
    // HelpDialogContent::hasHelpScreenData tells the first state from the other two.
    std::optional<HelpText> text;
};

// Turns an address constant of the settings into the QString that a HelpEntry carries.
QString link(const char *address)
{
    return QString::fromUtf8(address);
}

// Makes the nine status lines that end the student microphone's text and come near the end of the
// teacher's. The parameters cover where the two differ: blanks before two of the line breaks, and
// what follows the last line.
HelpText signalAndBatteryStatus(bool trailingBlanks, const QString &afterLowBattery)
{
    // The blanks are part of the text: the renderer's paragraph is set to pre-wrap, so spaces
    // before a line break are kept and not folded away.
    const QString charged
        = trailingBlanks ? QStringLiteral(" = Fully charged,  \n") : QStringLiteral(" = Fully charged,\n");
    const QString charging = trailingBlanks ? QStringLiteral(" = Charging,  \n") : QStringLiteral(" = Charging,\n");
    // The space between a bold label and its meaning has to be in one of the two strings, since
    // the renderer adds none: "Green " carries it in the label, " = Muted" in the text. The two
    // "Status" entries have no text and so stand as bold lines of their own.
    return {
        {QStringLiteral("Signal Status:\n"), QString()},
        {QStringLiteral("Green "), QStringLiteral("= Unmuted,\n")},
        {QStringLiteral("Amber"), QStringLiteral(" = Muted, \n")},
        {QStringLiteral("Amber (fading)"), QStringLiteral(" = Not connected, \n")},
        {QStringLiteral("Amber (short flash)"), QStringLiteral(" = Out of range. \n\n")},
        {QStringLiteral("Battery Status:\n"), QString()},
        {QStringLiteral("Green (fading)"), charged},
        {QStringLiteral("Green"), charging},
        {QStringLiteral("Red"), QStringLiteral(" = Low battery.") + afterLowBattery},
    };
}

// The four controls that both CORVEL pages begin with. Every entry ends in an empty line, the last
// one too, so that the entries a page appends start a paragraph of their own.
HelpText corvelFirstControls()
{
    return {
        {QStringLiteral("Volume knob: "),
            QStringLiteral("Turn it to change the main speaker volume. Pushing the knob mutes the speakers (amber) "
                           "or unmutes them (green).\n\n")},
        {QStringLiteral("Lock button: "),
            QStringLiteral("When it is lit, the volume, Bluetooth and microphone-pairing buttons are locked. Your "
                           "administrator's sequence of Bluetooth and pairing presses followed by Lock unlocks "
                           "them; the system may lock itself again after a while.\n\n")},
        {QStringLiteral("Mic Registration button: "),
            QStringLiteral("Press it once to start registration: the button and the Glimra flash green. Then hold "
                           "the microphone's Mute button for 4 seconds, until the triple beep, to register it.\n\n")},
        {QStringLiteral("Bluetooth button: "),
            QStringLiteral("Press it once to start pairing. The base station appears in your device's Bluetooth "
                           "list as \"Torvane A-01\" (the letter and number differ from unit to unit). Holding the "
                           "button resets the pairing.\n\n")},
    };
}

// The numbers are typed into the headings and not counted by the renderer, so adding, removing or
// moving an entry means renumbering those after it.
HelpText homeScreen()
{
    // Each entry but the last ends in two line breaks, which draw the empty line between
    // paragraphs; the last has none, so no blank space trails the text.
    return {
        {QStringLiteral("1. Access User Settings: "),
            QStringLiteral("The person icon in the upper left opens all settings: pairing microphones and Bluetooth "
                           "devices, clock settings, switching rooms, background pictures and more.\n\n")},
        {QStringLiteral("2. Adjust Sound Level: "),
            QStringLiteral("In the centre, the up and down arrows change the speaker volume. The Mute button mutes "
                           "and unmutes the speakers, and the levels button opens the mixer.\n\n")},
        {QStringLiteral("3. Teacher Mic: "), QStringLiteral("Details of your Vantor! teacher microphone.\n\n")},
        {QStringLiteral("4. Student Mic: "), QStringLiteral("Details of your Pellix! student microphone.\n\n")},
        {QStringLiteral("5. Clock: "),
            QStringLiteral("The clock icon in the upper right shows a full-screen clock with the time and date, "
                           "which can also serve as your screen saver.\n\n")},
        {QStringLiteral("6. Widget: "),
            QStringLiteral("Shows a small set of controls in a floating window above all other applications. You "
                           "can hide it as a small tab at the top of the screen or bring it back to full "
                           "screen.\n\n")},
        {QStringLiteral("7. Alert Button (if visible): "),
            QStringLiteral(" Press it twice to alert your school's administrators of an urgent event.\n\n")},
        {QStringLiteral("8. Intercom (if visible): "), QStringLiteral("Press it twice to call the school office.\n\n")},
        {QStringLiteral("9. Vistrel (if visible): "), QStringLiteral("The camera's presets and video preview.\n\n")},
        {QStringLiteral("10. CORVEL (if visible): "), QStringLiteral("Information about your audio system.")},
    };
}

// Puts two entries of its own in front of the nine status lines, eleven in all.
HelpText studentMic()
{
    // The first entry has an empty heading, which makes it a plain opening passage with no bold
    // label.
    HelpText text = {
        {QString(),
            QStringLiteral("Please charge your microphone every night, so it is ready for the next school day.\n\n")},
        {QStringLiteral("Mute Button: "),
            QStringLiteral("The rectangular button mutes and unmutes the microphone.\n\n")},
    };
    // The status lines close this text, so nothing is added after "Low battery.".
    return text + signalAndBatteryStatus(true, QString());
}

// Five entries of its own, the nine status lines and a closing note on troubleshooting, added in
// the order in which they are drawn.
HelpText teacherMic()
{
    HelpText text = {
        {QString(),
            QStringLiteral("Your IT department can customise the buttons of your microphone. Please charge it every "
                           "night, so it is ready for the next school day.\n\nA belt clip with a headset option is "
                           "available, and you can stream music into the microphone's 3.5 mm input.\n\n")},
        {QStringLiteral("Alert buttons (IF your school is utilizing Alerts): "),
            QStringLiteral("Hold both side buttons for two seconds to send an alert; a double beep confirms it.\n\n")},
        {QStringLiteral("Mute Button: "),
            QStringLiteral("The rectangular button in the centre mutes and unmutes the microphone.\n\n")},
        {QStringLiteral("Volume Up / Down: "), QStringLiteral("Changes the level of all microphones.\n\n")},
        {QStringLiteral("Yellow Circle, Blue Diamond: "),
            QStringLiteral("Each button can hold up to three programmable functions, which your IT department "
                           "sets.\n\n")},
    };
    // The two line breaks go after "Low battery.", because here another entry follows and needs an
    // empty line before it; the student text passes an empty string instead.
    text += signalAndBatteryStatus(false, QStringLiteral("\n\n"));
    // Appended as a single entry after the shared block; its text ends without a line break
    // because it is the last.
    text.append({QStringLiteral("Troubleshooting: "),
        QStringLiteral("A microphone set up with Quietra mutes itself when you leave the room, which it "
                       "detects by an infrared signal. Other infrared sources, such as motion detectors "
                       "and touch displays, can make it mute at random. To switch the feature off, set "
                       "the microphone's mode to Mode A.")});
    return text;
}

// Six entries: the four shared controls, then the two programmable buttons.
HelpText corvelHorizontalDetailPage()
{
    // The shared list comes first, and its closing empty line separates it from the Diamond
    // button.
    return corvelFirstControls()
        + HelpText{
            {QStringLiteral("Diamond button: "),
                QStringLiteral("Usually programmed like the Diamond button of your Vantor! microphone; ask your "
                               "administrator.\n\n")},
            {QStringLiteral("Circle button: "),
                QStringLiteral("Usually programmed like the Circle button of your Vantor! microphone; ask your "
                               "administrator.")},
        };
}

// Differs from the other CORVEL page only after the shared controls: Intercom and Alert take the
// place of Diamond and Circle. A change to the first four controls belongs in corvelFirstControls,
// so that both pages keep the same wording.
HelpText corvelCampusHorizontalDetailPage()
{
    return corvelFirstControls()
        + HelpText{
            {QStringLiteral("Intercom button: "),
                QStringLiteral("Calls the office. It flashes while calling and turns solid when the call is "
                               "answered.\n\n")},
            {QStringLiteral("Alert button: "),
                QStringLiteral("Hold it for 2 seconds, until the double beep, to alert the office. The button flashes "
                               "when the alert is sent and turns solid when the office answers with a call. A Glimra "
                               "may flash or change colour when the alert is acknowledged; the response follows "
                               "your school's emergency protocol.")},
        };
}

// A plain opening passage followed by one entry for each control, drawn in list order.
HelpText volumeLevelScreen()
{
    return {
        {QString(),
            QStringLiteral("Mix all audio sources of your room and save your preferred settings. Whether Audio In 2 "
                           "and Audio In 3 are in use depends on the equipment of your room.\n\n")},
        {QStringLiteral("Speakers: "), QStringLiteral("The main volume level.\n\n")},
        {QStringLiteral("All Mics: "), QStringLiteral("All connected student and teacher mics.\n\n")},
        {QStringLiteral("Audio In 2: "),
            QStringLiteral("The level of the second audio input; you can edit its name.\n\n")},
        {QStringLiteral("Audio In 3: "),
            QStringLiteral("The level of the third audio input; you can edit its name.\n\n")},
        {QStringLiteral("Save My Setup: "), QStringLiteral("Saves a snapshot of the current levels.\n\n")},
        {QStringLiteral("Revert to Saved Setup: "), QStringLiteral("Returns all levels to your saved setup.\n\n")},
        {QStringLiteral("Teacher Voice Priority: "),
            QStringLiteral("Your microphone takes priority over all other audio in the room.")},
    };
}

// A compact list: after the opening passage the entries end in a single line break, so they stand
// on consecutive lines with no empty line between them.
HelpText settings()
{
    return {
        {QString(), QStringLiteral("Scroll down to see all available settings.\n\n")},
        {QStringLiteral("My Account: "), QStringLiteral("The details of your account.\n")},
        {QStringLiteral("About Veloran: "), QStringLiteral("The version number and important links.\n")},
        {QStringLiteral("Torvane Device: "), QStringLiteral("Details of your audio system, and changing rooms.\n")},
        {QStringLiteral("Add New Microphone: "), QStringLiteral("Add a microphone to the system.\n")},
        {QStringLiteral("Pair Bluetooth Device: "),
            QStringLiteral("Stream music or the sound of a video through the system.\n")},
        {QStringLiteral("Clock Settings: "), QStringLiteral("Change the clock settings.\n")},
        {QStringLiteral("Background Image: "), QStringLiteral("Personalize the app background image.\n")},
        {QStringLiteral("Sign Out: "), QStringLiteral("Sign out of Veloran")},
    };
}

// Uses headings for bold words in the middle of a sentence as well as for labels, so several
// entries read on from one another. They can't be reordered or removed one at a time without
// breaking the sentence.
HelpText vistrel()
{
    // The tabs mark where plain and bold text meet, and the renderer turns each into one space:
    // "Hold on a\t", "Preset" and "\tbutton to name it" come out as "Hold on a Preset button to
    // name it". Without them the words would run together.
    return {
        {QString(),
            QStringLiteral("Vistrel is the classroom camera for remote teaching and recording lessons. This page "
                           "gives you pan, tilt and zoom controls, a video preview and presets.\n\n")},
        {QStringLiteral("Note: "),
            QStringLiteral("The video preview lags a little because it travels over the network; for real-time use, "
                           "connect the camera by USB. You can store up to 8 presets for different areas of the "
                           "room.\n\nStep 1: Move the camera with the compass controls and zoom with plus and minus; "
                           "the camera symbol in the centre returns the camera to its default position.\n\nStep 2: "
                           "Press and Hold on a\t")},
        {QStringLiteral("Preset"), QStringLiteral("\tbutton to name it, then press\t")},
        {QStringLiteral("Save"),
            QStringLiteral("\tto store the current position. To clear a preset, press and hold it, then press\t")},
        {QStringLiteral("Delete/Clear."),
            QStringLiteral("\tTo move a preset, position the camera, press and hold the preset and press\t")},
        {QStringLiteral(" Save.\n"),
            QStringLiteral("\nThe Power button switches the camera on and off. Pan turns the camera left and right, "
                           "tilt turns it up and down, and zoom brings the picture closer or takes it further away.")},
    };
}

// The bullets are ordinary characters at the start of the headings, so they are drawn bold with
// the label; the renderer knows no lists.
HelpText changeRoom()
{
    return {
        {QString(),
            QStringLiteral("The rooms that your account may use are listed here. Choose the room you want to control "
                           "with the application. If you see one of the messages below, contact your IT "
                           "administrator or use the \"Sign out\" button.\n")},
        {QStringLiteral("• No rooms allocated: "),
            QStringLiteral("Ask your IT team to assign you a room, then sign in again.\n")},
        {QStringLiteral("• No audio device assigned: "),
            QStringLiteral("No audio device is assigned to the room; ask your IT team.\n")},
        {QStringLiteral("• No Network Connectivity: "), QStringLiteral("Ask your IT team to restore the network.")},
    };
}

// Has a link in the middle of a sentence: the opening bracket ends the entry before it, and the
// closing one is the text of the entry after it.
HelpText myaccount()
{
    // Read once and used twice below, as the visible text of the link and as the address it opens,
    // so the two can't differ.
    const QString profile = link(AppSettings::helpProfileUrl);
    // The tag in the heading is what makes the link entry a link; linkText removes it, and the
    // address is left as the visible text. The last entry's heading is a single space, which is
    // not empty and so is drawn as a bold space before the bracket.
    return {
        {QString(), QStringLiteral("The details of your account, which are useful when you contact support.\n\n")},
        {QStringLiteral("Email: "), QStringLiteral(" The e-mail address of your account.\n\n")},
        {QStringLiteral("Role: "), QStringLiteral("Whether your account is a Teacher or an Admin account.\n\n")},
        {QStringLiteral("View Profole: "),
            QStringLiteral("Access your user profile (requires internet connection). (")},
        {QString(helpLinkTag) + profile, profile},
        {QStringLiteral(" "), QStringLiteral(").")},
    };
}

// Wraps a text that needs no bold words into a HelpText of one entry; the empty heading makes the
// renderer draw it as a plain passage.
HelpText passage(const QString &text)
{
    return {{QString(), text}};
}

// Builds the table on the first call and gives out the same one from then on. It is never changed
// after that, which is what lets find return pointers into it.
const QHash<QString, HelpScreen> &screens()
{
    // Each row reads key, title, landscape inset, portrait inset, text: StudentMic has 8 in
    // landscape and 17 in portrait. Keys are compared exactly, so spellings such as
    // "RegistredMicrophone" and "Myaccount" must be the same at the caller. With a key entered
    // twice the later row would win. ConnectivityErrorScreen has an empty text, while
    // ConnectedDevicePage and VistrelSetting have none.
    static const QHash<QString, HelpScreen> table = {
        {QStringLiteral("HomeScreen"), {QStringLiteral("Home Screen"), 8, 8, homeScreen()}},
        {QStringLiteral("StudentMic"), {QStringLiteral("Student Mic"), 8, 17, studentMic()}},
        {QStringLiteral("TeacherMic"), {QStringLiteral("Teacher Mic"), 8, 8, teacherMic()}},
        {QStringLiteral("VolumeLevelScreen"), {QStringLiteral("Volume Levels"), 8, 8, volumeLevelScreen()}},
        {QStringLiteral("Settings"), {QStringLiteral("Settings"), 9, 16, settings()}},
        {QStringLiteral("AboutTorvane"),
            {QStringLiteral("About"), 32, 35,
                passage(QStringLiteral("When you contact support, please give the version number shown here and the "
                                       "device you are using."))}},
        {QStringLiteral("TorvaneDevice"),
            {QStringLiteral("Devices"), 26, 30,
                HelpText{
                    {QString(),
                        QStringLiteral(
                            "The list shows the devices connected in your room, which is useful when you contact "
                            "support. If you are assigned to several rooms, a button is shown: tap the\t")},
                    {QStringLiteral("Change Rooms"), QStringLiteral("\tbutton to choose another room to control.")},
                }}},
        {QStringLiteral("RegistredMicrophone"),
            {QStringLiteral("Add Microphone"), 9, 16,
                passage(QStringLiteral(
                    "Follow the 4 steps on the screen to register a new microphone.\n\nFor microphones from 2022 or "
                    "earlier:\n1. Charge the microphone.\n2. Remove it from any room it was paired with before; your "
                    "IT "
                    "department can help you.\n3. Press the register button on this page.\n4. Hold the microphone's "
                    "mute button for 2 seconds, until the double beep.\n5. Registration takes up to 10 seconds; after "
                    "the double beep, press the mute button to unmute the microphone."))}},
        {QStringLiteral("ClockSetting"),
            {QStringLiteral("Clock Settings"), 24, 28,
                HelpText{
                    {QString(),
                        QStringLiteral("Choose how the date and time are shown and when the screen saver starts.\n\n")},
                    {QStringLiteral("Date Format: "), QStringLiteral("Select your preferred date format.\n\n")},
                    {QStringLiteral("Display After: "), QStringLiteral("Choose when the screensaver appears. ")},
                }}},
        {QStringLiteral("SignOut"),
            {QStringLiteral("Sign Out"), 23, 29,
                passage(
                    QStringLiteral("After you sign out, this application can no longer reach the audio system of "
                                   "your room.\n\nThere is normally no reason to sign out, except on a shared device "
                                   "to let another user sign in."))}},
        {QStringLiteral("BluetoothScreen"),
            {QStringLiteral("Bluetooth"), 12, 16,
                HelpText{
                    {QString(),
                        QStringLiteral(
                            "Stream audio from a computer, phone, tablet or display to your audio system. Follow "
                            "the steps on the screen.\n\n")},
                    {QStringLiteral("Note: "),
                        QStringLiteral(
                            "Your system may not have Bluetooth. To remove unwanted paired devices, press the \t")},
                    {QStringLiteral("RESET"),
                        QStringLiteral("\tbutton: it clears all devices. Once paired, a device reconnects from its own "
                                       "Bluetooth list without pressing Pair again.")},
                }}},
        {QStringLiteral("BackgroundScreen"),
            {QStringLiteral("Background"), 32, 36,
                passage(QStringLiteral("Choose a background picture for the application."))}},
        {QStringLiteral("Vistrel"), {QStringLiteral("Vistrel"), 8, 8, vistrel()}},
        {QStringLiteral("Glimra"),
            {QStringLiteral("Glimra"), 10, 15,
                passage(QStringLiteral(
                    "The Glimra status indicator shows solid, flashing or alternating colours, depending on how your "
                    "system is configured. This page shows the default indicators. Systems used for campus "
                    "communication show further colours, and alerts may add a bright white strobe. Your IT department "
                    "knows which colours are used for the alerts of your school."))}},
        {QStringLiteral("ChangeRoom"), {QStringLiteral("Select Room"), 9, 15, changeRoom()}},
        {QStringLiteral("Myaccount"), {QStringLiteral("My Account"), 8, 8, myaccount()}},
        {QStringLiteral("CorvelHorizontalDetailPage"), {QStringLiteral("CORVEL"), 8, 8, corvelHorizontalDetailPage()}},
        {QStringLiteral("CorvelCampusHorizontalDetailPage"),
            {QStringLiteral("CORVEL Campus"), 8, 8, corvelCampusHorizontalDetailPage()}},
        {QStringLiteral("ConnectivityErrorScreen"), {QString(), 8, 8, HelpText()}},
        {QStringLiteral("ConnectedDevicePage"), {QString(), 10, 15, std::nullopt}},
        {QStringLiteral("VistrelSetting"), {QString(), 8, 8, std::nullopt}},
    };
    return table;
}

// Gives the row for a key, or null when the table has none, so callers must check before using it.
// The pointer stays valid because the table is static and constant.
const HelpScreen *find(const QString &key)
{
    const auto &table = screens();
    const auto found = table.constFind(key);
    // The address is that of the row inside the table, as value() gives a reference and not a
    // copy.
    return found == table.cend() ? nullptr : &found.value();
}

} // namespace

namespace HelpTexts {

// An empty title has two causes that the caller can't tell apart: the key is unknown, or its row
// has no title, as with ConnectedDevicePage.
QString helpScreenTitles(const QString &key)
{
    const HelpScreen *screen = find(key);
    return screen ? screen->title : QString();
}

// No value comes back both for an unknown key and for a row without a text, such as
// VistrelSetting; an empty list comes back as a value.
std::optional<HelpText> helpText(const QString &key)
{
    const HelpScreen *screen = find(key);
    return screen ? screen->text : std::nullopt;
}

// Picks the inset by orientation: AboutTorvane gives 32 in landscape and 35 in portrait.
qreal verticalInsetUnits(const QString &key, bool landscape)
{
    const HelpScreen *screen = find(key);
    // An unknown key gets 8, the same number as the defaults in HelpScreen; keep the two equal if
    // one changes.
    if (!screen)
        return 8;
    return landscape ? screen->landscapeInset : screen->portraitInset;
}

HelpText userGuideFooter()
{
    // A single link entry: the tag is removed when drawn, which leaves "Veloran App User Guide" as
    // the text to tap.
    return {{QString(helpLinkTag) + QStringLiteral("Veloran App User Guide"), link(AppSettings::helpUserGuideUrl)}};
}

HelpText supportFooter()
{
    // The space after the tag stays in the link text and separates it from the question before it,
    // since the renderer joins the two without a gap.
    return {
        {QString(), QStringLiteral("Questions or Feedback?")},
        {QString(helpLinkTag) + QStringLiteral(" Contact Support"), link(AppSettings::helpContactSupportUrl)},
    };
}

} // namespace HelpTexts
