#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// Copies of our pictures scaled at build time to the size at which a page shows them
// (cmake/PreparedPictures.cmake): a page that shows one at that size decodes and uploads no more
// pixels than it draws, and needs no mipmaps for it.
class PreparedPictures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static PreparedPictures *instance();
    static PreparedPictures *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // The resource path ("prepared/…") of the smallest copy of the asset that is at least
    // `shownPixels` large in both directions; empty when there is none.
    static QString copyFor(const QString &assetPath, const QSize &shownPixels);
    // The address of that copy, or of the asset itself when no copy covers the shown size.
    Q_INVOKABLE static QString urlFor(const QString &assetPath, qreal shownPixelWidth, qreal shownPixelHeight);
    // Whether urlFor gives a prepared copy for that size.
    Q_INVOKABLE static bool isPrepared(const QString &assetPath, qreal shownPixelWidth, qreal shownPixelHeight);

    // The same for a picture's address: the prepared copy's address for a picture of our
    // resources, the address itself otherwise.
    Q_INVOKABLE static QUrl sourceFor(const QUrl &picture, const QSize &shownPixels);
    // A picture's own size in pixels, read from its file's header (no decoding); empty when it
    // cannot be read.
    Q_INVOKABLE static QSize pixelSize(const QUrl &picture);
    // The pixels of the picture shown at `scale` (pixels of the screen per pixel of the
    // picture), never more than its own.
    Q_INVOKABLE static QSize scaledPixelSize(const QUrl &picture, qreal scale);

private:
    PreparedPictures() = default;
};
