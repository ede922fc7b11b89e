#include "ProgramIcon.h"

#include <QImageReader>
#include <QPixmap>

QIcon ProgramIcon::load()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 72, 96, 128, 256}) {
        // Read as PNG by name: a reader left to detect the format asks each of Qt's picture
        // plug-ins first, which loads all of them and their libraries before the first frame.
        QImageReader reader(QStringLiteral(":/host/icons/veloran-%1.png").arg(size), QByteArrayLiteral("png"));
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}
