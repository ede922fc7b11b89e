/*
 * Holds the background path, first the default and then the selected one, and emits the change
 * signal only when storing a path returns true.
 */
#include "routes/ControllerWithBackground.h"

#include "utilities/SelectedBackground.h"

ControllerWithBackground::ControllerWithBackground(QObject *parent)
    : Controller(parent), _backgroundImage(QString::fromLatin1(SelectedBackground::defaultPath))
{
}

void ControllerWithBackground::setBackgroundImage(const QString &path)
{
    if (_backgroundImage.set(path))
        emit backgroundImageChanged();
}

void ControllerWithBackground::getBackgroundImage()
{
    setBackgroundImage(SelectedBackground::selectedBackgroundImagePath());
}
