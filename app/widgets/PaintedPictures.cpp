/*
 * Turns a description of a picture into an image address, and such an address back into a picture.
 * The address functions write a kind and its parameters into the path, separated by slashes. When
 * the scene loads the address, the provider registered by create passes the path to render, which
 * picks the painter for the kind. Each painter parses its recipe in the same order as the address
 * function wrote it, so the two must change together. A recipe that cannot be read gives a null
 * picture.
 */
#include "widgets/PaintedPictures.h"

#include "utilities/QmlSingleton.h"
#include "utilities/ResourcePicture.h"
#include "widgets/LabelBoxPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QSvgRenderer>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// Serves both as the host of the addresses and as the name the provider is registered under. The
// two must be equal for the engine to find the provider.
const QString providerId = QStringLiteral("painted");
const QString tintKind = QStringLiteral("tint");
const QString boxKind = QStringLiteral("box");
const QString roundedKind = QStringLiteral("rounded");
const QString glowKind = QStringLiteral("glow");

QUrl address(const QString &path)
{
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(providerId);
    url.setPath(QLatin1Char('/') + path);
    return url;
}

// Eight hex digits with the alpha first and no "#": opaque red becomes "ffff0000". colourOf puts
// the "#" back.
QString colourText(const QColor &color)
{
    return color.name(QColor::HexArgb).mid(1);
}

// Only the eight-digit form is read. A short one such as "fff" gives an invalid colour, which the
// painters answer with a null picture.
QColor colourOf(const QString &text)
{
    return text.size() == 8 ? QColor::fromString(QLatin1Char('#') + text) : QColor();
}

// The size to paint at, with the proportions of `own`. For a picture of 200x100, a request of
// 50x50 or of 50x0 gives 50x25, and a request without either side gives 200x100. An empty `own`
// gives an empty size, which the callers take as failure.
QSize fitted(const QSize &own, const QSize &requested)
{
    if (own.isEmpty())
        return {};
    if (requested.width() <= 0 && requested.height() <= 0)
        return own;
    // One side asked for: the other follows the picture's proportions.
    const QSize bounds(requested.width() > 0 ? requested.width() : INT_MAX / 2,
        requested.height() > 0 ? requested.height() : INT_MAX / 2);
    // A long, flat picture could round down to nothing: 400x2 at a width of 20 has a height of 0,
    // raised here to 1.
    return own.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QImage blank(const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

// Both branches end in the premultiplied format, so that tintedPicture can paint over the result
// whatever the file was.
QImage read(const QString &resource, const QSize &requested)
{
    if (resource.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(resource);
        const QSize size = renderer.isValid() ? fitted(renderer.defaultSize(), requested) : QSize();
        if (size.isEmpty())
            return {};
        // Vector pictures are rendered straight at the final size instead of being scaled
        // afterwards, which keeps their edges sharp.
        QImage picture = blank(size);
        QPainter painter(&picture);
        renderer.render(&painter);
        return picture;
    }
    const QImage own = ResourcePicture::read(resource);
    const QSize size = fitted(own.size(), requested);
    if (size.isEmpty())
        return {};
    // `size` already has the right proportions, so the aspect ratio need not be kept a second
    // time.
    return (size == own.size() ? own : own.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// "<colour>/<resource path>"
QImage tintedPicture(const QString &recipe, const QSize &requested)
{
    const qsizetype slash = recipe.indexOf(QLatin1Char('/'));
    const QColor color = colourOf(recipe.left(slash));
    // Without a slash, left(-1) returns the whole recipe, which may still read as a colour. The
    // slash therefore needs its own check.
    if (slash < 0 || !color.isValid())
        return {};
    // mid(slash) keeps the slash, so "ff000000/icons/a.svg" reads the resource ":/icons/a.svg".
    QImage picture = read(QStringLiteral(":") + recipe.mid(slash), requested);
    if (picture.isNull())
        return picture;
    // The picture's own alpha, in the colour (with the colour's alpha on top).
    QPainter painter(&picture);
    // SourceIn replaces the picture's colours and multiplies the two alphas: a half-transparent
    // pixel under a half-transparent colour ends at about a quarter.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(picture.rect(), color);
    return picture;
}

// "<radius>/<fill>/<border>/<border width>"
QImage boxPicture(const QString &recipe, const QSize &requested)
{
    const QStringList parts = recipe.split(QLatin1Char('/'));
    // A box has no size of its own, so both sides must be asked for.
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

// "<radius>/<resource path>"
QImage roundedPicture(const QString &recipe, const QSize &requested)
{
    const qsizetype slash = recipe.indexOf(QLatin1Char('/'));
    bool radiusRead = false;
    const qreal radius = recipe.left(slash).toDouble(&radiusRead);
    // The picture is cropped to the requested shape, so one side alone is not enough here, unlike
    // for a tinted picture.
    if (slash < 0 || !radiusRead || radius < 0 || requested.isEmpty())
        return {};
    const QImage own = ResourcePicture::read(QStringLiteral(":") + recipe.mid(slash));
    if (own.isNull())
        return {};
    // The part of the picture with the box's proportions, about its centre.
    const QSize covering = requested.scaled(own.size(), Qt::KeepAspectRatio);
    const QRect part(QPoint((own.width() - covering.width()) / 2, (own.height() - covering.height()) / 2), covering);
    QImage picture = blank(requested);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(picture.rect()), radius, radius);
    // The clip must be set before the picture is drawn. What lies outside it keeps the
    // transparency of the blank picture, which makes the corners.
    painter.setClipPath(shape);
    painter.drawImage(QRectF(picture.rect()), own, QRectF(part));
    return picture;
}

// "<corner radius>/<colour>/<glow radius>/<spread>"
QImage glowPicture(const QString &recipe, const QSize &requested)
{
    const QStringList parts = recipe.split(QLatin1Char('/'));
    if (parts.size() != 4 || requested.isEmpty())
        return {};
    bool read[3] = {};
    const qreal cornerRadius = parts[0].toDouble(&read[0]);
    const QColor color = colourOf(parts[1]);
    const qreal glowRadius = parts[2].toDouble(&read[1]);
    const qreal spread = parts[3].toDouble(&read[2]);
    // A glow radius of 0 would leave no fall-off to compute, and a spread outside 0 to 1 would put
    // its full-strength part outside the glow.
    if (!read[0] || !read[1] || !read[2] || !color.isValid() || glowRadius <= 0 || spread < 0 || spread > 1
        || cornerRadius < 0)
        return {};
    // The distance of each pixel from the box inside the glow (its corners rounded by what is
    // left of the corner radius), and the colour falling off over the glow radius past it.
    const qreal halfWidth = requested.width() / 2.0 - glowRadius;
    const qreal halfHeight = requested.height() / 2.0 - glowRadius;
    const qreal corner = std::clamp(cornerRadius - glowRadius, 0.0, std::min(halfWidth, halfHeight));
    const qreal full = spread * glowRadius;
    QImage picture = blank(requested);
    // Holds the plain colour. Each pixel is premultiplied below with its own alpha, as the
    // picture's format requires.
    const QRgb premultiplied = color.rgba();
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        // Taken at the pixel's centre, from the box shrunk by `corner` on each side. Subtracting
        // `corner` from the combined distance then gives rounded corners: dx = 3, dy = 4 and a
        // corner of 2 lie 3 outside.
        const qreal dy = std::max(0.0, std::abs(y + 0.5 - requested.height() / 2.0) - (halfHeight - corner));
        for (int x = 0; x < picture.width(); ++x) {
            const qreal dx = std::max(0.0, std::abs(x + 0.5 - requested.width() / 2.0) - (halfWidth - corner));
            const qreal outside = std::max(0.0, std::hypot(dx, dy) - corner);
            // With a glow radius of 10 and a spread of 0.2, full strength lasts for 2 pixels. At 6
            // pixels out, t is 4 / 8 = 0.5 and the strength 0.5. The tiny minimum avoids a
            // division by zero at a spread of 1.
            const qreal t = std::clamp((outside - full) / std::max(1e-6, glowRadius - full), 0.0, 1.0);
            // Smooth at both ends, as a blurred edge is.
            const qreal strength = 1 - t * t * (3 - 2 * t);
            const int alpha = qRound(qAlpha(premultiplied) * strength);
            line[x] = qPremultiply(qRgba(qRed(premultiplied), qGreen(premultiplied), qBlue(premultiplied), alpha));
        }
    }
    return picture;
}

class PaintedPictureProvider : public QQuickImageProvider
{
public:
    PaintedPictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) { }

    // Qt may call this outside the main thread for images loaded asynchronously, so render should
    // go on working from its arguments without shared changing state.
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
    // Each engine needs its own provider and takes ownership of it. The singleton object is shared
    // by all engines and is not deleted.
    if (engine && !engine->imageProvider(providerId))
        engine->addImageProvider(providerId, new PaintedPictureProvider);
    static PaintedPictures *holder = new PaintedPictures;
    return exposeToQml(holder);
}

QUrl PaintedPictures::tinted(const QUrl &source, const QColor &color)
{
    // Painting reads from the resources, so other schemes are turned away. The path needs its
    // leading slash and at least one more character.
    if (source.scheme() != QLatin1String("qrc") || source.path().size() < 2)
        return {};
    return address(
        tintKind + QLatin1Char('/') + colourText(color.isValid() ? color : QColor(Qt::white)) + source.path());
}

QUrl PaintedPictures::box(qreal radius, const QColor &fill, const QColor &border, qreal borderWidth)
{
    // A radius of 8, a white fill and a black border of 1 give "box/8/ffffffff/ff000000/1", the
    // four parts boxPicture expects after the kind.
    return address(QStringList{
        boxKind, QString::number(radius), colourText(fill), colourText(border), QString::number(borderWidth)}
                       .join(QLatin1Char('/')));
}

QUrl PaintedPictures::rounded(const QUrl &source, qreal radius)
{
    if (source.scheme() != QLatin1String("qrc") || source.path().size() < 2)
        return {};
    return address(roundedKind + QLatin1Char('/') + QString::number(radius) + source.path());
}

QUrl PaintedPictures::glow(qreal cornerRadius, const QColor &color, qreal glowRadius, qreal spread)
{
    return address(QStringList{glowKind, QString::number(cornerRadius), colourText(color), QString::number(glowRadius),
        QString::number(spread)}
                       .join(QLatin1Char('/')));
}

QImage PaintedPictures::render(const QString &id, const QSize &requested)
{
    // Split at the first slash only, since the slashes of a resource path belong to the recipe. An
    // id without a slash gets an empty recipe, which every painter refuses.
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    const QString kind = id.left(slash);
    const QString recipe = slash < 0 ? QString() : id.mid(slash + 1);
    if (kind == tintKind)
        return tintedPicture(recipe, requested);
    if (kind == boxKind)
        return boxPicture(recipe, requested);
    if (kind == roundedKind)
        return roundedPicture(recipe, requested);
    if (kind == glowKind)
        return glowPicture(recipe, requested);
    return {};
}
