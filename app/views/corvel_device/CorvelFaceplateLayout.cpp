/*
 * Answers layout questions for the two faceplate pages from the arguments alone, with no state of
 * its own. The rules are ordered tests in which the first match wins, so moving a line can change
 * the result for ids or widths that a later test also covers. An id matching no test falls to a
 * default picture or scale, or to no setup rows. classroomZoom proposes a zoom and fittedZoom can
 * only lower it.
 */
#include "views/corvel_device/CorvelFaceplateLayout.h"

#include <QImageReader>

CorvelFaceplateLayout *CorvelFaceplateLayout::instance()
{
    static CorvelFaceplateLayout *layout = new CorvelFaceplateLayout;
    return layout;
}

QString CorvelFaceplateLayout::campusPicture(int facePlateID)
{
    return facePlateID == CampusVertical ? QStringLiteral("assets/images/Corvel_campus_vertical_new.png")
                                         : QStringLiteral("assets/images/Corvel_Campus_Horizontal_new.png");
}

qreal CorvelFaceplateLayout::campusAssetScale(int facePlateID)
{
    return facePlateID == CampusHorizontal ? 3.9 : 4.6;
}

// Loading outranks the rest, so the spinner shows even in demo mode. Labels need a real, available
// device and one of the two classroom ids.
CorvelFaceplateLayout::PictureArea CorvelFaceplateLayout::classroomPictureArea(
    bool isLoading, bool isDemoMode, bool isCorvelDeviceAvailable, int facePlateID)
{
    if (isLoading)
        return Spinner;
    if (isDemoMode || !isCorvelDeviceAvailable
        || (facePlateID != ClassroomHorizontal && facePlateID != ClassroomVertical))
        return PlainPicture;
    return LabelledPicture;
}

QString CorvelFaceplateLayout::classroomPlainPicture(int facePlateID)
{
    return facePlateID == ClassroomVertical ? QStringLiteral("assets/images/corvel_vertical_detail.png")
                                            : QStringLiteral("assets/images/corvel_horizontal_detail.png");
}

QString CorvelFaceplateLayout::classroomLabelledPicture(int facePlateID)
{
    switch (facePlateID) {
    case ClassroomHorizontal:
        return QStringLiteral("assets/images/Corvel_Classroom_Horizontal.png");
    case ClassroomVertical:
        return QStringLiteral("assets/images/Corvel_classroom_Vertical.png");
    default:
        return QStringLiteral("assets/images/corvel_horizontal_detail.png");
    }
}

qreal CorvelFaceplateLayout::classroomZoom(int facePlateID, qreal widthRatio)
{
    // A ratio of exactly 1.5 is not wide.
    const bool wide = widthRatio > 1.5;
    if (facePlateID == ClassroomVertical)
        return wide ? 0.227 : 0.45;
    return wide ? 0.28 : 0.6;
}

qreal CorvelFaceplateLayout::fittedZoom(qreal zoom, const QString &picture, const QSizeF &area, qreal devicePixelRatio)
{
    // Only the picture's header is read.
    const QSizeF drawn = QSizeF(QImageReader(QStringLiteral(":/") + picture).size()) / qMax(devicePixelRatio, 0.01);
    if (drawn.isEmpty() || area.isEmpty())
        return zoom;
    // A 2000 x 1000 picture at pixel ratio 2 draws as 1000 x 500; an area of 400 x 300 allows
    // min(0.4, 0.6), so a zoom of 0.6 becomes 0.4.
    return qMin(zoom, qMin(area.width() / drawn.width(), area.height() / drawn.height()));
}

qreal CorvelFaceplateLayout::calculateScale(
    bool landscape, int facePlateID, qreal maxWidth, bool isDemoMode, bool isPhone)
{
    const bool vertical = facePlateID == ClassroomVertical;
    if (landscape && facePlateID == ClassroomHorizontal)
        return 3.3;
    if (maxWidth < 400)
        return vertical && !landscape ? 5 : 8;
    if (maxWidth < 555)
        return vertical ? 4 : 8;
    if (maxWidth < 800)
        return vertical ? 3.3 : 2;
    // Demo mode matters only from a width of 800 up, because the narrower widths have already
    // returned.
    if (isDemoMode)
        return isPhone ? 8 : (maxWidth >= 1900 ? 2 : 3.5);
    // The horizontal classroom faceplate gets here in portrait only; its landscape case returned
    // 3.3 at the top.
    if (maxWidth >= 1900)
        return vertical ? 1.999 : (facePlateID == ClassroomHorizontal ? 1.5 : 1.99);
    if (maxWidth > 990)
        return 2.2;
    if (maxWidth > 900)
        return 2.5;
    if (maxWidth > 800)
        return 2.8;
    // A width of exactly 800 ends here, being neither below 800 nor above it.
    return 2.6;
}

CorvelFaceplateLayout::SetupRows CorvelFaceplateLayout::setupRows(
    int facePlateID, int horizontalID, int verticalID, bool landscape)
{
    if (facePlateID == horizontalID)
        return landscape ? CentredRow : ColumnBelow;
    if (facePlateID == verticalID)
        return landscape ? ColumnBeside : ColumnBelow;
    return NoSetupRows;
}
