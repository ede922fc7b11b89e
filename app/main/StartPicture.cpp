#include "main/StartPicture.h"

#include "utilities/PreparedPictures.h"
#include "utilities/QmlSingleton.h"
#include "utilities/ResourcePicture.h"

#include <QFuture>
#include <QMutex>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace {
const QString providerId = QStringLiteral("start");

// The start screen's picture is opaque, yet it is handed on as one with an alpha channel: the
// scene then draws it in the same pass and with the same state as the translucent buttons over
// it, and a software OpenGL driver (llvmpipe) builds one fragment program for the first frame
// instead of two (some 25 ms of the way to it). The pixels are the same.
QImage readStartPicture(const QString &resourcePath)
{
    return ResourcePicture::read(resourcePath).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The one picture being decoded ahead, by its resource path.
class PictureAhead
{
public:
    void begin(const QString &resourcePath)
    {
        QMutexLocker lock(&_mutex);
        _resourcePath = resourcePath;
        _picture = QtConcurrent::run(readStartPicture, resourcePath);
    }

    // The picture of that path if it was decoded ahead (waiting for it to be ready), a null
    // picture otherwise; whatever was decoded ahead is given up either way.
    QImage take(const QString &resourcePath)
    {
        QFuture<QImage> picture;
        {
            QMutexLocker lock(&_mutex);
            picture = std::exchange(_picture, QFuture<QImage>());
            if (std::exchange(_resourcePath, QString()) != resourcePath)
                return QImage();
        }
        return picture.isValid() ? picture.result() : QImage();
    }

private:
    QMutex _mutex;
    QString _resourcePath;
    QFuture<QImage> _picture;
};

PictureAhead &pictureAhead()
{
    static PictureAhead ahead;
    return ahead;
}

class StartPictureProvider : public QQuickImageProvider
{
public:
    StartPictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) { }

    QImage requestImage(const QString &id, QSize *size, const QSize &) override
    {
        QImage picture = pictureAhead().take(id);
        if (picture.isNull())
            picture = readStartPicture(id);
        if (size)
            *size = picture.size();
        return picture;
    }
};
} // namespace

StartPicture *StartPicture::create(QQmlEngine *engine, QJSEngine *)
{
    if (engine && !engine->imageProvider(providerId))
        engine->addImageProvider(providerId, new StartPictureProvider);
    static StartPicture *holder = new StartPicture;
    return exposeToQml(holder);
}

QString StartPicture::asset(bool landscape)
{
    return landscape ? QStringLiteral("assets/images/splash_screen.png")
                     : QStringLiteral("assets/images/portrait_splash_screen.png");
}

QUrl StartPicture::source(const QUrl &picture)
{
    if (picture.scheme() != QLatin1String("qrc"))
        return picture;
    QUrl provided;
    provided.setScheme(QStringLiteral("image"));
    provided.setHost(providerId);
    provided.setPath(picture.path());
    return provided;
}

void StartPicture::readAhead(const QSize &size, qreal devicePixelRatio)
{
    const qreal width = size.width() * devicePixelRatio;
    const qreal height = size.height() * devicePixelRatio;
    const QUrl picture(PreparedPictures::urlFor(asset(width > height), width, height));
    pictureAhead().begin(picture.path().mid(1));
}
