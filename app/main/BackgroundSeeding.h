#pragma once

#include "model_Class/BackgroundImageModel.h"

#include <QFuture>
#include <QList>

// The nine background pictures offered at first start, and the start-up steps around them.
namespace BackgroundSeeding {
QList<BackgroundImageModel> seedRows();
// Seeds backgroundImages when it is empty and then writes the default "backgroundImageKey"; a
// lock another program holds is waited out. Then the table's tick follows the background taken
// from the preferences.
QFuture<void> generateBackgroundImageDatabase();
void saveBackgroundImage();
// Reads "backgroundImageKey" (the default path when missing) into the process-wide path.
void loadDefaultImage();
} // namespace BackgroundSeeding
