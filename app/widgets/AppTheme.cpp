#include "widgets/AppTheme.h"

#include "widgets/EmojiFamily.h"

#include <QDir>
#include <QFontDatabase>
#include <QFuture>
#include <QGuiApplication>
#include <QResource>
#include <QtConcurrent>

#include <fontconfig/fontconfig.h>

namespace {
QString &loadedFamily()
{
    static QString family = QStringLiteral("Lato");
    return family;
}
// A font stored uncompressed in the resources is handed over where it lies, without a copy.
int addFont(const QString &path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
    return QFontDatabase::addApplicationFont(path);
}

// The worker reading the font set-up ahead, if one was started.
QFuture<void> &preparing()
{
    static QFuture<void> future;
    return future;
}
} // namespace

AppTheme *AppTheme::instance()
{
    static AppTheme *theme = new AppTheme;
    return theme;
}

void AppTheme::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // fontconfig sets itself up once per process, on whichever thread comes first; two at once
    // would each read it all.
    preparing().waitForFinished();
    const QDir fonts(QStringLiteral(":/assets/fonts"));
    for (const QString &file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        const int id = addFont(fonts.filePath(file));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            loadedFamily() = families.first();
    }
    QGuiApplication::setFont(bodyMedium());
}

void AppTheme::prepareAhead()
{
    if (preparing().isValid())
        return;
    preparing() = QtConcurrent::run([] {
        FcInit();
        EmojiFamily::name();
    });
}

QString AppTheme::fontFamily()
{
    return loadedFamily();
}

QFont AppTheme::face(int pixelSize)
{
    QFont font(fontFamily());
    if (const QString emoji = EmojiFamily::name(); !emoji.isEmpty())
        font.setFamilies({fontFamily(), emoji});
    font.setPixelSize(pixelSize);
    return font;
}

QFont AppTheme::displayLarge()
{
    QFont font = face(72);
    font.setWeight(QFont::Bold);
    return font;
}

QFont AppTheme::titleLarge()
{
    QFont font = face(36);
    font.setItalic(true);
    return font;
}

QFont AppTheme::bodyMedium()
{
    return face(14);
}
