/*
 * Paints pictures from their ids and checks sizes and single pixels. The functions tinted(),
 * box(), rounded() and glow() return an image address that carries a kind and its parameters;
 * idOf() takes the id out of it, and render() turns that id and a requested size into a QImage.
 * Going through the address tests the writing and the reading of an id together. What cannot be
 * painted gives a null image from render(), or an empty address from tinted() and rounded().
 */
#include "widgets/PaintedPictures.h"

#include <QColor>
#include <QImage>
#include <QTest>

// Pictures painted for the scene: icons of the resources in one colour whose alpha is the
// picture's opacity, fitted with their proportions kept, and rounded boxes at the size asked for.
class TestPaintedPictures : public QObject
{
    Q_OBJECT

private slots:
    void tintedIconKeepsItsShapeInTheColour_data();
    void tintedIconKeepsItsShapeInTheColour();
    void boxIsPaintedAsARectangleDrawsIt();
    void roundedPictureCoversTheBoxCroppedAboutItsCentre();
    void glowFallsOffOverItsRadius();
    void whatCannotBePaintedIsNoPicture_data();
    void whatCannotBePaintedIsNoPicture();
    void onlyTheProgramsOwnPicturesAreTinted();
};

namespace {
QString idOf(const QUrl &address)
{
    return address.path().mid(1);
}
} // namespace

void TestPaintedPictures::tintedIconKeepsItsShapeInTheColour_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QSize>("requested");
    // The requested size is a box to fit into, and the smaller scale decides: 260 x 200 into 130 x
    // 400 has the scales 0.5 and 2, so it is painted at 130 x 100.
    QTest::addColumn<QSize>("painted");
    QTest::addColumn<QColor>("color");
    // 512 x 88: a box of another shape takes it at its proportions.
    QTest::newRow("vector, wider box") << "qrc:/assets/images/Torvane_Logo.svg" << QSize(256, 200) << QSize(256, 44)
                                       << QColor(255, 255, 255, 128);
    // A width of 0 leaves that side open; it follows from the height of 30 and the icon's square
    // shape.
    QTest::newRow("vector, one side asked")
        << "qrc:/assets/icons/info_outline.svg" << QSize(0, 30) << QSize(30, 30) << QColor(Qt::red);
    // A default QSize is invalid and asks for no size, so the icon comes at its own 48 x 48.
    QTest::newRow("vector, own size") << "qrc:/assets/icons/info_outline.svg" << QSize() << QSize(48, 48)
                                      << QColor(0, 0, 255, 51);
    // 260 x 200.
    QTest::newRow("picture, taller box") << "qrc:/assets/images/intercom_Icon.png" << QSize(130, 400) << QSize(130, 100)
                                         << QColor(255, 255, 255, 77);
}

void TestPaintedPictures::tintedIconKeepsItsShapeInTheColour()
{
    QFETCH(QString, source);
    QFETCH(QSize, requested);
    QFETCH(QSize, painted);
    QFETCH(QColor, color);
    const QImage picture = PaintedPictures::render(idOf(PaintedPictures::tinted(QUrl(source), color)), requested);
    QCOMPARE(picture.size(), painted);

    // Every pixel is the colour; only the coverage varies, up to the colour's own alpha.
    int covered = 0;
    int transparent = 0;
    // The highest alpha found, which has to match the alpha of the colour asked for.
    int strongest = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            strongest = std::max(strongest, pixel.alpha());
            if (pixel.alpha() == 0) {
                ++transparent;
                continue;
            }
            ++covered;
            if (pixel.alpha() < 32)
                continue; // un-premultiplying a faint edge rounds its colour
            // At an alpha of 32 a premultiplied channel has steps of 255 / 32, about 8 levels,
            // hence the tolerance of 8 from there up.
            QVERIFY2(std::abs(pixel.red() - color.red()) <= 8 && std::abs(pixel.green() - color.green()) <= 8
                    && std::abs(pixel.blue() - color.blue()) <= 8,
                qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(pixel.name(QColor::HexArgb))));
        }
    }
    // A blank picture would pass the loop above, and so would a rectangle filled with the colour;
    // the two counts rule these out.
    QVERIFY(covered > 0);
    QVERIFY(transparent > 0);
    // With a colour of alpha 128 the strongest pixel may have 127 to 129: the picture's opacity
    // scales the colour's alpha and does not replace it.
    QVERIFY(std::abs(strongest - color.alpha()) <= 1);
}

void TestPaintedPictures::boxIsPaintedAsARectangleDrawsIt()
{
    const QColor fill(255, 255, 255, 64);
    const QColor border(255, 255, 255, 128);
    // The arguments are the radius, the fill, the border's colour and its width, in the order of
    // the id box/15/40ffffff/80ffffff/1, where 40 and 80 are the alphas 64 and 128 in hexadecimal.
    const QImage box = PaintedPictures::render(idOf(PaintedPictures::box(15, fill, border, 1)), QSize(250, 50));
    QCOMPARE(box.size(), QSize(250, 50));
    // Rounded: the corner is left out; the border runs along the edges, the fill inside.
    QCOMPARE(box.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(box.pixelColor(249, 49).alpha(), 0);
    // The edge pixels: the border over a sliver of the fill.
    auto nearerTheBorder = [&](int x, int y) {
        const int alpha = box.pixelColor(x, y).alpha();
        // Halfway between 64 and 128 lies 96, so an alpha above 96 passes. Even a border over the
        // full fill, 128 + 64 x 127 / 255 or about 160, is nearer to the border.
        return std::abs(alpha - border.alpha()) < std::abs(alpha - fill.alpha());
    };
    QVERIFY(nearerTheBorder(125, 0));
    QVERIFY(nearerTheBorder(0, 25));
    QVERIFY(nearerTheBorder(249, 25));
    QVERIFY(std::abs(box.pixelColor(125, 25).alpha() - fill.alpha()) <= 2);
    QCOMPARE(box.pixelColor(125, 25).red(), 255);

    // Its size is the one asked for each time.
    QCOMPARE(PaintedPictures::render(idOf(PaintedPictures::box(15, fill, border, 1)), QSize(300, 60)).size(),
        QSize(300, 60));
}

void TestPaintedPictures::roundedPictureCoversTheBoxCroppedAboutItsCentre()
{
    const QString source = QStringLiteral("qrc:/assets/images/intercom_Icon.png");
    const QImage own(QStringLiteral(":/assets/images/intercom_Icon.png"));
    // A picture missing from the resources fails here and not in the comparison of pixels below.
    QVERIFY(!own.isNull());
    // 260 x 200 into a square: the middle 200 x 200, at half its size.
    const QImage picture = PaintedPictures::render(idOf(PaintedPictures::rounded(QUrl(source), 20)), QSize(100, 100));
    QCOMPARE(picture.size(), QSize(100, 100));
    QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(picture.pixelColor(99, 99).alpha(), 0);
    // Away from the corners the pixels are the picture's, cropped (not squeezed): its left edge
    // (30 px of 260 left out on each side) is not in the box.
    const QImage expected = own.copy(30, 0, 200, 200)
                                .scaled(100, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int differing = 0;
    // Staying 20 px, the corner radius, away from each side leaves 60 x 60 = 3,600 pixels. Column
    // 20 shows the picture's column 30 + 20 x 2 = 70; with the width squeezed it would show column
    // 20 x 2.6 = 52.
    for (int y = 20; y < 80; ++y) {
        for (int x = 20; x < 80; ++x) {
            const QColor a = picture.pixelColor(x, y);
            const QColor b = expected.pixelColor(x, y);
            if (std::abs(a.alpha() - b.alpha()) > 24 || std::abs(a.red() - b.red()) > 24)
                ++differing;
        }
    }
    // Two ways of scaling need not agree at sharp edges, so fewer than 60 of the 3,600 pixels,
    // under 2 in 100, may be off by more than 24.
    QVERIFY2(differing < 60, qPrintable(QString::number(differing)));
    // A file outside the resources gets no address at all.
    QVERIFY(PaintedPictures::rounded(QUrl::fromLocalFile(QStringLiteral("/tmp/a.png")), 4).isEmpty());
}

void TestPaintedPictures::glowFallsOffOverItsRadius()
{
    // A box of 30 x 30 with corners of 5, glowing 10 px around it.
    const QColor color(0, 0, 0, 77);
    // The size takes in the glow on both sides, 10 + 30 + 10 = 50, and the radius of 15 is the
    // box's corner of 5 plus the glow's 10.
    const QImage glow = PaintedPictures::render(idOf(PaintedPictures::glow(15, color, 10, 0)), QSize(50, 50));
    QCOMPARE(glow.size(), QSize(50, 50));
    QCOMPARE(glow.pixelColor(25, 25).alpha(), color.alpha());
    // Column 10 is the box's own edge, still at full strength; the fall-off runs from there to
    // column 0.
    QCOMPARE(glow.pixelColor(10, 25).alpha(), color.alpha());
    QVERIFY(glow.pixelColor(0, 25).alpha() <= 2);
    QCOMPARE(glow.pixelColor(0, 0).alpha(), 0);
    int last = color.alpha();
    // Walks outwards from the box's edge: neighbours may be equal, but the alpha may not rise.
    for (int x = 10; x >= 0; --x) {
        const int alpha = glow.pixelColor(x, 25).alpha();
        QVERIFY(alpha <= last);
        last = alpha;
    }
    // Halfway out the alpha lies strictly between nothing and full strength, which rules out a
    // hard edge that the walk alone would accept.
    QVERIFY(glow.pixelColor(5, 25).alpha() > 0 && glow.pixelColor(5, 25).alpha() < color.alpha());
    // With a spread, more of the fall-off stays at full strength.
    const QImage spread = PaintedPictures::render(idOf(PaintedPictures::glow(15, color, 10, 0.5)), QSize(50, 50));
    // Column 6 is 4 px outside the box, in the inner half of the 10 px, where a spread of 0.5 has
    // to show.
    QVERIFY(spread.pixelColor(6, 25).alpha() > glow.pixelColor(6, 25).alpha());
}

void TestPaintedPictures::whatCannotBePaintedIsNoPicture_data()
{
    // The ids are written out and not made by box() and the others, so that a part can be missing
    // or malformed. Where the size is 20 x 20, the refusal must come from the id.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("requested");
    QTest::newRow("unknown kind") << "glow/ffffffff/assets/icons/info_outline.svg" << QSize(20, 20);
    // The folder name assets stands where the colour belongs.
    QTest::newRow("tint without colour") << "tint/assets/icons/info_outline.svg" << QSize(20, 20);
    QTest::newRow("tint, bad colour") << "tint/zzzzzzzz/assets/icons/info_outline.svg" << QSize(20, 20);
    QTest::newRow("tint, missing picture") << "tint/ffffffff/assets/icons/none.svg" << QSize(20, 20);
    QTest::newRow("tint, missing raster picture") << "tint/ffffffff/assets/images/none.png" << QSize(20, 20);
    // The id is complete and only the size is missing. A box has none of its own, unlike a tinted
    // icon, which falls back on its picture's.
    QTest::newRow("box without size") << "box/15/40ffffff/80ffffff/1" << QSize();
    QTest::newRow("box, part missing") << "box/15/40ffffff/80ffffff" << QSize(20, 20);
    QTest::newRow("box, bad radius") << "box/x/40ffffff/80ffffff/1" << QSize(20, 20);
    QTest::newRow("box, negative border") << "box/15/40ffffff/80ffffff/-1" << QSize(20, 20);
    // The picture exists, but rounded() fills the box asked for and does not fall back on the
    // picture's own size.
    QTest::newRow("rounded without size") << "rounded/4/assets/images/intercom_Icon.png" << QSize();
    QTest::newRow("rounded, missing picture") << "rounded/4/assets/images/none.png" << QSize(20, 20);
    QTest::newRow("rounded, bad radius") << "rounded/-4/assets/images/intercom_Icon.png" << QSize(20, 20);
    // The parts are the radius, the colour, the width of the glow and the spread; a width of 0
    // leaves no room for a fall-off.
    QTest::newRow("glow without radius") << "glow/15/4d000000/0/0" << QSize(20, 20);
    QTest::newRow("glow, spread past 1") << "glow/15/4d000000/8/2" << QSize(20, 20);
    QTest::newRow("nothing") << "" << QSize(20, 20);
}

void TestPaintedPictures::whatCannotBePaintedIsNoPicture()
{
    QFETCH(QString, id);
    QFETCH(QSize, requested);
    // A blank picture of the requested size would not do: the result has to be null.
    QVERIFY(PaintedPictures::render(id, requested).isNull());
}

void TestPaintedPictures::onlyTheProgramsOwnPicturesAreTinted()
{
    QVERIFY(PaintedPictures::tinted(QUrl::fromLocalFile(QStringLiteral("/tmp/icon.svg")), Qt::white).isEmpty());
    QVERIFY(PaintedPictures::tinted(QUrl(), Qt::white).isEmpty());
    // An invalid colour becomes opaque white, ffffffff, and the address keeps the resource's path
    // without its qrc: scheme.
    QCOMPARE(PaintedPictures::tinted(QUrl(QStringLiteral("qrc:/assets/icons/info_outline.svg")), QColor()).toString(),
        QStringLiteral("image://painted/tint/ffffffff/assets/icons/info_outline.svg"));
}

QTEST_MAIN(TestPaintedPictures)
#include "tst_painted_pictures.moc"
