#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// How alike pictures of a window are: a page laid out in the test against the program's window.
namespace PictureCompare {
// Mean difference per pixel and channel (0 to 255) of two pictures of one size, on a coarse grid;
// very large when the sizes differ or a picture is missing.
double distance(const QImage &a, const QImage &b);
// How much nearer `now`, within the region (all of it when empty), is to `expected` than to
// `other`: above zero when it looks more like `expected`.
double nearer(const QImage &now, const QImage &expected, const QImage &other, const QRect &region = {});
// One of the program's pictures ("assets/…") drawn the way the pages draw their background:
// scaled to cover `size`, centred.
QImage covering(const QString &assetPath, const QSize &size);
} // namespace PictureCompare
