/*
 * Picks zoom factors and picture heights from fixed steps, holding no state, so equal window
 * values give equal results. Both zoom methods and the second log line measure the window through
 * proportion().
 */
#include "views/TeachersMic/TeacherMicPictureLayout.h"

#include "utilities/AppLog.h"

namespace {
// r: the window's logical width over its logical height times the pixel ratio.
qreal proportion(qreal logicalWidth, qreal logicalHeight, qreal devicePixelRatio)
{
    // A zero or negative height or pixel ratio gives 0 instead of a division by zero, which
    // selects the last step of either zoom method, 0.28 or 0.97.
    const qreal denominator = logicalHeight * devicePixelRatio;
    return denominator > 0 ? logicalWidth / denominator : 0;
}
} // namespace

TeacherMicPictureLayout *TeacherMicPictureLayout::instance()
{
    static TeacherMicPictureLayout *layout = new TeacherMicPictureLayout;
    return layout;
}

qreal TeacherMicPictureLayout::zoomForOtherDevice(qreal logicalWidth, qreal logicalHeight, qreal devicePixelRatio)
{
    // The limits are exclusive: 1200 by 800 at ratio 1 gives exactly 1.5 and so 0.13, while the
    // same window at ratio 2 gives 0.75 and so 0.28.
    const qreal r = proportion(logicalWidth, logicalHeight, devicePixelRatio);
    if (r > 1.5)
        return 0.12;
    if (r > 1.2)
        return 0.13;
    return 0.28;
}

qreal TeacherMicPictureLayout::zoomForPhone(qreal logicalWidth, qreal logicalHeight, qreal devicePixelRatio)
{
    return proportion(logicalWidth, logicalHeight, devicePixelRatio) > 1.5 ? 0.473 : 0.97;
}

qreal TeacherMicPictureLayout::beepIconUnits(bool landscape, qreal availableWidth, bool shortOfButtonLabel)
{
    // The width counts only in portrait and the label flag only in landscape.
    if (!landscape)
        return availableWidth >= 400 ? 1.5 : 0.8;
    return shortOfButtonLabel ? 2.0 : 1.9;
}

qreal TeacherMicPictureLayout::staticPictureUnits(bool landscape, bool phone, bool demo)
{
    if (!landscape)
        return phone ? 32 : 33;
    if (!phone)
        return 50;
    return demo ? 45 : 52;
}

void TeacherMicPictureLayout::logLayout(qreal logicalWidth, qreal logicalHeight, qreal devicePixelRatio, bool phone)
{
    AppLog::print(
        QStringLiteral("logicalWidth===> %1,%2").arg(logicalWidth).arg(QString::number(devicePixelRatio, 'f', 2)));
    if (!phone)
        AppLog::print(
            QStringLiteral("macos screenwidth--->%1").arg(proportion(logicalWidth, logicalHeight, devicePixelRatio)));
}
