#include "utilities/SelectedBackground.h"

SelectedBackground *SelectedBackground::instance()
{
    static SelectedBackground *holder = new SelectedBackground;
    return holder;
}

void SelectedBackground::setSelectedBackgroundImagePath(const QString &path)
{
    if (instance()->_path == path)
        return;
    instance()->_path = path;
    emit instance()->changed();
}

QString SelectedBackground::assetUrl(const QString &assetPath)
{
    return QStringLiteral("qrc:/") + assetPath;
}
