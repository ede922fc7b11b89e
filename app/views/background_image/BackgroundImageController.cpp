/*
 * Feeds the grid of background pictures and carries out a choice made in it. Initialisation starts
 * a database read that copes with a locked database; its rows pass through takeRows(), which fills
 * the shown list without duplicates and applies the ticked picture, and then rowsArrived() signals
 * the grid. Decoding is a round trip: loadImage() puts a path on the wanted list, and the page
 * answers through imageResolved(). The flags in _isLoading match _images by position, so _images
 * may only grow at its end.
 */
#include "views/background_image/BackgroundImageController.h"

#include "database/DatabaseHelper.h"
#include "database/DatabaseRetry.h"
#include "routes/ControllerRegistry.h"
#include "utilities/AppLog.h"
#include "utilities/CrashReporting.h"
#include "utilities/FutureSteps.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SelectedBackground.h"
#include "utilities/StorageWarning.h"

#include <QCoreApplication>

namespace {
[[maybe_unused]] const bool registered
    = ControllerRegistry::addImplementation<BackgroundChooser, BackgroundImageController>();
} // namespace

BackgroundImageController::BackgroundImageController(QObject *parent) : BackgroundChooser(parent) { }

void BackgroundImageController::onInit()
{
    loadImages();
}

QVariantList BackgroundImageController::imagesValue() const
{
    QVariantList rows;
    for (const BackgroundImageModel &image : _images)
        rows.append(image.toMap());
    return rows;
}

QVariantList BackgroundImageController::isLoadingValue() const
{
    QVariantList flags;
    // Until the rows have arrived there are no flags at all, so the page gets an empty list rather
    // than a list of false.
    if (_isLoading) {
        for (bool flag : *_isLoading)
            flags.append(flag);
    }
    return flags;
}

QFuture<void> BackgroundImageController::loadImages()
{
    // Another program's lock on the database is said, and the rows come once it ends.
    return DatabaseRetry::whileLocked(
        this, [this] { return getImages(); }, [this](const QList<BackgroundImageModel> &) { rowsArrived(); },
        [](const std::exception &error) { CrashReporting::recordUncaught(QString::fromUtf8(error.what()), QString()); },
        [](int attempt) {
            if (attempt == 1)
                StorageWarning::report(QStringLiteral("The background pictures cannot be read while another program "
                                                      "holds the database; they show once it is free"),
                    StorageWarning::Problem::DatabaseBusy);
        });
}

QFuture<QList<BackgroundImageModel>> BackgroundImageController::getImages()
{
    // Only rows of the program's own pictures can show; the table may hold anything else (another
    // program's rows, a damaged copy), and reading it all would cost what it holds.
    return FutureSteps::after(DatabaseHelper::instance()->getOfferedImages(
                                  SelectedBackground::shippedPaths(), SelectedBackground::shippedThumbnails()),
        this, [this](const QFuture<DatabaseHelper::OfferedImages> &read) {
            const DatabaseHelper::OfferedImages offered = FutureSteps::resultOf(read);
            if (offered.others > 0) {
                // The first arg() fills %1 with "more than " or with nothing: once the total
                // reaches countedRows, the figure is worded as a lower bound.
                AppLog::print(QStringLiteral("The table backgroundImages holds %1%2 rows besides the program's "
                                             "pictures; they are not offered")
                                  .arg(offered.others + offered.rows.size() >= DatabaseHelper::countedRows
                                          ? QStringLiteral("more than ")
                                          : QString())
                                  .arg(offered.others));
            }
            return takeRows(offered.rows);
        });
}

QList<BackgroundImageModel> BackgroundImageController::takeRows(const QList<BackgroundImageModel> &rows)
{
    _allImages = rows;
    // For the paths a, b, a only the first a and b are appended. Both _seenUrls and _images
    // outlast the call, so a second load adds new paths only, and a row already shown keeps the
    // tick it has here, not the one just read.
    for (const BackgroundImageModel &row : std::as_const(_allImages)) {
        // A row without a picture has nothing to show.
        if (row.imageUrl.isEmpty() || _seenUrls.contains(row.imageUrl))
            continue;
        _seenUrls.insert(row.imageUrl);
        _images.append(row);
    }
    // The first ticked row wins if several are ticked; with none ticked the background is left as
    // it was.
    for (const BackgroundImageModel &image : std::as_const(_images)) {
        if (image.isCheck == 1) {
            setBackgroundImage(image.imageUrl);
            break;
        }
    }
    return _images;
}

void BackgroundImageController::rowsArrived()
{
    // An empty list still counts as arrived, which is why this is an optional. The flags are sized
    // once: a row appended by a later load has none, and loadImage() reads that as false.
    if (!_isLoading)
        _isLoading = QList<bool>(_images.size(), false);
    emit isLoadingChanged();
    emit rebuild();
}

void BackgroundImageController::loadImage(int row)
{
    // value() gives false for an index past the end of the flags, where at() would not be allowed.
    if (row < 0 || row >= _images.size() || (_isLoading && _isLoading->value(row)))
        return;
    const QString url = _images.at(row).imageUrl;
    if (_decodingImages.contains(url))
        return;
    _decodingImages.append(url);
    emit decodingImagesChanged();
}

void BackgroundImageController::imageResolved(const QString &imageUrl, bool ready)
{
    if (!_isLoading)
        return;
    // Bounded by both lists, because _images can be longer than the flags. A decoded picture stays
    // in _decodingImages; only a failed one is taken out below, since loadImage() ignores a path
    // that is still listed.
    for (qsizetype row = 0; row < _images.size() && row < _isLoading->size(); ++row) {
        if (_images.at(row).imageUrl == imageUrl)
            (*_isLoading)[row] = ready;
    }
    emit isLoadingChanged();
    // A picture that failed is asked for again the next time its cell is built.
    if (!ready && _decodingImages.removeAll(imageUrl) > 0)
        emit decodingImagesChanged();
}

void BackgroundImageController::insertAndUpdateImageList(int row)
{
    if (row < 0 || row >= _images.size())
        return;
    // All ticks are cleared before the one is set: choosing row 2 of four rows leaves 0, 0, 1, 0.
    for (BackgroundImageModel &image : _images)
        image.isCheck = 0;
    BackgroundImageModel &chosen = _images[row];
    chosen.isCheck = 1;
    setBackgroundImage(chosen.imageUrl);
    SelectedBackground::setSelectedBackgroundImagePath(chosen.imageUrl);
    // One transaction moves the tick, so the table never holds two current pictures or none.
    if (chosen.id) {
        // The application is the context, not this controller, so a failure is still logged if the
        // chooser closes before the write ends. The choice on screen and in the preferences is not
        // taken back then.
        FutureSteps::then(
            DatabaseHelper::instance()->checkOnlyImage(*chosen.id), QCoreApplication::instance(), [] {},
            [](const std::exception &error) {
                AppLog::diagnostic(
                    QStringLiteral("Background choice not stored: %1").arg(QString::fromUtf8(error.what())));
            });
    }
    saveBackgroundImage(chosen.imageUrl);
    emit rebuild();
}

void BackgroundImageController::saveBackgroundImage(const QString &path)
{
    PreferencesStore::holdAppPreferences()->setString(PreferenceKeys::backgroundImageKey, path);
}

void BackgroundImageController::updateImageAfterClearCache()
{
    QStringList thumbnails;
    for (const BackgroundImageModel &image : std::as_const(_images))
        thumbnails.append(image.thumbnailImageUrl);
    // The same thumbnails in the same order cause no signal, so repeated calls do not make the
    // page rebuild its list.
    if (thumbnails == _precachedThumbnails)
        return;
    _precachedThumbnails = thumbnails;
    emit precachedThumbnailsChanged();
}
