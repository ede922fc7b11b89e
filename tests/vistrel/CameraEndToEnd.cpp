/*
 * Gives tests that watch the program's window from outside the positions to press and the means to
 * judge its picture. layOutPages puts process-wide settings into an offline state, loads the home
 * page and then the camera page in a harness of the window's size, and notes where their controls
 * land in scene coordinates. The video rectangle it returns is the region that barsShown,
 * showsTestPattern and changedShare can then sample in pictures of that window, so pictures and
 * rectangle must share one pixel scale.
 */
#include "CameraEndToEnd.h"

#include "database/DatabaseHelper.h"
#include "routes/ControllerRegistry.h"
#include "support/FakeConnectivity.h"
#include "support/ProgramRunner.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/BaseStationStore.h"
#include "view_models/VistrelPresetViewModel.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/welcome/WelcomeController.h"

#include <QQuickItem>

#include <algorithm>
#include <array>
#include <memory>

namespace {
struct Bar
{
    const char *name;
    QRgb colour;
};
constexpr std::array<Bar, 7> bars{{{"white", qRgb(255, 255, 255)}, {"yellow", qRgb(255, 255, 0)},
    {"cyan", qRgb(0, 255, 255)}, {"green", qRgb(0, 255, 0)}, {"magenta", qRgb(255, 0, 255)}, {"red", qRgb(255, 0, 0)},
    {"blue", qRgb(0, 0, 255)}}};

// The bars' channels are 0 or 255, so with a tolerance of 48 no pixel can match two bars: a red of
// 210 still counts as 255 (45 away), a red of 200 as neither (55 away).
bool near(QRgb pixel, QRgb colour)
{
    constexpr int tolerance = 48;
    return std::abs(qRed(pixel) - qRed(colour)) <= tolerance && std::abs(qGreen(pixel) - qGreen(colour)) <= tolerance
        && std::abs(qBlue(pixel) - qBlue(colour)) <= tolerance;
}

// A null or hidden item gives the null point (0, 0).
QPointF centreOf(QQuickItem *item)
{
    return item && item->isVisible() ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)) : QPointF();
}

// A page laid out here until the named items show.
std::unique_ptr<QmlHarness> layOut(const QSize &size, const QString &page, const QStringList &items)
{
    auto harness = std::make_unique<QmlHarness>(size);
    if (!harness->load(page)) {
        qWarning() << harness->errors();
        return nullptr;
    }
    // An item can be visible before the layout has given it a size, hence the width check; if ten
    // seconds pass without all of them, the result is null.
    const bool shown = TestTimeouts::waitFor(
        [&] {
            harness->settle();
            return std::all_of(items.cbegin(), items.cend(), [&](const QString &name) {
                QQuickItem *item = harness->find(name);
                return item && item->isVisible() && item->width() > 0;
            });
        },
        10000);
    return shown ? std::move(harness) : nullptr;
}
} // namespace

QJsonObject CameraEndToEnd::signedInSession(const QHostAddress &station, const QHostAddress &camera)
{
    QJsonObject session = ProgramRunner::signedInSession(station.toString(), QStringLiteral("RQ-410"));
    session.insert(QStringLiteral("vistrelValue"), camera.toString());
    session.insert(QStringLiteral("name"), QStringLiteral("Ms. Okafor"));
    session.insert(QStringLiteral("roomName"), QStringLiteral("Room 112"));
    return session;
}

CameraEndToEnd::Layout CameraEndToEnd::layOutPages(const QSize &size, const QString &silent, const QHostAddress &camera)
{
    TestEnvironment::installFakeConnectivity()->kinds = {ConnectionKind::None};
    ControllerRegistry::instance()->clearForTesting();
    GetIpAddressFromTextfeild::setHostAddess(silent);
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-410"));
    GetIpAddressFromTextfeild::setvistrelValue(camera.toString());
    SplashScreenController::setIsLogin(true);
    WelcomeController::setIsDemoMode(false);
    // The program's base station has no status page: the microphone buttons stay hidden there too.
    BaseStationStore::instance()->setIsBaseStationAvailable(false);
    Layout layout;
    if (auto home = layOut(size, QStringLiteral("views/home/HomePage.qml"), {"vistrelButton", "volumeUpArrow"})) {
        layout.cameraButton = centreOf(home->find(QStringLiteral("vistrelButton")));
        layout.volumeUp = centreOf(home->find(QStringLiteral("volumeUpArrow")));
    }
    ControllerRegistry::instance()->clearForTesting();

    // The seeded presets, and no camera to reach.
    GetIpAddressFromTextfeild::setvistrelValue({});
    // presetButton0 is awaited below, so the preset rows must be in the database before the page
    // loads.
    VistrelPresetViewModel().generateBackgroundImageDatabase().waitForFinished();
    DatabaseHelper::instance()->waitForIdle();
    if (auto page = layOut(size, QStringLiteral("views/vistrel/Vistrel.qml"),
            {"vistrelArrow2", "presetButton0", "titleBackControl", "vistrelVideo"})) {
        layout.upArrow = centreOf(page->find(QStringLiteral("vistrelArrow2")));
        layout.firstPreset = centreOf(page->find(QStringLiteral("presetButton0")));
        layout.back = centreOf(page->find(QStringLiteral("titleBackControl")));
        // The help button is not among the awaited items, so this point can be null although the
        // page did show.
        layout.help = centreOf(page->find(QStringLiteral("titleHelpButton")));
        QQuickItem *video = page->find(QStringLiteral("vistrelVideo"));
        // Rounds outward to whole pixels, so a fractional edge stays covered.
        layout.video = video->mapRectToScene(QRectF(0, 0, video->width(), video->height())).toAlignedRect();
    }
    ControllerRegistry::instance()->clearForTesting();
    DatabaseHelper::instance()->waitForIdle();
    return layout;
}

QStringList CameraEndToEnd::barsShown(const QImage &window, const QRect &video)
{
    QStringList shown;
    if (window.isNull())
        return shown;
    // From one tenth to one half of the height: a video with its top at 100 and 400 high gives
    // rows 140 to 299.
    const QRect band(video.left(), video.top() + video.height() / 10, video.width(), video.height() * 4 / 10);
    for (const Bar &bar : bars) {
        int matching = 0;
        int samples = 0;
        for (int y = band.top(); y <= band.bottom(); y += 4)
            for (int x = band.left(); x <= band.right(); x += 4) {
                matching += near(window.pixel(x, y), bar.colour) ? 1 : 0;
                ++samples;
            }
        // At least 4 percent of the samples must match: 40 of 1000.
        if (matching * 25 >= samples)
            shown.append(QLatin1String(bar.name));
    }
    return shown;
}

bool CameraEndToEnd::showsTestPattern(const QImage &window, const QRect &video)
{
    // One of the seven bars may be missing.
    return barsShown(window, video).size() >= 6;
}

// Compares brightness on every fourth pixel both ways: gray 100 against 124 is unchanged, against
// 125 changed. Both pictures must contain the region; an empty region gives 0.
double CameraEndToEnd::changedShare(const QImage &a, const QImage &b, const QRect &region)
{
    int changed = 0;
    int samples = 0;
    for (int y = region.top(); y <= region.bottom(); y += 4)
        for (int x = region.left(); x <= region.right(); x += 4) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            changed += std::abs(qGray(p) - qGray(q)) > 24 ? 1 : 0;
            ++samples;
        }
    return samples ? double(changed) / samples : 0;
}
