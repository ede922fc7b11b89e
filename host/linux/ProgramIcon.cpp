#include "ProgramIcon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

QIcon ProgramIcon::load()
{
    QIcon icon;
    const QDir pictures(QStringLiteral(":/host/icons"));
    for (const QString &name : pictures.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        // Read as PNG by name: a reader left to detect the format asks each of Qt's picture
        // plug-ins first, which loads all of them and their libraries before the first frame.
        QImageReader reader(pictures.filePath(name), QByteArrayLiteral("png"));
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}
