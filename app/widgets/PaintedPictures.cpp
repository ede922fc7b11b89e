#include "widgets/PaintedPictures.h"

#include "utilities/QmlSingleton.h"
#include "utilities/ResourcePicture.h"
#include "widgets/LabelBoxPainter.h"

#include <QPainter>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QSvgRenderer>

#include <climits>

namespace {
const QString providerId = QStringLiteral("painted");
const QString tintKind = QStringLiteral("tint");
const QString boxKind = QStringLiteral("box");

QUrl address(const QString &path)
{
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(providerId);
    url.setPath(QLatin1Char('/') + path);
    return url;
}

QString colourText(const QColor &color)
{
    return color.name(QColor::HexArgb).mid(1);
}

QColor colourOf(const QString &text)
{
    return text.size() == 8 ? QColor::fromString(QLatin1Char('#') + text) : QColor();
}

QSize fitted(const QSize &own, const QSize &requested)
{
    if (own.isEmpty())
        return {};
    if (requested.width() <= 0 && requested.height() <= 0)
        return own;
    // One side asked for: the other follows the picture's proportions.
    const QSize bounds(requested.width() > 0 ? requested.width() : INT_MAX / 2,
        requested.height() > 0 ? requested.height() : INT_MAX / 2);
    return own.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QImage blank(const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

QImage read(const QString &resource, const QSize &requested)
{
    if (resource.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(resource);
        const QSize size = renderer.isValid() ? fitted(renderer.defaultSize(), requested) : QSize();
        if (size.isEmpty())
            return {};
        QImage picture = blank(size);
        QPainter painter(&picture);
        renderer.render(&painter);
        return picture;
    }
    const QImage own = ResourcePicture::read(resource);
    const QSize size = fitted(own.size(), requested);
    if (size.isEmpty())
        return {};
    return (size == own.size() ? own : own.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// "<colour>/<resource path>"
QImage tintedPicture(const QString &spec, const QSize &requested)
{
    const qsizetype slash = spec.indexOf(QLatin1Char('/'));
    const QColor color = colourOf(spec.left(slash));
    if (slash < 0 || !color.isValid())
        return {};
    QImage picture = read(QStringLiteral(":") + spec.mid(slash), requested);
    if (picture.isNull())
        return picture;
    // The picture's own alpha, in the colour (with the colour's alpha on top).
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(picture.rect(), color);
    return picture;
}

// "<radius>/<fill>/<border>/<border width>"
QImage boxPicture(const QString &spec, const QSize &requested)
{
    const QStringList parts = spec.split(QLatin1Char('/'));
    if (parts.size() != 4 || requested.isEmpty())
        return {};
    bool radiusRead = false;
    bool widthRead = false;
    LabelBoxLook look;
    look.radius = parts[0].toDouble(&radiusRead);
    look.boxColor = colourOf(parts[1]);
    look.borderColor = colourOf(parts[2]);
    look.borderWidth = parts[3].toDouble(&widthRead);
    if (!radiusRead || !widthRead || !look.boxColor.isValid() || !look.borderColor.isValid() || look.radius < 0
        || look.borderWidth < 0)
        return {};
    QImage picture = blank(requested);
    QPainter painter(&picture);
    // No label: the box needs no font.
    LabelBoxPainter::paint(painter, requested, look, QFont());
    return picture;
}

class PaintedPictureProvider : public QQuickImageProvider
{
public:
    PaintedPictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) { }

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override
    {
        const QImage picture = PaintedPictures::render(id, requestedSize);
        if (size)
            *size = picture.size();
        return picture;
    }
};
} // namespace

PaintedPictures *PaintedPictures::create(QQmlEngine *engine, QJSEngine *)
{
    if (engine && !engine->imageProvider(providerId))
        engine->addImageProvider(providerId, new PaintedPictureProvider);
    static PaintedPictures *holder = new PaintedPictures;
    return exposeToQml(holder);
}

QUrl PaintedPictures::tinted(const QUrl &source, const QColor &color)
{
    if (source.scheme() != QLatin1String("qrc") || source.path().size() < 2)
        return {};
    return address(
        tintKind + QLatin1Char('/') + colourText(color.isValid() ? color : QColor(Qt::white)) + source.path());
}

QUrl PaintedPictures::box(qreal radius, const QColor &fill, const QColor &border, qreal borderWidth)
{
    return address(QStringList{
        boxKind, QString::number(radius), colourText(fill), colourText(border), QString::number(borderWidth)}
                       .join(QLatin1Char('/')));
}

QImage PaintedPictures::render(const QString &id, const QSize &requested)
{
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    const QString kind = id.left(slash);
    const QString spec = slash < 0 ? QString() : id.mid(slash + 1);
    if (kind == tintKind)
        return tintedPicture(spec, requested);
    if (kind == boxKind)
        return boxPicture(spec, requested);
    return {};
}
