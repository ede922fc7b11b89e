/*
 * Reads a resource picture by its lower-cased suffix alone, so content of another format gives a
 * null image.
 */
#include "utilities/ResourcePicture.h"

#include <QFileInfo>
#include <QImageReader>

QImage ResourcePicture::read(const QString &path)
{
    const QString resource = path.startsWith(QLatin1String(":/")) ? path : QStringLiteral(":/") + path;
    QImageReader reader(resource, QFileInfo(resource).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
