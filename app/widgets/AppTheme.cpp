#include "widgets/AppTheme.h"

#include "widgets/EmojiFamily.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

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
    const QDir fonts(QStringLiteral(":/assets/fonts"));
    for (const QString &file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        const int id = addFont(fonts.filePath(file));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            loadedFamily() = families.first();
    }
    QGuiApplication::setFont(bodyMedium());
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
