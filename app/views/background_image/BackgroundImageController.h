#pragma once

#include "model_Class/BackgroundImageModel.h"
#include "view_models/BackgroundChooser.h"

#include <QFuture>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// Controller of the background chooser: the offered pictures as the table holds them, the
// current one, and the choice of another, which the table, the process-wide path and the
// preferences take at once.
class BackgroundImageController : public BackgroundChooser
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    // The shown rows, one per picture: {id, imageUrl, thumbnailImageUrl, isCheck}.
    Q_PROPERTY(QVariantList images READ imagesValue NOTIFY rebuild)
    // One flag per shown row: its full picture has been decoded.
    Q_PROPERTY(QVariantList isLoading READ isLoadingValue NOTIFY isLoadingChanged)
    // Full pictures the chooser keeps decoded, so a chosen one shows at once.
    Q_PROPERTY(QStringList decodingImages READ decodingImages NOTIFY decodingImagesChanged)
    // Thumbnails the opening page keeps decoded, so the grid shows without waiting.
    Q_PROPERTY(QStringList precachedThumbnails READ precachedThumbnails NOTIFY precachedThumbnailsChanged)

public:
    explicit BackgroundImageController(QObject *parent = nullptr);

    void onInit() override;
    // Its background is the current row's picture, taken with the rows, not the process-wide path.
    void onReady() override { }

    const QList<BackgroundImageModel> &images() const { return _images; }
    QVariantList imagesValue() const;
    QVariantList isLoadingValue() const;
    QStringList decodingImages() const { return _decodingImages; }
    QStringList precachedThumbnails() const { return _precachedThumbnails; }

    QFuture<void> loadImages();
    QFuture<QList<BackgroundImageModel>> getImages();

    // Starts decoding the full picture of a shown row, unless it is decoded already.
    Q_INVOKABLE void loadImage(int row);
    // The page's decoder reports on a full picture.
    Q_INVOKABLE void imageResolved(const QString &imageUrl, bool ready);
    // Makes the picture of a shown row the background.
    Q_INVOKABLE void insertAndUpdateImageList(int row);
    void saveBackgroundImage(const QString &path);
    Q_INVOKABLE void updateImageAfterClearCache() override;

signals:
    // The grid is built anew.
    void rebuild();
    void isLoadingChanged();
    void decodingImagesChanged();
    void precachedThumbnailsChanged();

private:
    // Takes the table's rows: one per picture path, the current one as background.
    QList<BackgroundImageModel> takeRows(const QList<BackgroundImageModel> &rows);
    void rowsArrived();

    QList<BackgroundImageModel> _allImages;
    // Never cleared: a path this controller has shown once is not taken again.
    QSet<QString> _seenUrls;
    QList<BackgroundImageModel> _images;
    // Set once, when the rows have arrived.
    std::optional<QList<bool>> _isLoading;
    QStringList _decodingImages;
    QStringList _precachedThumbnails;
};
