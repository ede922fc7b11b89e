// Build step: writes a copy of a picture scaled to the size at which a page shows it, so that the
// program decodes and uploads no more pixels than it draws and needs no mipmaps for it.
//
//   prepare_picture INPUT WIDTH HEIGHT stretch|fit|cover OUTPUT
//
// stretch: exactly that size; fit: within it; cover: the smallest size that covers it (for a
// picture a page crops to its own size).

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int width = arguments.value(2).toInt();
    const int height = arguments.value(3).toInt();
    const QString mode = arguments.value(4);
    if (arguments.size() != 6 || width <= 0 || height <= 0
        || (mode != QLatin1String("stretch") && mode != QLatin1String("fit") && mode != QLatin1String("cover"))) {
        std::fprintf(stderr, "usage: prepare_picture INPUT WIDTH HEIGHT stretch|fit|cover OUTPUT\n");
        return 2;
    }
    QImageReader reader(arguments.at(1));
    QImage picture = reader.read();
    if (picture.isNull()) {
        std::fprintf(
            stderr, "prepare_picture: %s: %s\n", qPrintable(arguments.at(1)), qPrintable(reader.errorString()));
        return 1;
    }
    const Qt::AspectRatioMode aspect = mode == QLatin1String("fit") ? Qt::KeepAspectRatio
        : mode == QLatin1String("cover")                            ? Qt::KeepAspectRatioByExpanding
                                                                    : Qt::IgnoreAspectRatio;
    // Full colour, so that the program's decoder hands out the format the scene graph uploads
    // as it is (a palette would be expanded at every start).
    picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32)
                  .scaled(width, height, aspect, Qt::SmoothTransformation);
    if (!picture.save(arguments.at(5), "PNG")) {
        std::fprintf(stderr, "prepare_picture: cannot write %s\n", qPrintable(arguments.at(5)));
        return 1;
    }
    return 0;
}
