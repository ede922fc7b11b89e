/*
 * Holds the background path that a page binds to, from the default picture to the chosen one.
 */
#include "BackgroundPageController.h"

#include "utilities/SelectedBackground.h"

BackgroundPageController::BackgroundPageController(QObject *parent)
    : Controller(parent), _backgroundImage(QString::fromLatin1(SelectedBackground::defaultPath))
{
}

void BackgroundPageController::getBackgroundImage()
{
    setBackgroundImage(SelectedBackground::selectedBackgroundImagePath());
}

void BackgroundPageController::setBackgroundImage(const QString &path)
{
    // Setting the same path again emits nothing, so bindings are not re-evaluated.
    if (_backgroundImage == path)
        return;
    _backgroundImage = path;
    emit backgroundImageChanged();
}
