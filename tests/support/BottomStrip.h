#pragma once

#include <QImage>

// The strips at the bottom of the program's pages as a picture of its window shows them: the
// red error and offline strips, the green demo strip.
namespace BottomStrip {
bool isRed(QRgb pixel);
bool isGreen(QRgb pixel);
// Whether the bottom band of the window shows a strip of that colour.
bool shows(const QImage &window, bool (*colour)(QRgb));
bool showsRed(const QImage &window);
} // namespace BottomStrip
