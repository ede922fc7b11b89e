/*
 * Recognises a coloured strip by testing sampled pixels against channel limits and counting the
 * matches.
 */
#include "BottomStrip.h"

bool BottomStrip::isRed(QRgb pixel)
{
    return qRed(pixel) > 170 && qGreen(pixel) < 130 && qBlue(pixel) < 140 && qRed(pixel) - qBlue(pixel) > 80;
}

bool BottomStrip::isGreen(QRgb pixel)
{
    return qGreen(pixel) > 150 && qRed(pixel) < 120 && qBlue(pixel) < 120;
}

bool BottomStrip::shows(const QImage &window, bool (*colour)(QRgb))
{
    int matching = 0;
    // An 800x600 picture is sampled from row 528 down, left half only: 36 rows of 100 points, of
    // which over 200 must match.
    const int top = window.height() * 88 / 100;
    for (int y = top; y < window.height(); y += 2)
        for (int x = 0; x < window.width() / 2; x += 4)
            matching += colour(window.pixel(x, y)) ? 1 : 0;
    return matching > 200;
}

bool BottomStrip::showsRed(const QImage &window)
{
    return shows(window, isRed);
}
