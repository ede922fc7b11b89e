// The faceplate pages' rules: the plain picture's scale, the pictures, the zoom, where the
// setup rows stand, and the event labels pinned on the classroom faceplate.

#include "views/corvel_device/CorvelEventLabel.h"
#include "views/corvel_device/CorvelFaceplateLayout.h"

#include <QTest>

using Layout = CorvelFaceplateLayout;

namespace {
// A null pointer leaves the field as constructed, so a test can have an event with no name or no
// trigger at all. Passing an empty string would set the field to an empty text instead.
CorvelEvents faceplateEvent(const char *name, const char *trigger)
{
    CorvelEvents e;
    if (name)
        e.name = QString::fromUtf8(name);
    if (trigger)
        e.trigger = QString::fromUtf8(trigger);
    return e;
}
} // namespace

class TestCorvelFaceplateLayout : public QObject
{
    Q_OBJECT

private slots:
    void calculateScale_data();
    void calculateScale();
    void pictures();
    void setupRows_data();
    void setupRows();
    void eventIcon_data();
    void eventIcon();
    void labelsOfTheHorizontalFaceplate();
    void labelsOfTheVerticalFaceplate();
};

// Faceplate 3 is the horizontal one, 7 the vertical one and -1 none. Several rules can fit one
// width, so the rows also fix which of them comes first.
void TestCorvelFaceplateLayout::calculateScale_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("faceplate");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("phone");
    QTest::addColumn<qreal>("scale");

    // The width of 300 would give 8.0 in portrait. Landscape with faceplate 3 is decided before
    // any width is looked at.
    QTest::newRow("landscape horizontal, any width") << true << 3 << 300.0 << false << false << 3.3;
    QTest::newRow("narrow vertical portrait") << false << 7 << 399.0 << false << false << 5.0;
    QTest::newRow("narrow vertical landscape") << true << 7 << 399.0 << false << false << 8.0;
    QTest::newRow("narrow horizontal portrait") << false << 3 << 399.0 << false << false << 8.0;
    // Widths below 555 and below 800 each have one value for the vertical faceplate and another
    // for the rest, and -1 counts among the rest.
    QTest::newRow("below 555 vertical") << true << 7 << 554.0 << false << false << 4.0;
    QTest::newRow("below 555 other") << false << -1 << 554.0 << false << false << 8.0;
    QTest::newRow("below 800 vertical") << true << 7 << 799.0 << false << false << 3.3;
    QTest::newRow("below 800 other") << false << 3 << 799.0 << false << false << 2.0;
    // The three demo rows show the order within demo mode: a phone gets 8.0, a wide window 2.0 and
    // anything else here 3.5. Without demo mode the same faceplate at 1900 gets 1.5.
    QTest::newRow("demo on a phone") << false << 3 << 1000.0 << true << true << 8.0;
    QTest::newRow("demo wide") << false << 3 << 1900.0 << true << false << 2.0;
    QTest::newRow("demo") << false << 3 << 1000.0 << true << false << 3.5;
    // 1.999 here and 1.99 in "wide other" are two different values. QCOMPARE allows only a tiny
    // relative error for floating-point numbers, so mixing them up fails the test.
    QTest::newRow("wide vertical") << true << 7 << 1900.0 << false << false << 1.999;
    QTest::newRow("wide horizontal portrait") << false << 3 << 1900.0 << false << false << 1.5;
    QTest::newRow("wide other") << true << -1 << 2400.0 << false << false << 1.99;
    // The widths 991, 901 and 801 each lie one above a limit, and the highest limit passed
    // decides.
    QTest::newRow("above 990") << false << 3 << 991.0 << false << false << 2.2;
    QTest::newRow("above 900") << false << 3 << 901.0 << false << false << 2.5;
    QTest::newRow("above 800") << false << 3 << 801.0 << false << false << 2.8;
    // 800 is neither below 800 nor above it, so it gets a value of its own: 2.0 at 799, 2.6 at 800
    // and 2.8 at 801.
    QTest::newRow("exactly 800") << false << 3 << 800.0 << false << false << 2.6;
}

void TestCorvelFaceplateLayout::calculateScale()
{
    QFETCH(bool, landscape);
    QFETCH(int, faceplate);
    QFETCH(qreal, width);
    QFETCH(bool, demo);
    QFETCH(bool, phone);
    QFETCH(qreal, scale);
    QCOMPARE(Layout::calculateScale(landscape, faceplate, width, demo, phone), scale);
}

void TestCorvelFaceplateLayout::pictures()
{
    QCOMPARE(Layout::campusPicture(2), QStringLiteral("assets/images/Corvel_Campus_Horizontal_new.png"));
    QCOMPARE(Layout::campusAssetScale(2), 3.9);
    QCOMPARE(Layout::campusPicture(6), QStringLiteral("assets/images/Corvel_campus_vertical_new.png"));
    QCOMPARE(Layout::campusAssetScale(6), 4.6);
    // An unknown id shares the picture of faceplate 2 but not its scale: 4.6 instead of 3.9.
    QCOMPARE(Layout::campusPicture(-1), QStringLiteral("assets/images/Corvel_Campus_Horizontal_new.png"));
    QCOMPARE(Layout::campusAssetScale(-1), 4.6);

    QCOMPARE(Layout::classroomPlainPicture(7), QStringLiteral("assets/images/corvel_vertical_detail.png"));
    QCOMPARE(Layout::classroomPlainPicture(3), QStringLiteral("assets/images/corvel_horizontal_detail.png"));
    QCOMPARE(Layout::classroomLabelledPicture(3), QStringLiteral("assets/images/Corvel_Classroom_Horizontal.png"));
    QCOMPARE(Layout::classroomLabelledPicture(7), QStringLiteral("assets/images/Corvel_classroom_Vertical.png"));
    // The second argument switches the zoom between 1.5 and 1.6 for faceplate 3: 0.6 at the lower
    // value, 0.28 at the higher.
    QCOMPARE(Layout::classroomZoom(3, 1.6), 0.28);
    QCOMPARE(Layout::classroomZoom(3, 1.5), 0.6);
    QCOMPARE(Layout::classroomZoom(7, 1.6), 0.227);
    QCOMPARE(Layout::classroomZoom(7, 0.6), 0.45);
    // The 2600 × 1400 faceplate 3 in an area of 1100 × 500: 0.6 would cut it, 500 / 1400 fits.
    const QString horizontal = Layout::classroomLabelledPicture(3);
    // The height allows 500 / 1400, about 0.357, and the width 1100 / 2600, about 0.423; the
    // smaller one wins. At a pixel ratio of 2 the picture counts as 1300 × 700, which allows about
    // 0.714, so 0.6 stays.
    QCOMPARE(Layout::fittedZoom(0.6, horizontal, QSizeF(1100, 500), 1), 500.0 / 1400);
    // Fitting only ever lowers the zoom here: 0.28 is already below 0.357 and is not raised to
    // fill the area.
    QCOMPARE(Layout::fittedZoom(0.28, horizontal, QSizeF(1100, 500), 1), 0.28);
    // At a pixel ratio of 2 it is drawn at half its pixel size: 0.6 fits.
    QCOMPARE(Layout::fittedZoom(0.6, horizontal, QSizeF(1100, 500), 2), 0.6);
    // A picture that cannot be found has no size to fit, so the wanted zoom comes back unchanged.
    QCOMPARE(Layout::fittedZoom(0.45, QStringLiteral("assets/images/missing.png"), QSizeF(100, 100), 1), 0.45);

    // Loading wins; demo mode, missing events or another faceplate show the plain picture.
    QCOMPARE(Layout::classroomPictureArea(true, true, true, 3), Layout::Spinner);
    // The arguments are loading, demo mode, events present and faceplate. With loading off, demo
    // mode decides, although the events and faceplate 3 would allow labels.
    QCOMPARE(Layout::classroomPictureArea(false, true, true, 3), Layout::PlainPicture);
    QCOMPARE(Layout::classroomPictureArea(false, false, false, 7), Layout::PlainPicture);
    // Faceplate 2 belongs to the campus page, so it has no labelled picture here even with events
    // present.
    QCOMPARE(Layout::classroomPictureArea(false, false, true, 2), Layout::PlainPicture);
    QCOMPARE(Layout::classroomPictureArea(false, false, true, 7), Layout::LabelledPicture);
}

// The horizontal and vertical columns are the two ids that a page accepts: 3 and 7 for the
// classroom page, 2 and 6 for the campus page.
void TestCorvelFaceplateLayout::setupRows_data()
{
    QTest::addColumn<int>("faceplate");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("rows");

    // Only the horizontal faceplate gets the centred row, and only in landscape. In portrait both
    // faceplates put the rows in a column below the picture.
    QTest::newRow("classroom horizontal, landscape") << 3 << 3 << 7 << true << int(Layout::CentredRow);
    QTest::newRow("classroom horizontal, portrait") << 3 << 3 << 7 << false << int(Layout::ColumnBelow);
    QTest::newRow("classroom vertical, landscape") << 7 << 3 << 7 << true << int(Layout::ColumnBeside);
    QTest::newRow("classroom vertical, portrait") << 7 << 3 << 7 << false << int(Layout::ColumnBelow);
    // The id is compared with the page's own pair: 2 is neither 3 nor 7, so no rows are shown,
    // although the campus page would accept it.
    QTest::newRow("campus faceplate on the classroom page") << 2 << 3 << 7 << true << int(Layout::NoSetupRows);
    QTest::newRow("campus vertical") << 6 << 2 << 6 << true << int(Layout::ColumnBeside);
    QTest::newRow("none read") << -1 << 2 << 6 << false << int(Layout::NoSetupRows);
}

void TestCorvelFaceplateLayout::setupRows()
{
    QFETCH(int, faceplate);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(bool, landscape);
    QFETCH(int, rows);
    QCOMPARE(int(Layout::setupRows(faceplate, horizontal, vertical, landscape)), rows);
}

// An empty icon in these rows means that no icon is found for the trigger.
void TestCorvelFaceplateLayout::eventIcon_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("icon");
    QTest::newRow("short") << "Circle short"
                           << "assets/images/Bit_1.svg";
    QTest::newRow("medium") << "Diamond medium"
                            << "assets/images/Bit_2.svg";
    QTest::newRow("long") << "Diamond long"
                          << "assets/images/Bit_3.svg";
    // The position in the text does not matter: "short" is looked for before "long", so the later
    // word wins.
    QTest::newRow("short wins over long") << "Circle long short"
                                          << "assets/images/Bit_1.svg";
    QTest::newRow("no press length") << "Circle"
                                     << "";
    QTest::newRow("case matters") << "Circle SHORT"
                                  << "";
}

void TestCorvelFaceplateLayout::eventIcon()
{
    QFETCH(QString, trigger);
    QFETCH(QString, icon);
    // A missing icon becomes an empty text, so both outcomes fit in one comparison.
    QCOMPARE(CorvelEventLabel::eventIcon(trigger).value_or(QString()), icon);
}

void TestCorvelFaceplateLayout::labelsOfTheHorizontalFaceplate()
{
    const QList<CorvelEvents> events = {
        faceplateEvent("*Lights", "Circle press long"),
        faceplateEvent("Bell", "Circle press"), // no press length: no label, but it holds a place
        faceplateEvent("**Projector", "Circle press short"),
        faceplateEvent(nullptr, "Diamond press medium"),
        faceplateEvent("Screen down", "Diamond press long"),
        faceplateEvent("lower case", "circle press short"), // neither group
        faceplateEvent("no trigger", nullptr),
    };
    // Seven events give four labels. In the Circle group "Circle press" sorts first and takes the
    // place at -0.53 without a label, so "Lights" stands at -0.63 and "*Projector" at -0.73. The
    // Diamond group has no such gap: "long" is at -0.53 and "medium" at -0.63.
    const QList<CorvelEventLabel> labels = CorvelEventLabel::forEvents(events, 3);

    // Diamond first, then Circle; each sorted by trigger, one tenth higher per place.
    QCOMPARE(labels.size(), 4);
    // The landscape gap depends on the group as well as the press length: a long press has 9 under
    // Diamond but 6 under Circle. An event without a name gets the text "Unnamed Event".
    const QList<CorvelEventLabel> expected = {
        {"assets/images/Bit_3.svg", "Screen down", QPointF(0.3, -0.53), 9, 0.3, 13.5},
        {"assets/images/Bit_2.svg", "Unnamed Event", QPointF(0.3, -0.63), 16, 0.8, 13.5},
        {"assets/images/Bit_3.svg", "Lights", QPointF(0.68, -0.63), 6, 0.3, 13.5},
        {"assets/images/Bit_1.svg", "*Projector", QPointF(0.68, -0.73), 15, 0.7, 13.5},
    };
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(labels[i].icon, expected[i].icon);
        QCOMPARE(labels[i].name, expected[i].name);
        QCOMPARE(labels[i].offset.x(), expected[i].offset.x());
        // The heights come from repeated steps of a tenth, which binary fractions cannot hold
        // exactly, so a small tolerance is allowed. The label's name in the message tells which
        // entry failed.
        QVERIFY2(qAbs(labels[i].offset.y() - expected[i].offset.y()) < 1e-9, qPrintable(labels[i].name));
        QCOMPARE(labels[i].landscapeGap, expected[i].landscapeGap);
        QCOMPARE(labels[i].portraitGapUnits, expected[i].portraitGapUnits);
        QCOMPARE(labels[i].fontSize, expected[i].fontSize);
    }
}

void TestCorvelFaceplateLayout::labelsOfTheVerticalFaceplate()
{
    // With one event per group, both labels stand at the first place of their group. Here the
    // groups share x = 0.35 and start at different heights, 0.4 and 0.75; on the horizontal
    // faceplate they share the height and differ in x.
    const QList<CorvelEvents> events = {faceplateEvent("*A", "Diamond short"), faceplateEvent("*B", "Circle medium")};
    const QList<CorvelEventLabel> labels = CorvelEventLabel::forEvents(events, 7);
    QCOMPARE(labels.size(), 2);
    QCOMPARE(labels[0].offset, QPointF(0.35, 0.4));
    QCOMPARE(labels[0].landscapeGap, 22.0);
    QCOMPARE(labels[0].portraitGapUnits, 1.2);
    QCOMPARE(labels[1].offset, QPointF(0.35, 0.75));
    QCOMPARE(labels[1].landscapeGap, 12.0);
    QCOMPARE(labels[1].portraitGapUnits, 0.4);
    // The vertical faceplate uses 13 where the horizontal one uses 13.5.
    QCOMPARE(labels[0].fontSize, 13.0);
    // No labels on a faceplate without event keys.
    QVERIFY(CorvelEventLabel::forEvents(events, 2).isEmpty());
    // With no faceplate known there is nowhere to pin a label, so the result is empty even though
    // both events have valid triggers.
    QVERIFY(CorvelEventLabel::forEvents(events, -1).isEmpty());
}

// These tests call static functions and create no QML items, so they run without an application
// object.
QTEST_APPLESS_MAIN(TestCorvelFaceplateLayout)
#include "tst_corvel_faceplate_layout.moc"
