/*
 * Finds, for a picture and the size it is shown at, the entry of preparedPictureList to use
 * instead, and reads pictures' own sizes. urlFor, sourceFor and isPrepared all rest on copyFor,
 * whose empty result makes the first two fall back to the picture itself. Sizes given as fractions
 * go through pixels first, so that a chosen copy is not a fraction of a pixel too small.
 */
#include "utilities/PreparedPictures.h"

#include "utilities/PreparedPictureList.h"
#include "utilities/SelectedBackground.h"

#include <QHash>
#include <QImageReader>
#include <QQmlFile>
#include <QtMath>

namespace {
// Rounds up, so 100.2 x 50 becomes 101 x 50; a negative length counts as 0.
QSize pixels(qreal width, qreal height)
{
    return QSize(qCeil(qMax<qreal>(0, width)), qCeil(qMax<qreal>(0, height)));
}
} // namespace

PreparedPictures *PreparedPictures::instance()
{
    static PreparedPictures *pictures = new PreparedPictures;
    return pictures;
}

QString PreparedPictures::copyFor(const QString &assetPath, const QSize &shownPixels)
{
    const PreparedPictureEntry *best = nullptr;
    for (const PreparedPictureEntry &entry : preparedPictureList) {
        if (assetPath != QLatin1String(entry.asset) || entry.width < shownPixels.width()
            || entry.height < shownPixels.height())
            continue;
        // The least area wins, and the earlier entry on a tie: for 90 x 90, a 100 x 100 copy beats
        // a 200 x 100 one. The products are taken in 64 bits so that large sizes cannot overflow
        // an int.
        if (!best || qint64(entry.width) * entry.height < qint64(best->width) * best->height)
            best = &entry;
    }
    return best ? QString::fromLatin1(best->resource) : QString();
}

QString PreparedPictures::urlFor(const QString &assetPath, qreal shownPixelWidth, qreal shownPixelHeight)
{
    const QString copy = copyFor(assetPath, pixels(shownPixelWidth, shownPixelHeight));
    return SelectedBackground::assetUrl(copy.isEmpty() ? assetPath : copy);
}

QUrl PreparedPictures::sourceFor(const QUrl &picture, const QSize &shownPixels)
{
    if (picture.scheme() != QLatin1String("qrc"))
        return picture;
    // Drops the path's leading slash: "qrc:/a/b.png" is looked up as "a/b.png".
    const QString copy = copyFor(picture.path().mid(1), shownPixels);
    return copy.isEmpty() ? picture : QUrl(SelectedBackground::assetUrl(copy));
}

QSize PreparedPictures::pixelSize(const QUrl &picture)
{
    // Bindings ask again and again; the pages ask from the main thread only.
    static QHash<QUrl, QSize> known;
    const auto found = known.constFind(picture);
    if (found != known.constEnd())
        return *found;
    const QString file = QQmlFile::urlToLocalFileOrQrc(picture);
    const QSize size = file.isEmpty() ? QSize() : QImageReader(file).size();
    // A missing file may be written later (tests do): only a size is kept.
    if (size.isValid())
        known.insert(picture, size);
    return size;
}

QSize PreparedPictures::scaledPixelSize(const QUrl &picture, qreal scale)
{
    const QSize own = pixelSize(picture);
    if (own.isEmpty() || scale <= 0)
        return own;
    // Half of 101 x 51 gives 51 x 26, while a scale of 2 stays at 101 x 51.
    return pixels(own.width() * scale, own.height() * scale).boundedTo(own);
}

bool PreparedPictures::isPrepared(const QString &assetPath, qreal shownPixelWidth, qreal shownPixelHeight)
{
    return !copyFor(assetPath, pixels(shownPixelWidth, shownPixelHeight)).isEmpty();
}
