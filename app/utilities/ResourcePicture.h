#pragma once

#include <QImage>
#include <QString>

// A picture of the program's resources, read in the format its name gives. A reader left to
// detect the format asks each of Qt's picture plug-ins first, which loads all of them and their
// libraries, before it tries the PNG reader built into Qt.
namespace ResourcePicture {
// `path` is the resource path, with or without its leading ":/"; a null picture when it cannot
// be read.
QImage read(const QString &path);
} // namespace ResourcePicture
