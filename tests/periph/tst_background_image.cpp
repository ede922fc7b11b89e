/*
 * Tests the background chooser from the stored data to the tick on the page. Before each test the
 * state is reset and nine rows are seeded into the table. A controller then loads the rows, and a
 * choice must reach four places: the controller's own rows, the selected path in memory, the
 * stored preference and the table. The restart tests drop the singletons and read the same files
 * again, so pending table work has to finish before the drop. The page tests load the screen in a
 * harness and look up its controller in the registry.
 */
#include "PeriphTestSupport.h"
#include "database/DatabaseHelper.h"
#include "database/SqliteDatabase.h"
#include "main/BackgroundSeeding.h"
#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "support/LogCapture.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/PreferencesStore.h"
#include "utilities/PreparedPictures.h"
#include "utilities/SelectedBackground.h"
#include "views/background_image/BackgroundImageController.h"

#include <QImageReader>
#include <QQmlFile>
#include <QSignalSpy>
#include <QtTest>

using PeriphTestSupport::waitFor;

namespace {
// The path expected wherever no choice is stored; it belongs to row 0, the row the seeding ticks.
const QString blueCircles = QStringLiteral("assets/images/background/appbackground_BlueCircles.png");

QList<BackgroundImageModel> tableRows()
{
    // The outcome of the wait is not looked at, because QFuture::result() itself blocks until the
    // result is there.
    QFuture<QList<BackgroundImageModel>> rows = DatabaseHelper::instance()->getAllImages();
    waitFor(rows);
    return rows.result();
}

// Returns a list rather than one path, so that a comparison with a single-entry list fails both
// when no row is ticked and when several are.
QStringList checkedUrls(const QList<BackgroundImageModel> &rows)
{
    QStringList urls;
    for (const BackgroundImageModel &row : rows) {
        if (row.isCheck == 1)
            urls.append(row.imageUrl);
    }
    return urls;
}

std::optional<QString> storedKey()
{
    // An empty optional means that no path was ever stored, which compares unequal to every path,
    // the default one included.
    return PreferencesStore::instance()->getString(PreferenceKeys::backgroundImageKey);
}

BackgroundImageController *loadedController()
{
    // The rows arrive some time after put(), so this waits until there is one loading flag for
    // each row. Two empty lists also have equal sizes, hence the second condition. A timeout gives
    // null, which the caller checks with QVERIFY so that the failure is reported in the test
    // itself.
    auto *controller = ControllerRegistry::instance()->put<BackgroundImageController>();
    if (!TestTimeouts::waitFor([controller] {
            return controller->isLoadingValue().size() == controller->images().size()
                && !controller->images().isEmpty();
        }))
        return nullptr;
    return controller;
}
} // namespace

class TestBackgroundImage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }

    void preparedCopiesServeTheirSizes_data()
    {
        QTest::addColumn<QUrl>("picture");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QUrl>("drawn");
        const QUrl blue = QUrl(SelectedBackground::assetUrl(QString::fromLatin1(SelectedBackground::defaultPath)));
        const QUrl prepared(
            QStringLiteral("qrc:/prepared/assets/images/background/appbackground_BlueCircles_1100x750.png"));
        // The one copy is 1100x750. It serves 1100x750 exactly and 1050x700 by being larger on
        // both sides, while 1600x950 exceeds it and gets the original picture.
        QTest::newRow("first window size") << blue << QSize(1100, 750) << prepared;
        QTest::newRow("smallest window") << blue << QSize(1050, 700) << prepared;
        QTest::newRow("larger than the copy") << blue << QSize(1600, 950) << blue;
        const QUrl own = QUrl::fromLocalFile(QStringLiteral("/tmp/own.png"));
        // The size is one the copy could serve, so only the picture's origin can be the reason
        // that the URL comes back unchanged.
        QTest::newRow("a picture of the teacher's own") << own << QSize(1100, 750) << own;
    }

    void preparedCopiesServeTheirSizes()
    {
        QFETCH(QUrl, picture);
        QFETCH(QSize, shown);
        QFETCH(QUrl, drawn);
        QCOMPARE(PreparedPictures::sourceFor(picture, shown), drawn);
        // A copy covers the size it serves, cropped as the pages crop it.
        if (drawn != picture) {
            // QImageReader takes a path and not a qrc: URL, hence the conversion. A file that
            // cannot be read gives the size -1x-1, which fails the check below.
            const QSize copy = QImageReader(QQmlFile::urlToLocalFileOrQrc(drawn)).size();
            QVERIFY(copy.width() >= shown.width() && copy.height() >= shown.height());
        }
    }

    void init()
    {
        // The order matters: the reset removes the database file, so rows seeded before it would
        // be lost. If the seeding fails here, Qt Test does not run the test function.
        PeriphTestSupport::freshState();
        QVERIFY(PeriphTestSupport::seedBackgrounds());
    }

    void rowsInTableOrderWithTheCurrentOneAsBackground()
    {
        BackgroundImageController *controller = loadedController();
        QVERIFY(controller);
        // The rows are first compared whole with the table, then by path with the seed list. The
        // first shows that loading alters nothing, the second that the order is that of the
        // seeding.
        QCOMPARE(controller->images(), tableRows());
        QStringList seeded;
        for (const BackgroundImageModel &row : BackgroundSeeding::seedRows())
            seeded.append(row.imageUrl);
        QStringList shown;
        for (const BackgroundImageModel &row : controller->images())
            shown.append(row.imageUrl);
        QCOMPARE(shown, seeded);
        QCOMPARE(controller->backgroundImage(), blueCircles);
        // One flag for each of the nine rows, all false because no full picture has been reported
        // as decoded.
        QCOMPARE(controller->isLoadingValue(), QVariantList(9, false));
    }

    void aChoiceLeavesExactlyOneRowCheckedAndStoresThePath()
    {
        // A table that holds two current pictures (left by an older build, say).
        QList<BackgroundImageModel> rows = tableRows();
        // The seeding has ticked row 0, so ticking row 4 as well makes two. The table is changed
        // before the controller exists, so that it loads both ticks.
        rows[4].isCheck = 1;
        QVERIFY(waitFor(DatabaseHelper::instance()->updateImages(rows[4])));
        QCOMPARE(checkedUrls(tableRows()).size(), 2);

        BackgroundImageController *controller = loadedController();
        QVERIFY(controller);
        // The spy is made after the loading, so it counts only what the choice emits.
        QSignalSpy rebuilt(controller, &BackgroundImageController::rebuild);
        const QString chosen = rows[6].imageUrl;
        // Row 6 is neither of the two ticked rows, so the choice has to clear rows 0 and 4 and
        // tick a third.
        controller->insertAndUpdateImageList(6);

        // The checks follow the call with no wait between them: the rows, the path in memory and
        // the preference must have changed by the time it returns. Only the table is read back
        // through a future.
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(checkedUrls(controller->images()), QStringList{chosen});
        QCOMPARE(controller->backgroundImage(), chosen);
        QCOMPARE(SelectedBackground::selectedBackgroundImagePath(), chosen);
        QCOMPARE(storedKey(), std::optional(chosen));
        QCOMPARE(checkedUrls(tableRows()), QStringList{chosen});

        // The current picture tapped again stays current, and its path is written again.
        QSignalSpy writes(PreferencesStore::instance(), &PreferencesStore::valueChanged);
        controller->insertAndUpdateImageList(6);
        QCOMPARE(writes.count(), 1);
        QCOMPARE(checkedUrls(tableRows()), QStringList{chosen});
        QCOMPARE(storedKey(), std::optional(chosen));

        // Positions outside the list change nothing.
        controller->insertAndUpdateImageList(9);
        // Nine rows have the positions 0 to 8, so 9 and -1 are the nearest ones outside at either
        // end.
        controller->insertAndUpdateImageList(-1);
        QCOMPARE(checkedUrls(tableRows()), QStringList{chosen});
    }

    void noCurrentRowKeepsTheDefaultBackground()
    {
        QList<BackgroundImageModel> rows = tableRows();
        // Row 0 holds the only tick, so clearing it leaves a table without a current picture.
        rows[0].isCheck = 0;
        QVERIFY(waitFor(DatabaseHelper::instance()->updateImages(rows[0])));
        // The path in memory is set to a third picture on purpose. If the controller took its
        // background from there, it would show row 2 and not the default.
        SelectedBackground::setSelectedBackgroundImagePath(rows[2].imageUrl);
        BackgroundImageController *controller = loadedController();
        QVERIFY(controller);
        QCOMPARE(controller->backgroundImage(), blueCircles);
        QVERIFY(checkedUrls(controller->images()).isEmpty());
    }

    void theChoiceSurvivesARestart()
    {
        // Without the home screen the chooser cannot be reached in the real program yet: the
        // restart is a fresh preferences store and database on the same files.
        BackgroundImageController *controller = loadedController();
        QVERIFY(controller);
        // The path is copied, because it is compared after the registry has been cleared and this
        // controller is no longer to be used.
        const QString chosen = controller->images().at(3).imageUrl;
        controller->insertAndUpdateImageList(3);
        ControllerRegistry::instance()->clearForTesting();
        // The tick has to be in the file before the database helper is reset, or the new helper
        // could read the old table.
        DatabaseHelper::instance()->waitForIdle();

        PreferencesStore::resetForTesting();
        DatabaseHelper::resetForTesting();
        // Memory goes back to the default, so the chosen path can return only from what was
        // stored.
        SelectedBackground::setSelectedBackgroundImagePath(blueCircles);
        // The start reads the stored key before its seeding ends.
        BackgroundSeeding::loadDefaultImage();
        QVERIFY(PeriphTestSupport::seedBackgrounds());
        QCOMPARE(SelectedBackground::selectedBackgroundImagePath(), chosen);

        controller = loadedController();
        QVERIFY(controller);
        QCOMPARE(controller->backgroundImage(), chosen);
        QCOMPARE(checkedUrls(controller->images()), QStringList{chosen});
    }

    // A choice of which only one write reached the disk (the preferences or the table): at the
    // next start the stored key decides the background, and the chooser's tick follows it.
    void aChoiceHalfStoredShowsOnePictureAfterARestart_data()
    {
        QTest::addColumn<bool>("tableWritten");
        QTest::newRow("the table written, the preferences not") << true;
        QTest::newRow("the preferences written, the table not") << false;
    }

    void aChoiceHalfStoredShowsOnePictureAfterARestart()
    {
        QFETCH(bool, tableWritten);
        const QList<BackgroundImageModel> rows = tableRows();
        const QString purple = rows.at(6).imageUrl;
        // Each case does one half of what a choice does: it ticks row 6 in the table or stores the
        // path of row 6, and leaves the other half as it was seeded.
        if (tableWritten)
            QVERIFY(waitFor(DatabaseHelper::instance()->checkOnlyImage(*rows.at(6).id)));
        else
            PreferencesStore::instance()->setString(PreferenceKeys::backgroundImageKey, purple);
        // With only the table written there is no stored choice, so the default wins and the tick
        // must go back from row 6 to row 0. With only the preference written, purple wins and the
        // tick must move from row 0 to row 6.
        const QString truth = tableWritten ? blueCircles : purple;
        DatabaseHelper::instance()->waitForIdle();

        // The next start, in its order: the seeding issued, the stored key read, then the seeding's end.
        PreferencesStore::resetForTesting();
        DatabaseHelper::resetForTesting();
        SelectedBackground::setSelectedBackgroundImagePath(blueCircles);
        // The future is kept and waited for later, so that the stored key is read while the
        // seeding may still be running.
        QFuture<void> seeding = BackgroundSeeding::generateBackgroundImageDatabase();
        BackgroundSeeding::loadDefaultImage();
        QVERIFY(waitFor(seeding));
        // The tick may be corrected by table work queued after the seeding, so the table is read
        // only when nothing is pending.
        DatabaseHelper::instance()->waitForIdle();

        QCOMPARE(SelectedBackground::selectedBackgroundImagePath(), truth);
        // The table is checked before a controller exists, which shows that the start itself moved
        // the tick and not the chooser.
        QCOMPARE(checkedUrls(tableRows()), QStringList{truth});
        BackgroundImageController *controller = loadedController();
        QVERIFY(controller);
        QCOMPARE(controller->backgroundImage(), truth);
        QCOMPARE(checkedUrls(controller->images()), QStringList{truth});
    }

    // Rows of pictures the program does not have (another program's, a damaged copy's), however
    // many: the chooser offers the program's own rows, in the table's order, one line says what
    // else the table holds, and the page builds a cell for no other row.
    void rowsOfPicturesTheProgramDoesNotHaveAreNotOffered()
    {
        constexpr int foreignRows = 10000;
        {
            // The rows are written through a connection of the test's own, whose block ends before
            // the page is loaded.
            SqliteDatabase db;
            db.open(DatabaseHelper::defaultFilePath());
            // One transaction holds all the changes; outside it SQLite would commit each of the
            // 10000 inserts separately. Every second inserted row is ticked, so foreign ticks must
            // not matter either. The purple row gives up its thumbnail before the forest row takes
            // it, so no two rows ever share one.
            db.transaction([&] {
                for (int i = 0; i < foreignRows; ++i) {
                    db.execute(QStringLiteral("INSERT INTO backgroundImages (imageUrl, thumbnailImageUrl, isCheck) "
                                              "VALUES (?, ?, ?)"),
                        {QStringLiteral("user/image%1.png").arg(i), QStringLiteral("user/thumb%1.png").arg(i), i % 2});
                }
                // One of the program's pictures with a thumbnail it does not have.
                db.execute(QStringLiteral("UPDATE backgroundImages SET thumbnailImageUrl = 'user/gone.png' WHERE "
                                          "imageUrl LIKE '%Purple.png'"));
                // And one with the thumbnail of another of its pictures (free now).
                db.execute(QStringLiteral("UPDATE backgroundImages SET thumbnailImageUrl = ? WHERE imageUrl LIKE "
                                          "'%BlueGreenForest.png'"),
                    {SelectedBackground::thumbnailPath(QStringLiteral("appbackground_Purple.png"))});
            });
        }
        // The capture has to stand before the page loads, since the line about the other rows is
        // printed while the rows are taken in.
        LogCapture log(LogCapture::Messages::All);
        // An attempt to open one of the foreign pictures, such as user/image0.png, would fail the
        // test through its warning.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Cannot open")));
        Router::instance()->offAllNamed(QStringLiteral("/"));
        Router::instance()->push(QStringLiteral("views/settings/SettingScreen.qml"));
        QmlHarness harness(QSize(1100, 750));
        QVERIFY2(harness.load(QStringLiteral("views/background_image/BackgroundImageScreen.qml")),
            qPrintable(harness.errors().join('\n')));
        // Two of the nine rows were spoiled, which leaves seven cells, numbered 0 to 6. The scene
        // settles before cell 7 is looked for, so that a cell made late would still be noticed.
        TRY_VERIFY(harness.find(QStringLiteral("backgroundCell_6")));
        harness.settle();
        QVERIFY(!harness.find(QStringLiteral("backgroundCell_7")));

        auto *controller = ControllerRegistry::instance()->find<BackgroundImageController>();
        QStringList shown;
        for (const BackgroundImageModel &row : controller->images())
            shown.append(row.imageUrl);
        QStringList expected = SelectedBackground::shippedPaths();
        // Both rows still name a picture the program has; a thumbnail that does not belong to it
        // is enough to drop the whole row.
        expected.removeAll(QStringLiteral("assets/images/background/appbackground_Purple.png"));
        expected.removeAll(QStringLiteral("assets/images/background/appbackground_BlueGreenForest.png"));
        QCOMPARE(shown, expected);
        QCOMPARE(controller->decodingImages().size(), 7);
        // The count is 10002: the 10000 inserted rows and the two with a wrong thumbnail.
        // Comparing the full list also proves that nothing else was printed.
        QCOMPARE(log.printed,
            QStringList{QStringLiteral("The table backgroundImages holds %1 rows besides the program's pictures; they "
                                       "are not offered")
                            .arg(foreignRows + 2)});
    }

    void fullPicturesDecodeOnceAndFailuresAreAskedAgain()
    {
        BackgroundImageController *controller = loadedController();
        QVERIFY(controller);
        const QString url = controller->images().at(1).imageUrl;
        // The second call comes while the picture is still decoding and must not add its URL
        // again.
        controller->loadImage(1);
        controller->loadImage(1);
        QCOMPARE(controller->decodingImages(), QStringList{url});

        // A failure takes the URL off the list and leaves the flag false, so the next loadImage()
        // can ask again. Only a success turns the flag true.
        controller->imageResolved(url, false);
        QVERIFY(controller->decodingImages().isEmpty());
        QCOMPARE(controller->isLoadingValue().at(1), QVariant(false));
        controller->loadImage(1);
        controller->imageResolved(url, true);
        QCOMPARE(controller->isLoadingValue().at(1), QVariant(true));
        // A decoded picture is not started again.
        controller->imageResolved(url, true);
        QCOMPARE(controller->decodingImages(), QStringList{url});
    }

    void precachingTakesTheRowsAtHand()
    {
        // Before the rows have arrived there is nothing to precache (a controller that was never
        // put has not started loading them).
        BackgroundImageController unloaded;
        unloaded.updateImageAfterClearCache();
        QVERIFY(unloaded.precachedThumbnails().isEmpty());

        auto *controller = ControllerRegistry::instance()->put<BackgroundImageController>();
        // The rows arrive after put(), and precaching uses just those present at the time of the
        // call, so the test waits for all nine first.
        TRY_COMPARE(controller->images().size(), 9);
        controller->updateImageAfterClearCache();
        QCOMPARE(controller->precachedThumbnails().size(), 9);
        QCOMPARE(controller->precachedThumbnails().first(), controller->images().first().thumbnailImageUrl);
    }

    void pageGridMovesTheTick_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("columns");
        QTest::newRow("landscape") << QSize(1100, 750) << 3;
        QTest::newRow("portrait") << QSize(750, 1100) << 2;
    }

    void pageGridMovesTheTick()
    {
        QFETCH(QSize, window);
        QFETCH(int, columns);
        // Two routes lie beneath the chooser, so its back arrow has a page to return to. The
        // harness loads the screen itself; the router only keeps the routes.
        Router::instance()->offAllNamed(QStringLiteral("/"));
        Router::instance()->push(QStringLiteral("views/settings/SettingScreen.qml"));
        Router::instance()->push(QStringLiteral("views/background_image/BackgroundImageScreen.qml"));
        QSignalSpy pops(Router::instance(), &Router::popRequested);

        QmlHarness harness(window);
        QVERIFY2(harness.load(QStringLiteral("views/background_image/BackgroundImageScreen.qml")),
            qPrintable(harness.errors().join('\n')));
        // Cell 8 is the last of nine, so once it is there the whole grid can be measured.
        TRY_VERIFY(harness.find(QStringLiteral("backgroundCell_8")));
        // Cells of a row share their top; the next row starts below.
        const auto topOf = [&](int index) {
            return harness.find(QStringLiteral("backgroundCell_%1").arg(index))->mapToScene(QPointF(0, 0)).y();
        };
        // With three columns, cells 0 and 2 share a top and cell 3 lies below; with two columns it
        // is cells 0 and 1, then cell 2.
        QCOMPARE(topOf(columns - 1), topOf(0));
        QVERIFY(topOf(columns) > topOf(0));
        QQuickItem *first = harness.find(QStringLiteral("backgroundCell_0"));
        QCOMPARE(first->width() / first->height(), 1.5);
        // Every cell started decoding its full picture.
        auto *controller = ControllerRegistry::instance()->find<BackgroundImageController>();
        QCOMPARE(controller->decodingImages().size(), 9);

        // Every cell has a check box of the same name, so the search starts inside the cell and
        // not at the root.
        const auto tickShown = [&](int index) {
            return harness.find(QStringLiteral("backgroundCell_%1").arg(index))
                ->findChild<QQuickItem *>(QStringLiteral("backgroundCheckBox"))
                ->isVisible();
        };
        QVERIFY(tickShown(0));
        harness.click(harness.find(QStringLiteral("backgroundCell_4")));
        TRY_VERIFY(tickShown(4));
        QVERIFY(!tickShown(0));
        const QString chosen = controller->images().at(4).imageUrl;
        QCOMPARE(harness.find(QStringLiteral("backgroundImageBackground"))->property("picture").toUrl(),
            QUrl(SelectedBackground::assetUrl(chosen)));

        // A tap exactly on the tick changes nothing.
        QSignalSpy writes(PreferencesStore::instance(), &PreferencesStore::valueChanged);
        QQuickItem *tick = harness.find(QStringLiteral("backgroundCell_4"))
                               ->findChild<QQuickItem *>(QStringLiteral("backgroundCheckBox"));
        // A tap on the current picture beside its tick would write the path again, as a repeated
        // choice does. No write therefore means that the tick keeps the tap from the cell.
        harness.click(tick);
        QCOMPARE(writes.count(), 0);

        // The back arrow hands the chosen path to the page below.
        harness.click(harness.find(QStringLiteral("titleBackButton")));
        QCOMPARE(pops.count(), 1);
        // The first argument of the signal is the path as the table holds it, not the asset URL
        // that the page draws.
        QCOMPARE(pops.first().first().toString(), chosen);
    }
};

QTEST_MAIN(TestBackgroundImage)
#include "tst_background_image.moc"
