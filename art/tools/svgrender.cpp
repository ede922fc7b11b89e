// Renders SVG files with Qt's own SVG engine, the one the application uses, so that
// every vector picture is checked against what the application will really draw.
// usage: svgrender <out.png> <width> <height> <in.svg> [background #rrggbb]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: svgrender out.png w h in.svg [#bg]\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[4]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "invalid svg: %s\n", argv[4]);
        return 1;
    }
    QImage image(QString(argv[2]).toInt(), QString(argv[3]).toInt(), QImage::Format_ARGB32_Premultiplied);
    image.fill(argc > 5 ? QColor(QString::fromLatin1(argv[5])) : QColor(Qt::transparent));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF size = renderer.defaultSize().scaled(image.size(), Qt::KeepAspectRatio);
    renderer.render(
        &painter, QRectF(QPointF((image.width() - size.width()) / 2, (image.height() - size.height()) / 2), size));
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
