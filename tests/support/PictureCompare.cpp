/*
 * Scores how alike two pictures are by averaging their colour differences, and draws a background
 * to compare with. nearer() subtracts one such score from another, so its sign tells which picture
 * is closer.
 */
#include "PictureCompare.h"

#include <QColor>
#include <QPainter>

#include <cstdlib>

namespace {
constexpr double unlike = 1e9;
}

double PictureCompare::distance(const QImage &a, const QImage &b)
{
    if (a.isNull() || a.size() != b.size())
        return unlike;
    // One 32-bit format for both lets the scan lines be read as QRgb, whatever formats were given.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    qint64 samples = 0;
    // Every second row and column is sampled. A 2x2 picture gives one sample: differences of 30,
    // 60 and 0 make 90 / 3 = 30.
    for (int y = 0; y < left.height(); y += 2) {
        const auto *p = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); x += 2) {
            sum += std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x]))
                + std::abs(qBlue(p[x]) - qBlue(q[x]));
            ++samples;
        }
    }
    return samples ? double(sum) / (3.0 * double(samples)) : 0;
}

double PictureCompare::nearer(const QImage &now, const QImage &expected, const QImage &other, const QRect &region)
{
    if (now.isNull() || now.size() != expected.size())
        return -unlike;
    if (region.isEmpty() || region == now.rect())
        return distance(now, other) - distance(now, expected);
    const QImage part = now.copy(region);
    return distance(part, other.copy(region)) - distance(part, expected.copy(region));
}

QImage PictureCompare::covering(const QString &assetPath, const QSize &size)
{
    const QImage picture(QStringLiteral(":/") + assetPath);
    QImage out(size, QImage::Format_RGB32);
    QPainter painter(&out);
    // The scaled picture may overhang, and the excess is cut evenly: 400x300 for 800x480 becomes
    // 800x600, drawn from y = -60.
    const QSize scaled = picture.size().scaled(size, Qt::KeepAspectRatioByExpanding);
    painter.drawImage(
        QRect(QPoint((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2), scaled), picture);
    return out;
}
