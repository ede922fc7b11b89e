#include "widgets/AppTheme.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

namespace {
QString &loadedFamily()
{
    static QString family = QStringLiteral("Lato");
    return family;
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
        const int id = QFontDatabase::addApplicationFont(fonts.filePath(file));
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
