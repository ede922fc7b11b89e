/*
 * Exercises shared buttons and number badges on two levels: plain decision functions are called
 * with literal values, and the QML items are loaded into a QmlHarness window, then clicked,
 * tapped, keyed or grabbed as a picture. Items are looked up by object name, and results are read
 * back from properties, signal spies and pixels. Tests with a partner ending in _data run once per
 * row, with QFETCH reading that row's columns. Expected sizes are written as multiples of the
 * layout unit, which is a hundredth of a window side. Demo mode is static state shared by the
 * tests, so it is switched off before every run.
 */
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/SizeConfig.h"
#include "views/welcome/WelcomeController.h"
#include "widgets/HomeWidgets.h"
#include "widgets/LabelBoxPainter.h"
#include "widgets/PaintedLabelBox.h"
#include "widgets/PreparedLabels.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleHints>
#include <QtTest>

#include <algorithm>

class TestSharedButtons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }
    // QtTest calls this before every test and every data row. The first row of frostedButtonLook
    // turns the static demo flag on, and without the reset a test that never sets it would depend
    // on what ran before.
    void init() { WelcomeController::setIsDemoMode(false); }

    // The rows fix the order in which the inputs count: demo comes first, then availability, then
    // engaged. The second row has engaged set and still expects Dimmed, because an unavailable
    // button ignores it.
    void frostedButtonLook_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("engaged");
        QTest::addColumn<int>("look");
        QTest::newRow("demo frosts an unreachable server") << true << false << false << int(HomeWidgets::Frosted);
        QTest::newRow("unavailable dims whatever engaged says") << false << false << true << int(HomeWidgets::Dimmed);
        QTest::newRow("engaged frosts") << false << true << true << int(HomeWidgets::Frosted);
        QTest::newRow("idle is clear") << false << true << false << int(HomeWidgets::Clear);
    }

    void frostedButtonLook()
    {
        QFETCH(bool, demo);
        QFETCH(bool, available);
        QFETCH(bool, engaged);
        QFETCH(int, look);
        // The rule is checked on its own first, so a wrong decision is told apart from a widget
        // that fails to follow a right one.
        QCOMPARE(int(HomeWidgets::blurButtonLook(demo, available, engaged)), look);

        // The loaded QML is given no demo value; the widget can learn of it only through the
        // controller. Setting the flag before the load makes the button's first state the one that
        // is examined.
        WelcomeController::setIsDemoMode(demo);
        QmlHarness harness;
        // The two values passed along with the source fill the root's properties of the same
        // names, and the button's bindings read them from there.
        QVERIFY2(harness.loadInline(R"(
            import QtQuick
            import Veloran
            Item {
                Rectangle { id: behind; anchors.fill: parent; color: "teal" }
                BlurButtonWidget { label: "Alert"; isAvailable: available; isEngaged: engaged; backdrop: behind }
                property bool available
                property bool engaged
            }
        )",
                     {{"available", available}, {"engaged", engaged}}),
            qPrintable(harness.errors().join('\n')));
        QQuickItem *filter = harness.find(QStringLiteral("blurButtonFilter"));
        // Both effects are compared for all three looks: Frosted expects strength 30 and no
        // desaturation, Dimmed expects strength 0 with some desaturation, and Clear expects
        // neither. The amount of desaturation is left open; just its being above zero counts.
        QCOMPARE(filter->property("blurStrength").toReal(), look == HomeWidgets::Frosted ? 30.0 : 0.0);
        QCOMPARE(filter->property("desaturation").toReal() > 0, look == HomeWidgets::Dimmed);
    }

    void buttonTrailingPart()
    {
        // The first argument outranks the second: with both true the count badge is chosen, and
        // the Bluetooth state appears when the first is false.
        QCOMPARE(HomeWidgets::buttonTrailing(true, true), HomeWidgets::MicCountBadge);
        QCOMPARE(HomeWidgets::buttonTrailing(false, true), HomeWidgets::BluetoothState);
        QCOMPARE(HomeWidgets::buttonTrailing(false, false), HomeWidgets::NoTrailing);
        QCOMPARE(HomeWidgets::bluetoothIconOpacity(QStringLiteral("paired")), 1.0);
        QCOMPARE(HomeWidgets::bluetoothIconOpacity(QStringLiteral("pairing")), 0.3);

        // A window 800 wide gives a widthUnit of 800 / 100 = 8, so the badge compared at the end
        // must be 3.3 * 8 = 26.4 wide.
        QmlHarness harness(QSize(800, 1280));
        // Both flags are set on purpose, so the widget has to apply the same precedence as the
        // function above: the badge shows and the Bluetooth icon stays hidden.
        QVERIFY(harness.load(QStringLiteral("widgets/home_widgets/ButtonWidget.qml"),
            {{"label", "Teacher Mic"}, {"isMic", true}, {"isCorvelBluetooth", true}, {"micCount", 3}}));
        QQuickItem *badge = harness.find(QStringLiteral("micCountBadge"));
        QVERIFY(badge->isVisible());
        QVERIFY(!harness.find(QStringLiteral("bluetoothStateIcon"))->isVisible());
        // Portrait, not a phone: 3.3 widthUnit.
        QCOMPARE(badge->width(), 3.3 * 8.0);
    }

    void doubleTapRunsOnlyTheDoubleTapHandler()
    {
        QmlHarness harness;
        QObject *button = harness.load(QStringLiteral("widgets/home_widgets/ButtonWidget.qml"), {{"label", "Glimra"}});
        // The button's type is defined in QML and has no C++ class to name here, so the spies find
        // its signals by their signature text at run time.
        QSignalSpy taps(button, SIGNAL(tap()));
        QSignalSpy doubleTaps(button, SIGNAL(doubleTap()));
        harness.doubleClick(harness.rootItem());
        // The time given is 100 ms longer than the platform's double-click interval. A single tap
        // held back until that interval ended would therefore have been counted by the time the
        // taps are compared with zero.
        QUIET_COMPARE(doubleTaps.size(), 1, QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QCOMPARE(taps.size(), 0);

        // The reverse case: one click gives one tap. It is awaited rather than compared at once,
        // because a tap can be reported late where a second click might still follow. The double
        // tap count stays at 1 from the step before, as the spies keep their totals.
        harness.click(harness.rootItem());
        TRY_COMPARE(taps.size(), 1);
        QCOMPARE(doubleTaps.size(), 1);
    }

    void textButtonPressAndLongPress()
    {
        QmlHarness harness;
        QObject *plain = harness.loadInline(R"(
            import QtQuick
            import Veloran
            TextButtonWidget { label: "Retry" }
        )");
        QSignalSpy presses(plain, SIGNAL(pressed()));
        harness.longPress(harness.rootItem());
        // Without a long-press handler a long press is a press.
        QCOMPARE(presses.size(), 1);

        // The second load brings a new root, so it gets spies of its own; those on the first
        // button say nothing about this one.
        QObject *preset = harness.loadInline(R"(
            import QtQuick
            import Veloran
            TextButtonWidget { label: "Preset 1"; handlesLongPress: true; revertFontSize: 27 }
        )");
        QSignalSpy presetPresses(preset, SIGNAL(pressed()));
        QSignalSpy longPresses(preset, SIGNAL(longPress()));
        harness.longPress(harness.rootItem());
        QCOMPARE(longPresses.size(), 1);
        // With handlesLongPress set, the long press goes to one signal alone. The click that
        // follows shows that an ordinary press still works, taking this count from 0 to 1.
        QCOMPARE(presetPresses.size(), 0);
        harness.click(harness.rootItem());
        QCOMPARE(presetPresses.size(), 1);
        // The label's pixel size must equal the revertFontSize given in the source, 27.
        QCOMPARE(harness.find(QStringLiteral("textButtonLabel"))->property("font").value<QFont>().pixelSize(), 27);
    }

    // Tab goes from button to button, the focused one shows the mark, and the keys that press a
    // button press only the focused one, once per key press.
    void textButtonKeys()
    {
        // The two visible buttons and the gap need 150 + 20 + 150 = 320 pixels, which fits the 400
        // wide window. A Row leaves no space for an invisible child.
        QmlHarness harness(QSize(400, 200));
        QQuickItem *form = qobject_cast<QQuickItem *>(harness.loadInline(R"(
            import QtQuick
            import Veloran
            Row {
                spacing: 20
                TextButtonWidget { objectName: "first"; width: 150; height: 60; label: "OK" }
                TextButtonWidget { objectName: "hidden"; visible: false; width: 150; height: 60; label: "Save" }
                TextButtonWidget { objectName: "second"; width: 150; height: 60; label: "Cancel" }
            }
        )"));
        QVERIFY(form);
        QQuickItem *first = harness.find(QStringLiteral("first"));
        QQuickItem *second = harness.find(QStringLiteral("second"));
        // Each button holds an item named focusMark, so the search starts at the given button; a
        // search by that name from the root could not tell the two apart.
        const auto markShown
            = [](QQuickItem *button) { return QmlHarness::findIn(button, QStringLiteral("focusMark"))->isVisible(); };
        QSignalSpy firstPresses(first, SIGNAL(pressed()));
        QSignalSpy secondPresses(second, SIGNAL(pressed()));
        QVERIFY(!markShown(first) && !markShown(second));
        // Before Tab no button has the focus: the keys press nothing.
        QTest::keyClick(harness.window(), Qt::Key_Return);
        // Adding both counts lets one comparison show that neither button was pressed.
        QCOMPARE(firstPresses.size() + secondPresses.size(), 0);

        QTest::keyClick(harness.window(), Qt::Key_Tab);
        QVERIFY(first->hasActiveFocus());
        QVERIFY(markShown(first) && !markShown(second));
        // Space, Return and Enter are each pressed and released once while the first button has
        // the focus, hence the count of 3 afterwards.
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(harness.window(), key);
        QCOMPARE(firstPresses.size(), 3);
        // A held key presses once: its repeats do nothing.
        QTest::keyPress(harness.window(), Qt::Key_Space);
        // The last argument marks this event as an auto-repeat. QTest::keyPress has no parameter
        // for that, so the event is built by hand and sent between the real press and its release.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QCoreApplication::sendEvent(harness.window(), &repeat);
        QTest::keyRelease(harness.window(), Qt::Key_Space);
        // One more than the 3 before: press, repeat and release together add a single press.
        // Counting after the release covers a button that reacts on either edge of the key.
        QCOMPARE(firstPresses.size(), 4);

        // The hidden button is passed over.
        QTest::keyClick(harness.window(), Qt::Key_Tab);
        QVERIFY(second->hasActiveFocus());
        QVERIFY(!markShown(first) && markShown(second));
        QTest::keyClick(harness.window(), Qt::Key_Return);
        QCOMPARE(secondPresses.size(), 1);
        // The first button's count must stand still while the second one has the focus; otherwise
        // one key would press both.
        QCOMPARE(firstPresses.size(), 4);
        // Going backwards passes over the hidden button too, so a single step returns the mark to
        // the first.
        QTest::keyClick(harness.window(), Qt::Key_Backtab);
        QVERIFY(markShown(first) && !markShown(second));
    }

    // In the last row both flags are set. It expects the same width of 3 as the wide row, but the
    // selection colour instead of a transparent border.
    void textButtonBorderAndLabel_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("border");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("plain") << false << false << 1 << QColor(Qt::transparent);
        QTest::newRow("wide") << false << true << 3 << QColor(Qt::transparent);
        QTest::newRow("selected wins") << true << true << 3 << QColor(31, 56, 255);
    }

    void textButtonBorderAndLabel()
    {
        QFETCH(bool, selected);
        QFETCH(bool, wide);
        QFETCH(int, border);
        QFETCH(QColor, colour);
        QmlHarness harness(QSize(400, 300));
        QVERIFY(harness.load(QStringLiteral("widgets/TextButtonWidget.qml"),
            {{"label", "Revert to Saved Setup, with a label far too long for the button"}, {"isSelected", selected},
                {"hasWideBorder", wide}}));
        QObject *face = harness.find(QStringLiteral("textButtonFace"));
        // A Rectangle's border is a grouped property, an object of its own, so its width and
        // colour are read through that object and not from the face.
        QObject *faceBorder = face->property("border").value<QObject *>();
        QCOMPARE(faceBorder->property("width").toInt(), border);
        QCOMPARE(faceBorder->property("color").value<QColor>(), colour);
        // The border is read at 400 x 300; the window is then made small enough that the long
        // label can no longer be shown in full. The text is laid out again after the resize, which
        // is why the truncation is awaited.
        harness.resize(QSize(200, 60));
        QQuickItem *label = harness.find(QStringLiteral("textButtonLabel"));
        // Shrunk, then cut with an ellipsis on one line.
        TRY_VERIFY(label->property("truncated").toBool());
        QCOMPARE(label->property("lineCount").toInt(), 1);
        QCOMPARE(label->property("font").value<QFont>().pixelSize(), 35);
    }

    // The column named largest says whether the upper limit of 20 is expected back. The long label
    // has 35 characters for 242 pixels, under 7 pixels each, so width forces it down; in the last
    // row the height of 12 does so although the text is short.
    void paintedLabelFits_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QSizeF>("room");
        QTest::addColumn<bool>("largest");
        QTest::newRow("short label keeps its size") << "WELCOME" << QSizeF(242, 42) << true;
        QTest::newRow("long label shrinks") << "A LABEL FAR TOO LONG FOR ITS BUTTON" << QSizeF(242, 42) << false;
        QTest::newRow("low box shrinks") << "DEMO MODE" << QSizeF(242, 12) << false;
    }

    void paintedLabelFits()
    {
        QFETCH(QString, label);
        QFETCH(QSizeF, room);
        QFETCH(bool, largest);
        const QFont font = QGuiApplication::font();
        // The last two arguments are the largest and smallest size allowed, so the result lies
        // between 8 and 20.
        const int size = PaintedLabelBox::fitPixelSize(font, label, room, 20, 8);
        QCOMPARE(size == 20, largest);
        QFont fitted = font;
        fitted.setPixelSize(size);
        // Measured again with the returned size, apart from the function's own arithmetic, so a
        // size that is reduced but still too wide is caught.
        QVERIFY(QFontMetricsF(fitted).horizontalAdvance(label) <= room.width());
        // Nothing fits a box this small: the smallest size is the floor.
        QCOMPARE(PaintedLabelBox::fitPixelSize(font, label, QSizeF(4, 4), 20, 8), 8);
    }

    void signInButtonIsPaintedAsOnePicture()
    {
        QmlHarness harness(QSize(300, 100));
        QVERIFY2(harness.loadInline(R"(
            import QtQuick
            import Veloran
            Rectangle {
                color: "black"
                BlurTextButtonWidget { x: 20; y: 20; landscape: true; label: "WELCOME" }
            }
        )"),
            qPrintable(harness.errors().join('\n')));
        QQuickItem *face = harness.find(QStringLiteral("blurTextButtonLabel"));
        QCOMPARE(face->property("text").toString(), QStringLiteral("WELCOME"));
        QCOMPARE(face->property("fittedPixelSize").toInt(), 20);
        // The probes below use scene coordinates as picture coordinates, which needs a grab with
        // one pixel per scene unit. The button's corner is at (20, 20), so y = 20 is its top edge.
        const QImage shot = harness.grab();
        // The white border along the top, the translucent white face inside it, the rounded
        // corner left black, and white label pixels in the middle.
        QVERIFY(qGray(shot.pixel(145, 20)) > 200);
        // White at about a quarter opacity over the black page gives a grey near 64. The tolerance
        // accepts 53 to 75, which an opaque or a missing face would both miss.
        QVERIFY(qAbs(qGray(shot.pixel(30, 45)) - 64) < 12);
        QVERIFY(qGray(shot.pixel(20, 20)) < 20);
        // Counts bright pixels along one row through the label, x from 100 to 189. The face itself
        // is near 64 there, far below the limit of 200, so only the letters can bring the count
        // above 5.
        int white = 0;
        for (int x = 100; x < 190; ++x)
            white += qGray(shot.pixel(x, 45)) > 200 ? 1 : 0;
        QVERIFY(white > 5);
    }

    // The start screen's buttons are drawn from pictures painted at build time; those pictures
    // are what the program would paint itself. Any other look or size is painted at run time.
    void signInButtonsFromPreparedPictures_data()
    {
        // The prepared column is true for two labels at the landscape size. The other rows change
        // one thing each, the label or the size, and expect painting at run time.
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("prepared");
        QTest::newRow("WELCOME") << "WELCOME" << true << true;
        QTest::newRow("DEMO MODE") << "DEMO MODE" << true << true;
        QTest::newRow("another label") << "SIGN IN" << true << false;
        QTest::newRow("portrait size") << "WELCOME" << false << false;
    }

    void signInButtonsFromPreparedPictures()
    {
        QFETCH(QString, label);
        QFETCH(bool, landscape);
        QFETCH(bool, prepared);
        QmlHarness harness(QSize(400, 300));
        // The values are written into the source text, so the button is created with its final
        // label and layout and does not pass through another look first.
        QVERIFY2(harness.loadInline(QStringLiteral(R"(
            import QtQuick
            import Veloran
            Item { BlurTextButtonWidget { landscape: %1; label: "%2" } }
        )")
                                        .arg(landscape ? "true" : "false", label)
                                        .toUtf8()),
            qPrintable(harness.errors().join('\n')));
        // The cast to the C++ class gives access to isPrepared and to the typed getters from which
        // the look is copied below.
        auto *face = qobject_cast<PaintedLabelBox *>(harness.find(QStringLiteral("blurTextButtonLabel")));
        QVERIFY(face);
        QCOMPARE(face->isPrepared(), prepared);
        // Rows without a prepared picture end here, as there is nothing to compare pixel by pixel.
        if (!prepared)
            return;

        // The look is read from the live item, not written out again, so the comparison follows
        // whatever the QML sets. It serves twice: as the key for finding the picture and as the
        // input for painting it afresh.
        LabelBoxLook look;
        look.text = face->text();
        look.textColor = face->textColor();
        look.boxColor = face->boxColor();
        look.borderColor = face->borderColor();
        look.borderWidth = face->borderWidth();
        look.radius = face->radius();
        look.padding = face->padding();
        look.pixelSize = face->pixelSize();
        look.minimumPixelSize = face->minimumPixelSize();
        const QSize pixels = face->size().toSize();
        // Both images are brought to the same pixel format, so that the channel values compared
        // below mean the same on each side.
        const QImage picture
            = QImage(PreparedLabels::resourceFor(look, pixels)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage painted(pixels, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, and the rounded corners may leave pixels untouched,
        // so the image is cleared before painting.
        painted.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image is read.
            QPainter painter(&painted);
            LabelBoxPainter::paint(painter, QSizeF(pixels), look, QGuiApplication::font());
        }
        // This has to come before the loops, which use one pair of coordinates for both images. A
        // picture that could not be loaded has size 0 x 0 and fails here.
        QCOMPARE(picture.size(), painted.size());
        // The same pixels, but for the rounding of a translucent colour stored unpremultiplied.
        int worst = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                const QRgb a = picture.pixel(x, y);
                const QRgb b = painted.pixel(x, y);
                // Keeps the largest difference of any single channel over the whole picture, not a
                // sum: channel differences of 1, 0, 2 and 0 give 2, which still passes.
                worst = std::max({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                    qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))});
            }
        }
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("largest difference %1").arg(worst)));

        // A look that differs in any way is not served the picture.
        LabelBoxLook other = look;
        other.radius += 1;
        QVERIFY(PreparedLabels::resourceFor(other, pixels).isEmpty());
        // Starting again from the unchanged look means that the opacity is now the sole
        // difference, and by the smallest step there is. The radius test before it works the same
        // way.
        other = look;
        other.boxColor.setAlpha(other.boxColor.alpha() + 1);
        QVERIFY(PreparedLabels::resourceFor(other, pixels).isEmpty());
        // The size belongs to the key as well: the same look at twice the width and height finds
        // no picture.
        QVERIFY(PreparedLabels::resourceFor(look, pixels * 2).isEmpty());
    }

    void cameraButton()
    {
        QmlHarness harness;
        // An invalid QVariant stands for a label that was not supplied; the text must then be
        // empty and not some word for a missing value.
        QVERIFY(harness.load(QStringLiteral("widgets/home_widgets/CameraButtonWidget.qml"), {{"label", QVariant()}}));
        QCOMPARE(harness.find(QStringLiteral("cameraButtonLabel"))->property("text").toString(), QString());

        QObject *button = harness.load(QStringLiteral("widgets/home_widgets/CameraButtonWidget.qml"),
            {{"label", "Front"}, {"isSelected", true}, {"isCameraFetching", true}});
        QQuickItem *label = harness.find(QStringLiteral("cameraButtonLabel"));
        QCOMPARE(label->property("color").value<QColor>(), QColor(99, 234, 76));
        QVERIFY(harness.find(QStringLiteral("cameraButtonSpinner"))->isVisible());
        // Only the selection changes; isCameraFetching remains true. The spinner has to vanish all
        // the same, so it needs both flags, and the label turns from green to white through its
        // binding.
        button->setProperty("isSelected", false);
        QCOMPARE(label->property("color").value<QColor>(), QColor(Qt::white));
        QVERIFY(!harness.find(QStringLiteral("cameraButtonSpinner"))->isVisible());
        // The unit is the widthUnit in landscape: 11 × 4 units plus 6 pixels on each side.
        QCOMPARE(harness.rootItem()->implicitWidth(), 11 * 12.8 + 12);
    }

    // In landscape the index padding is a fixed 15 and the volume badge is 35 x 44.8, so it is not
    // square. In portrait both follow the unit of the 1280 side: 2 * 12.8 = 25.6 and 44.8 x 44.8.
    void numberBadges_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<qreal>("indexPadding");
        QTest::addColumn<QSizeF>("volumeBadge");
        QTest::newRow("landscape") << QSize(1280, 800) << 15.0 << QSizeF(35, 3.5 * 12.8);
        QTest::newRow("portrait") << QSize(800, 1280) << 2 * 12.8 << QSizeF(3.5 * 12.8, 3.5 * 12.8);
    }

    void numberBadges()
    {
        QFETCH(QSize, window);
        QFETCH(qreal, indexPadding);
        QFETCH(QSizeF, volumeBadge);
        QmlHarness harness(window);
        QVERIFY(harness.load(QStringLiteral("utilities/IndexNumberWidget.qml"), {{"text", "2"}}));
        QCOMPARE(harness.rootItem()->property("padding").toReal(), indexPadding);
        QQuickItem *index = harness.rootItem();
        QCOMPARE(index->implicitWidth(), index->implicitHeight());

        QVERIFY(harness.loadInline(R"(
            import QtQuick
            import Veloran
            Item { VolumeindexNumberWidget { objectName: "badge"; text: "3" } }
        )"));
        QQuickItem *badge = harness.find(QStringLiteral("badge"));
        QCOMPARE(QSizeF(badge->width(), badge->height()), volumeBadge);
        // The circle takes the shorter side of its box.
        QCOMPARE(harness.find(QStringLiteral("volumeIndexCircle"))->width(),
            qMin(volumeBadge.width(), volumeBadge.height()));
    }
};

// The test class is declared in a .cpp file, so the code moc generates for it is included at the
// end, after the class it refers to.
QTEST_MAIN(TestSharedButtons)
#include "tst_shared_buttons.moc"
